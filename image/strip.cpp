// The strip: up to 81 source rows of dark (1) and light (0) pixels, one bit
// each, the leftmost pixel of a byte in its most significant bit.
#include <algorithm>
#include <cstring>

#include "app/app.h"

namespace {

// Stores one line of the given depth as a strip row; every position from
// width on is cleared. Depths that give no pixels leave the row as it was.
void StoreLine(std::uint8_t* row, const std::uint8_t* line, int width, int depth) {
  const int usedBytes = (width + 7) / 8;
  if (depth == 1) {
    std::memcpy(row, line, usedBytes);
    if (width % 8 != 0) row[usedBytes - 1] &= static_cast<std::uint8_t>(0xFF << (8 - width % 8));
  } else if (depth == 4 || depth == 8) {
    for (int byte = 0; byte < usedBytes; ++byte) {
      std::uint8_t bits = 0;
      const int end = std::min(8, width - byte * 8);
      for (int i = 0; i < end; ++i) {
        const int x = byte * 8 + i;
        const std::uint8_t index = depth == 8 ? line[x] : (x % 2 == 0 ? line[x / 2] >> 4 : line[x / 2] & 0x0F);
        if (index != 0) bits |= static_cast<std::uint8_t>(0x80 >> i);
      }
      row[byte] = bits;
    }
  } else {
    return;
  }
  std::memset(row + usedBytes, 0, kStripRowBytes - usedBytes);
}

}  // namespace

std::uint8_t TGraphicApp::GetStripPixel(std::uint16_t row, std::uint16_t column) const {
  // Beyond the picture's width every pixel is light; such a column is never
  // looked up, as it would lie in the next strip row.
  if (column >= SrcWidth || column >= kMaxPictureSide) return 0;
  return (Strip[row * kStripRowBytes + column / 8] >> (7 - column % 8)) & 1;
}

void TGraphicApp::SetStripPixel(std::uint16_t column, std::uint16_t row, std::uint16_t value) {
  std::uint8_t& byte = Strip[row * kStripRowBytes + column / 8];
  const auto bit = static_cast<std::uint8_t>(0x80 >> (column % 8));
  byte = static_cast<std::uint8_t>(value != 0 ? byte | bit : byte & ~bit);
}

void TGraphicApp::PcxLineToStrip(std::uint16_t row) {
  // Only the first plane is looked at; 1 and 8 bits per plane give pixels.
  const int depth = PcxBitsPerPlane();
  if (depth == 1 || depth == 8) StoreLine(Strip + row * kStripRowBytes, LineBuffer.data(), SrcWidth, depth);
}

void TGraphicApp::BmpLineToStrip(std::uint16_t row) {
  StoreLine(Strip + row * kStripRowBytes, LineBuffer.data(), SrcWidth, BmpBitCount());
}
