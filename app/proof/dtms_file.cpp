/*
 * Builds the text of a .dtms file in memory by appending JSON piece by piece to one string.
 * DisplayCells packs a page's dots into the bytes that DtmsText later writes as hex, and
 * DotPadLanguage supplies the language name for the document. Titles, language and plain text go
 * through the escaping helper, while hex data and page numbers need none.
 */
#include "app/proof/dtms_file.h"

#include <cstdio>
#include <string_view>

#include "document/graphic_bytes.h"

namespace {

void AppendHex(std::string& out, const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (std::uint8_t b : bytes) {
    // High digit first and always two digits, so 5 becomes "05" and the cells stay aligned.
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
}

// A JSON string: the quote, the backslash and control characters escaped;
// other bytes (UTF-8) as they are.
void AppendString(std::string& out, std::string_view text) {
  out += '"';
  // Read as unsigned: where char is signed, UTF-8 bytes would be negative and be taken for control
  // characters.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[7];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

}  // namespace

// Needs an even width and a height of whole braille lines; otherwise the last cells would take in
// dots beyond the display's size.
std::vector<std::uint8_t> DisplayCells(const TDotMatrix& dots, TDisplaySize display) {
  std::vector<std::uint8_t> cells;
  cells.reserve(static_cast<std::size_t>(display.Width / 2 * (display.Height / kDotRowsPerLine)));
  for (int top = 0; top < display.Height; top += kDotRowsPerLine) {
    for (int left = 0; left < display.Width; left += 2) {
      int cell = 0;
      for (int j = 0; j < kDotRowsPerLine; ++j) {
        // Row j of the cell goes to bit j on the left and bit 4 + j on the right: top left and
        // bottom right raised give 1 + 128 = 129.
        cell |= (dots[top + j][left] & 1) << j;
        cell |= (dots[top + j][left + 1] & 1) << (4 + j);
      }
      cells.push_back(static_cast<std::uint8_t>(cell));
    }
  }
  return cells;
}

std::string DtmsText(const TDtmsDocument& document) {
  std::string out = "{\"title\":";
  AppendString(out, document.FileName);
  out += ",\"lang\":";
  AppendString(out, document.Language);
  out += ",\"lang_option\":\"1\",\"device\":\"dotpad320\",\"items\":[";
  for (std::size_t i = 0; i < document.Pages.size(); ++i) {
    const TDtmsPage& page = document.Pages[i];
    // Pages count from 1, and the same number names both the graphic and the text entry.
    const std::string number = std::to_string(i + 1);
    if (i > 0) out += ',';
    out += "{\"page\":" + number + ",\"title\":";
    AppendString(out, document.Title);
    out += ",\"graphic\":{\"name\":\"" + number + ".dtm\",\"data\":\"";
    AppendHex(out, page.Graphic);
    out += "\"},\"text\":{\"name\":\"" + number + ".txt\",\"data\":\"";
    AppendHex(out, page.Braille);
    out += "\",\"plain\":";
    AppendString(out, page.Plain);
    out += "}}";
  }
  // A document without pages still closes properly, with an empty items list.
  out += "]}";
  return out;
}

std::string DotPadLanguage(const std::string& tableName) {
  struct TLanguage {
    std::string_view Code, Name;
  };
  // The languages the DotPad SDK guide lists, by their ISO 639-1 code.
  static constexpr TLanguage kLanguages[] = {
      {"ar", "arabic"}, {"zh", "chinese"},   {"en", "english"}, {"fr", "french"},  {"de", "german"},
      {"it", "italian"}, {"ko", "korean"},   {"ru", "russian"}, {"es", "spanish"}, {"vi", "vietnamese"},
      {"pt", "portuguese"}, {"ja", "japanese"}, {"cs", "czech"}, {"kk", "kazakh"}, {"da", "danish"},
      {"el", "greek"},  {"sv", "swedish"},   {"fi", "finnish"}, {"th", "thai"},    {"ca", "catalan"},
      {"km", "khmer"},  {"sk", "slovak"},    {"pl", "polish"},  {"no", "norwegian"},
  };
  const std::string_view name(tableName);
  // Cuts at the first separator, so "en-ueb-g1.ctb" gives "en"; a name without one is compared
  // whole. The match is exact, capitals included.
  const std::string_view code = name.substr(0, name.find_first_of("-_."));
  for (const TLanguage& language : kLanguages) {
    if (language.Code == code) return std::string(language.Name);
  }
  return "english";
}
