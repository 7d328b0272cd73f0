/*
 * Draws pointer shapes into one-byte-per-pixel pictures, then checks single pixels or counts the
 * changed ones. A mask row's highest bit is its leftmost pixel. DrawPointer's last two arguments
 * put the hot spot on the screen and the two before them place it within the shape, so the shape's
 * top left corner lands at the difference.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/display.h"
#include "platform/pointer_shape.h"

namespace {

std::vector<std::uint8_t> Picture(std::uint8_t colour) {
  return std::vector<std::uint8_t>(kScreenWidth * kScreenHeight, colour);
}

std::uint8_t At(const std::vector<std::uint8_t>& p, int x, int y) { return p[static_cast<std::size_t>(y * kScreenWidth + x)]; }

TEST(PointerCompositing, EachMaskPairGivesItsPixel) {
  // Row 0, leftmost four pixels: screen/cursor 1/0, 0/0, 0/1, 1/1.
  PointerShape shape{};
  shape.ScreenMask.fill(0xFFFF);
  shape.ScreenMask[0] = 0b1001'1111'1111'1111;
  shape.CursorMask[0] = 0b0011'0000'0000'0000;
  std::vector<std::uint8_t> p = Picture(9);  // light blue: its inverse is 6
  DrawPointer(p, shape, 0, 0, 100, 50);
  EXPECT_EQ(At(p, 100, 50), 9) << "transparent";
  EXPECT_EQ(At(p, 101, 50), 0) << "black";
  EXPECT_EQ(At(p, 102, 50), 15) << "white";
  EXPECT_EQ(At(p, 103, 50), 9 ^ 15) << "inverted";
  EXPECT_EQ(At(p, 104, 50), 9);
  EXPECT_EQ(At(p, 100, 51), 9);
}

TEST(PointerCompositing, HotSpotPlacesTheShapeAndEdgesClip) {
  PointerShape shape{};
  shape.ScreenMask.fill(0xFFFF);
  shape.CursorMask[15] = 0x1000;  // column 3 of row 15: like the pencil's tip
  std::vector<std::uint8_t> p = Picture(0);
  // Row 15 lands on 100 - 16 + 15 = 99 and column 3 on 200 - 3 + 3 = 200. Both mask bits are 1
  // there, which inverts 0 to 15.
  DrawPointer(p, shape, 3, 16, 200, 100);
  EXPECT_EQ(At(p, 200, 99), 15) << "the tip is one row above the hot spot";
  int changed = 0;
  for (std::uint8_t v : p) changed += v != 0;
  EXPECT_EQ(changed, 1);

  // Whole shape white, at the bottom-right corner: only the part on the screen.
  shape.ScreenMask.fill(0);
  shape.CursorMask.fill(0xFFFF);
  p = Picture(0);
  DrawPointer(p, shape, 0, 0, 636, 478);
  changed = 0;
  for (std::uint8_t v : p) changed += v != 0;
  EXPECT_EQ(changed, 4 * 2);
  EXPECT_EQ(At(p, 639, 479), 15);
  p = Picture(0);
  // The shape starts at -5 both ways, so its columns and rows 5 to 15 stay visible, 11 each way.
  DrawPointer(p, shape, 5, 5, 0, 0);
  changed = 0;
  for (std::uint8_t v : p) changed += v != 0;
  EXPECT_EQ(changed, 11 * 11);
}

}  // namespace
