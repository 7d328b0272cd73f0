/*
 * Converts between UTF-8 bytes and code points. Decoding is all or nothing: one malformed sequence
 * gives nullopt, while empty text gives an empty result. Encoding tests only which length a value
 * needs.
 */
#include "platform/utf8.h"

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string points;
  // A code point takes at least one byte, so the byte count is always room enough.
  points.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length;
    char32_t point;
    char32_t least;  // the smallest code point of this length: shorter forms are overlong
    if (lead < 0x80) {
      points.push_back(lead);
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, point = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, point = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, point = lead & 0x07, least = 0x10000;
    } else {
      return std::nullopt;
    }
    // Checked before the loop below, which then reads text[i + k] without a bounds test.
    if (text.size() - i < static_cast<std::size_t>(length)) return std::nullopt;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      // E2 82 AC goes from 0x02 through 0x82 to 0x20AC.
      point = point << 6 | (next & 0x3F);
    }
    // Some sequences are well formed but still refused: E0 80 80 is overlong, ED A0 80 is the
    // surrogate 0xD800, and F4 90 80 80 gives 0x110000.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    points.push_back(point);
    i += static_cast<std::size_t>(length);
  }
  return points;
}

// The lead byte takes the top bits and each later byte six more: 0xE9 becomes C3 A9.
void AppendUtf8(std::string& text, char32_t p) {
  if (p < 0x80) {
    text += static_cast<char>(p);
  } else if (p < 0x800) {
    text += static_cast<char>(0xC0 | p >> 6);
    text += static_cast<char>(0x80 | (p & 0x3F));
  } else if (p < 0x10000) {
    text += static_cast<char>(0xE0 | p >> 12);
    text += static_cast<char>(0x80 | (p >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (p & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | p >> 18);
    text += static_cast<char>(0x80 | (p >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (p >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (p & 0x3F));
  }
}

std::string EncodeUtf8(std::u32string_view points) {
  std::string text;
  text.reserve(points.size());
  for (char32_t p : points) AppendUtf8(text, p);
  return text;
}
