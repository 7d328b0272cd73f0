// The pixel strip, lines turned into rows of pixels, and BMP rows.
#include <gtest/gtest.h>

#include <cstring>

#include "image/line_bits.h"
#include "image/strip.h"
#include "picture_files.h"

namespace {

TEST(Strip, MostSignificantBitIsTheLeftmostPixelColumnFirst) {
  TStrip strip(std::make_unique<std::uint8_t[]>(kStripBytes));
  strip.Row(0)[0] = 0x81;
  strip.Row(1)[0] = 0x80;
  strip.Row(80)[749] = 0x01;
  strip.Row(2)[1] = 0x40;
  EXPECT_EQ(strip.Pixel(0, 0), 1);
  EXPECT_EQ(strip.Pixel(1, 0), 0);
  EXPECT_EQ(strip.Pixel(7, 0), 1);
  EXPECT_EQ(strip.Pixel(0, 1), 1);
  EXPECT_EQ(strip.Pixel(9, 2), 1);
  EXPECT_EQ(strip.Pixel(2, 9), 0);
  EXPECT_EQ(strip.Pixel(5999, 80), 1);
  EXPECT_EQ(strip.End() - strip.Row(0), kStripBytes);
  strip.Clear();
  EXPECT_EQ(strip.Pixel(0, 0), 0);
  EXPECT_EQ(strip.Pixel(5999, 80), 0);
}

// A row with room for more than the line, filled with old content.
Bytes ToBits(const Bytes& line, int width, int depth) {
  Bytes row(8, 0xEE);
  Bytes padded = line;
  padded.resize(64, 0xFF);  // what lies past the line's pixels
  LineToBits(row.data(), padded.data(), width, depth);
  return row;
}

TEST(LineToBits, OneBitLinesAreCopiedAndCutAtTheWidth) {
  EXPECT_EQ(ToBits({0xA5, 0xFF, 0xFF}, 10, 1), (Bytes{0xA5, 0xC0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(ToBits({0xA5, 0xFF, 0xFF}, 16, 1), (Bytes{0xA5, 0xFF, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST(LineToBits, DeeperPixelsAreDarkWhenNotZero) {
  // 4 bits: 1, 0, 0, 10, 0; the low nibble of byte 2 is past the width.
  EXPECT_EQ(ToBits({0x10, 0x0F, 0x00, 0xAB}, 5, 4)[0], 0x90);
  EXPECT_EQ(ToBits({0x10, 0x0F, 0x00, 0xAB}, 5, 4)[1], 0xEE);
  const Bytes eight = {0, 1, 0, 0xFF, 0, 0, 0, 0x80, 7, 0, 0x10, 9};
  EXPECT_EQ(ToBits(eight, 11, 8), (Bytes{0x51, 0xA0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
  // Sixteen bytes at a time and the bytes after them.
  Bytes wide(40, 0);
  wide[0] = wide[15] = wide[16] = wide[39] = 3;
  EXPECT_EQ(ToBits(wide, 40, 8), (Bytes{0x80, 0x01, 0x80, 0x00, 0x01, 0xEE, 0xEE, 0xEE}));
}

TEST(LineToBits, DepthsWithoutPixelsLeaveTheRow) {
  for (int depth : {2, 16, 24, 32}) EXPECT_EQ(ToBits(Bytes(16, 0xFF), 16, depth), Bytes(8, 0xEE)) << depth;
}

// BMP rows on a real file: one stored row a call, bottom row first, 1-bit
// rows inverted when the first palette colour is black.
TEST(BmpRows, OneBitRowsAreInvertedForABlackFirstColour) {
  for (std::uint32_t first : {0x000000u, 0xFFFFFFu}) {
    BmpParts parts;
    parts.width = 100;
    parts.height = 2;
    parts.palette = Palette({first, ~first & 0xFFFFFF});
    parts.pixels = Bytes(32, 0);
    parts.pixels[0] = 0x0F;   // bottom row
    parts.pixels[12] = 0xF3;  // its last byte: 4 pixels, then padding
    parts.pixels[15] = 0x33;  // its last padding byte
    parts.pixels[16] = 0x81;  // top row
    PictureReader reader(Bmp(parts), fmtBmp);
    ASSERT_TRUE(reader);
    const std::uint8_t flip = first == 0 ? 0xFF : 0x00;
    Bytes bottom(13, flip);
    bottom[0] = 0x0F ^ flip;
    bottom[12] = (0xF3 ^ flip) & 0xF0;  // the bits past the width are light
    EXPECT_EQ(reader.Row(), bottom);
    EXPECT_EQ(reader.Row()[0], 0x81 ^ flip);
    EXPECT_EQ(reader.Row()[0], flip);  // past the end: zeros, dark after inversion
  }
}

TEST(BmpRows, IndexedRowsAreNeverInverted) {
  for (std::uint16_t bits : {4, 8}) {
    BmpParts parts;
    parts.width = 3;
    parts.height = 1;
    parts.bits = bits;
    parts.palette = Palette({0x000000, 0xFFFFFF});
    parts.pixels = {0x00, 0x00, 0x07, 0x00};
    PictureReader reader(Bmp(parts), fmtBmp);
    ASSERT_TRUE(reader);
    // 4 bits: indices 0, 0, 0, 0, 0, 7 of which three are pixels; 8 bits: 0, 0, 7.
    EXPECT_EQ(reader.Row(), Bytes{static_cast<std::uint8_t>(bits == 4 ? 0x00 : 0x20)}) << bits;
  }
}

}  // namespace
