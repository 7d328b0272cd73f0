/*
 * Turns the words of the command line into a TProofRequest and holds the usage text. Words are
 * read from left to right: long options fill their own fields, switch groups are kept as text
 * together with their notes, and plain words become the input name and then the output name.
 * Nothing is printed or thrown here; the first word that cannot be read leaves a sentence in
 * Problem, and reading stops there.
 */
#include "app/proof/proof_options.h"

#include <cmath>
#include <cstdlib>

#include "document/paper_switches.h"

// Kept within 79 columns, so that no line wraps on an 80-column terminal.
const std::string_view kProofUsage =
    "USAGE: dudivizi-proof FILE.gra [OUT] [-sN | -wNNNhNNN] [--pitch MM] [--dot MM]\n"
    "                      [--margin LEFT,TOP] [--display WxH]\n"
    "       dudivizi-proof --help | -? | --version\n"
    "\n"
    "OUT ending in .pdf or .svg: the sheet at its true size, every raised dot a\n"
    "    black circle (print at 100 %, for example on swell paper);\n"
    "    .png: the same at 300 dpi;\n"
    "    .txt or no OUT: Unicode braille, one character per 2 x 4 dots (to\n"
    "    standard output);\n"
    "    .dtms: the DotPad's file, the drawing in pages of 60 x 40 dots with a\n"
    "    braille line each.\n"
    "-s1 ... -s9, -wNNNhNNN   the paper size as dudivizi takes it; without one,\n"
    "                         the file's own\n"
    "--pitch MM               dot distance of a custom size, 1 to 10 (default 2.5)\n"
    "--dot MM                 dot diameter (default 1.5, at most the dot distance)\n"
    "--margin LEFT,TOP        the first dot's centre this far from the sheet's\n"
    "                         left and top edges (default: the dots centred)\n"
    "--display WxH            pages of a tactile display of W x H dots (96x40 for\n"
    "                         a Monarch): OUT-1.png, OUT-2.png ..., or the text's\n"
    "                         pages as paragraphs\n";

namespace {

// A number of millimetres, the whole word of it.
std::optional<double> Millimetres(std::string_view text) {
  // strtod needs a terminated string, and a view cut out by Margin ends at no terminator.
  const std::string word(text);
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  // An empty word needs its own test, since there the end pointer equals the word's end as well.
  // "12mm" fails because reading stops at the m; "inf", "nan" and overflowing numbers fail as not
  // finite. Zero and negative numbers pass: no range is checked here.
  if (word.empty() || end != word.c_str() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<TMargin> Margin(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  // Split at the first comma only: "20,15" gives 20 and 15, while "20," fails on its empty second
  // half.
  const auto left = Millimetres(text.substr(0, comma)), top = Millimetres(text.substr(comma + 1));
  if (!left || !top) return std::nullopt;
  return TMargin{*left, *top};
}

}  // namespace

TProofRequest ReadProofWords(const std::vector<std::string>& given) {
  // A value may stand in the word after its switch, as for the converter.
  const std::vector<std::string> words = JoinedSwitchValues(given);
  TProofRequest request;
  // Stopping at the first problem keeps its message from being overwritten by a later word's.
  for (std::size_t i = 0; i < words.size() && request.Problem.empty(); ++i) {
    const std::string& word = words[i];
    if (word.rfind("--", 0) == 0) {
      const std::size_t equals = word.find('=');
      // Without an equals sign the position is npos, and substr then takes the whole word.
      const std::string name = word.substr(0, equals);
      if (name == "--help" || name == "--version") {
        (name == "--help" ? request.Usage : request.Version) = true;
        // Reading goes on, so a later word can still set Problem; main looks at Usage and Version
        // first.
        continue;
      }
      if (name != "--pitch" && name != "--dot" && name != "--margin" && name != "--display") {
        request.Problem = "Unknown option \"" + name + "\". ";
        continue;
      }
      std::string value;
      if (equals != std::string::npos) {
        value = word.substr(equals + 1);
      } else if (i + 1 < words.size()) {
        // Steps over the next word, whatever it looks like: "--pitch --dot" tries to read "--dot"
        // as the number and fails.
        value = words[++i];
      }
      bool read = false;
      if (name == "--display") {
        request.Display = ParseDisplaySize(value);
        if (!request.Display) {
          request.Problem = "Option \"--display\" needs WIDTHxHEIGHT in dots, whole braille cells (an even width, "
                            "a height of four rows a line), as in 96x40, not \"" + value + "\". ";
        }
        // Must skip the test of read below, which is still false here and would report even a good
        // size as a problem.
        continue;
      }
      if (name == "--margin") {
        request.Margin = Margin(value);
        read = request.Margin.has_value();
      } else {
        // A repeated option overwrites the earlier value, so the last one counts.
        std::optional<double>& field = name == "--pitch" ? request.Pitch : request.Dot;
        field = Millimetres(value);
        read = field.has_value();
      }
      if (!read) {
        request.Problem = "Option \"" + name + "\" needs " +
                          (name == "--margin" ? "two numbers of millimetres, LEFT,TOP" : "a number of millimetres") +
                          ", not \"" + value + "\". ";
      }
    } else if (IsSwitchGroup(word)) {
      // "?" shows the usage here; the other letters are read as the converter reads them.
      if (word.find('?') != std::string::npos) {
        // A question mark anywhere in the group drops the rest of it, a paper size included.
        request.Usage = true;
      } else {
        request.SizeSwitches.push_back(word);
        for (SwitchNote& note : SwitchGroupNotes(word)) request.SwitchNotes.push_back(std::move(note));
      }
    } else if (request.InputName.empty()) {
      request.InputName = word;
    } else if (request.OutputName.empty()) {
      request.OutputName = word;
    } else {
      // A name too many: which of them was meant cannot be known.
      request.Problem = "A third name \"" + word + "\" after the graphic \"" + request.InputName +
                        "\" and the output \"" + request.OutputName + "\": one proof is made of one graphic. ";
    }
  }
  // A missing graphic is no Problem here; InputName is just empty.
  return request;
}
