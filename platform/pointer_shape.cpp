/*
 * Overlays the two masks on the picture in place, clipping pixel by pixel, so the pointer may lie
 * partly or wholly outside it.
 */
#include "platform/pointer_shape.h"

#include "platform/display.h"

void DrawPointer(std::span<std::uint8_t> picture, const PointerShape& shape, int hotX, int hotY,
                 int x, int y) {
  if (picture.size() < static_cast<std::size_t>(kScreenWidth * kScreenHeight)) return;
  const int left = x - hotX, top = y - hotY;
  for (int row = 0; row < 16; ++row) {
    const int py = top + row;
    if (py < 0 || py >= kScreenHeight) continue;
    for (int column = 0; column < 16; ++column) {
      const int px = left + column;
      if (px < 0 || px >= kScreenWidth) continue;
      const std::uint16_t bit = static_cast<std::uint16_t>(0x8000 >> column);
      std::uint8_t& pixel = picture[static_cast<std::size_t>(py * kScreenWidth + px)];
      // Clearing comes before the XOR: over colour 2, bits 0/1 give 0, then 15, while 1/1 gives 2
      // ^ 15 = 13.
      if (!(shape.ScreenMask[row] & bit)) pixel = 0;
      if (shape.CursorMask[row] & bit) pixel ^= 15;
    }
  }
}
