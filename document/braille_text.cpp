#include "document/braille_text.h"

#include "document/graphic_bytes.h"

namespace {

// Bit of each dot of a cell in its code point's low byte, by row from the
// top: dots 1, 2, 3 and 7 on the left, 4, 5, 6 and 8 on the right. Dots 7 and 8
// came later to the block, hence their high bits.
constexpr int kLeftBits[4] = {0x01, 0x02, 0x04, 0x40};
constexpr int kRightBits[4] = {0x08, 0x10, 0x20, 0x80};

}  // namespace

std::string BrailleText(const TDotMatrix& matrix, int width, int height) {
  std::string text;
  const int cells = (width + 1) / 2;
  text.reserve(static_cast<std::size_t>((height + kDotRowsPerLine - 1) / kDotRowsPerLine) * (cells * 3 + 1));
  for (int top = 0; top < height; top += kDotRowsPerLine) {
    for (int left = 0; left < width; left += 2) {
      int bits = 0;
      for (int j = 0; j < kDotRowsPerLine && top + j < height; ++j) {
        if (matrix[top + j][left] & 1) bits |= kLeftBits[j];
        if (left + 1 < width && (matrix[top + j][left + 1] & 1)) bits |= kRightBits[j];
      }
      // U+2800 + bits in UTF-8: E2, then A0..A3 with the two high bits, then the six low ones.
      text += '\xE2';
      text += static_cast<char>(0xA0 | bits >> 6);
      text += static_cast<char>(0x80 | (bits & 0x3F));
    }
    text += '\n';
  }
  return text;
}
