// Which pixels are the shape: a judged row of a picture without
// transparency made the rule's shape, and single pixels by colour and alpha.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "image/lightness.h"
#include "image/shape_rule.h"

namespace {

// A row as '#' (set) and '.' for its first `width` pixels, then "|" and the
// bits past the width, which must stay 0.
std::string Shown(const std::array<std::uint8_t, 3>& bits, int width) {
  std::string text;
  for (int x = 0; x < 24; ++x) {
    if (x == width) text += '|';
    text += (bits[x / 8] >> (7 - x % 8) & 1) ? '#' : '.';
  }
  return text;
}

TEST(ShapeOpaqueRow, KeepsInvertsOrFillsTheRowAndLeavesThePaddingClear) {
  struct Case {
    int Width;
    TShapeRule Rule;
    const char* Shown;
  } cases[] = {
      {13, TShapeRule::DarkPixels, "##..#.......#|..........."},
      {13, TShapeRule::LightPixels, "..##.#######.|..........."},
      {13, TShapeRule::OpaquePixels, "#############|..........."},
      {16, TShapeRule::LightPixels, "..##.#######.###|........"},
      {1, TShapeRule::LightPixels, ".|......................."},
      {1, TShapeRule::OpaquePixels, "#|......................."},
  };
  for (const Case& c : cases) {
    // Dark pixels 0, 1, 4 and 12 of the judged row, its bits past the width 0.
    std::array<std::uint8_t, 3> bits{0xC8, 0x08, 0};
    if (c.Width < 13) bits = {static_cast<std::uint8_t>(0xC8 & (0xFF << (8 - c.Width))), 0, 0};
    ShapeOpaqueRow(bits.data(), c.Width, c.Rule);
    EXPECT_EQ(Shown(bits, c.Width), c.Shown) << c.Width << " " << static_cast<int>(c.Rule);
  }
}

// Black and white at the edge of half opaque: transparent pixels are the
// ground under every rule, opaque ones the shape by their colour or not at
// all by it.
TEST(ShapeColour, TransparentPixelsAreTheGroundUnderEveryRule) {
  struct Case {
    unsigned Grey, Alpha;
    bool Dark, Light, Opaque;
  } cases[] = {
      {0, 128, true, false, true},   {255, 128, false, true, true}, {0, 127, false, false, false},
      {255, 127, false, false, false}, {127, 255, true, false, true}, {128, 255, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Grey) + " at alpha " + std::to_string(c.Alpha));
    EXPECT_EQ(ShapeColour(c.Grey, c.Grey, c.Grey, c.Alpha, kDefaultLightness, TShapeRule::DarkPixels), c.Dark);
    EXPECT_EQ(ShapeColour(c.Grey, c.Grey, c.Grey, c.Alpha, kDefaultLightness, TShapeRule::LightPixels), c.Light);
    EXPECT_EQ(ShapeColour(c.Grey, c.Grey, c.Grey, c.Alpha, kDefaultLightness, TShapeRule::OpaquePixels), c.Opaque);
    // The plain rule is the dark pixels'.
    EXPECT_EQ(DarkColour(c.Grey, c.Grey, c.Grey, c.Alpha, kDefaultLightness), c.Dark);
  }
}

}  // namespace
