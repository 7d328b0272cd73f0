// BMP rows, the pixel strip and what counts as a dark pixel.
#include <gtest/gtest.h>

#include <cstring>

#include "picture_files.h"

namespace {

// An application with a strip and a picture of the given width and depth,
// whose lines the test puts into LineBuffer itself.
std::unique_ptr<TGraphicApp> StripApp(std::uint8_t format, int depth, int width) {
  auto app = std::make_unique<TGraphicApp>();
  app->Format = format;
  app->Strip = new std::uint8_t[kStripBytes]();
  app->SrcWidth = static_cast<std::uint16_t>(width);
  if (format == fmtPcx)
    app->PcxHeader[3] = static_cast<std::uint8_t>(depth);
  else
    app->BmpInfo[10] = static_cast<std::uint8_t>(depth);
  return app;
}

TEST(StripPixels, MostSignificantBitIsTheLeftmostPixel) {
  auto app = StripApp(fmtBmp, 1, 6000);
  app->Strip[0] = 0x81;
  app->Strip[kStripRowBytes] = 0x80;
  app->Strip[kStripRowBytes * 80 + 749] = 0x01;
  EXPECT_EQ(app->GetStripPixel(0, 0), 1);
  EXPECT_EQ(app->GetStripPixel(0, 1), 0);
  EXPECT_EQ(app->GetStripPixel(0, 7), 1);
  EXPECT_EQ(app->GetStripPixel(1, 0), 1);
  EXPECT_EQ(app->GetStripPixel(80, 5999), 1);

  app->SetStripPixel(9, 2, 200);
  EXPECT_EQ(app->Strip[2 * kStripRowBytes + 1], 0x40);
  EXPECT_EQ(app->GetStripPixel(2, 9), 1);
  app->SetStripPixel(9, 2, 0);
  EXPECT_EQ(app->GetStripPixel(2, 9), 0);
  EXPECT_EQ(app->Strip[2 * kStripRowBytes + 1], 0);
}

TEST(StripPixels, ColumnsFromThePictureWidthOnAreLight) {
  // A 6000-pixel row fills its 750 bytes: column 6000 would be the first
  // pixel of the next strip row.
  auto app = StripApp(fmtBmp, 1, 6000);
  app->Strip[kStripRowBytes] = 0xFF;
  EXPECT_EQ(app->GetStripPixel(0, 6000), 0);
  EXPECT_EQ(app->GetStripPixel(0, 6007), 0);
  app->SrcWidth = 10;
  app->Strip[1] = 0xFF;
  EXPECT_EQ(app->GetStripPixel(0, 9), 1);
  EXPECT_EQ(app->GetStripPixel(0, 10), 0);
}

TEST(LineToStrip, OneBitLinesAreCopiedAndCutAtTheWidth) {
  for (std::uint8_t format : {fmtPcx, fmtBmp}) {
    auto app = StripApp(format, 1, 10);
    std::memset(app->Strip + kStripRowBytes, 0xFF, kStripRowBytes);  // old content of row 1
    app->LineBuffer[0] = 0xA5;
    app->LineBuffer[1] = 0xFF;
    app->LineBuffer[2] = 0xFF;
    format == fmtPcx ? app->PcxLineToStrip(1) : app->BmpLineToStrip(1);
    EXPECT_EQ(app->Strip[kStripRowBytes], 0xA5);
    EXPECT_EQ(app->Strip[kStripRowBytes + 1], 0xC0);
    for (int i = 2; i < kStripRowBytes; ++i) ASSERT_EQ(app->Strip[kStripRowBytes + i], 0) << i;
  }
}

TEST(LineToStrip, DeeperPixelsAreDarkWhenNotZero) {
  {
    auto app = StripApp(fmtBmp, 4, 5);
    const std::uint8_t line[] = {0x10, 0x0F, 0x00, 0xAB};
    std::memcpy(app->LineBuffer.data(), line, sizeof line);
    app->BmpLineToStrip(0);
    const int expected[] = {1, 0, 0, 1, 0};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(app->GetStripPixel(0, x), expected[x]) << x;
    EXPECT_EQ(app->Strip[0], 0x90);  // the low nibble of byte 2 is past the width
  }
  for (std::uint8_t format : {fmtPcx, fmtBmp}) {
    auto app = StripApp(format, 8, 11);
    std::memset(app->Strip, 0xFF, kStripRowBytes);
    const std::uint8_t line[] = {0, 1, 0, 0xFF, 0, 0, 0, 0x80, 7, 0, 0x10, 9};
    std::memcpy(app->LineBuffer.data(), line, sizeof line);
    format == fmtPcx ? app->PcxLineToStrip(0) : app->BmpLineToStrip(0);
    EXPECT_EQ(app->Strip[0], 0x51);
    EXPECT_EQ(app->Strip[1], 0xA0);
    for (int i = 2; i < kStripRowBytes; ++i) ASSERT_EQ(app->Strip[i], 0) << i;
  }
}

TEST(LineToStrip, DepthsWithoutPixelsLeaveTheRow) {
  const struct {
    std::uint8_t format;
    int depth;
  } rows[] = {{fmtPcx, 4}, {fmtPcx, 2}, {fmtBmp, 16}, {fmtBmp, 32}, {fmtBmp, 2}};
  for (const auto& row : rows) {
    auto app = StripApp(row.format, row.depth, 16);
    app->Strip[0] = 0x5A;
    app->LineBuffer.fill(0xFF);
    row.format == fmtPcx ? app->PcxLineToStrip(0) : app->BmpLineToStrip(0);
    EXPECT_EQ(app->Strip[0], 0x5A) << row.depth;
    EXPECT_EQ(app->Strip[1], 0) << row.depth;
  }
}

// ReadBmpLine on a real file: one stored row a call, bottom row first,
// 1-bit rows inverted when the first palette colour is black.
TEST(BmpRows, OneBitRowsAreInvertedForABlackFirstColour) {
  for (std::uint32_t first : {0x000000u, 0xFFFFFFu}) {
    BmpParts parts;
    parts.width = 100;
    parts.height = 2;
    parts.palette = Palette({first, ~first & 0xFFFFFF});
    parts.pixels = Bytes(32, 0);
    parts.pixels[0] = 0x0F;   // bottom row
    parts.pixels[15] = 0x33;  // its last padding byte
    parts.pixels[16] = 0x81;  // top row
    TempFolder folder;
    folder.Write("p.bmp", Bmp(parts));
    RecordingConsole console;
    auto app = PictureApp(console, folder / "p.bmp", fmtBmp);
    app->SetUpPicture();
    app->LineBuffer[16] = 0x77;
    app->ReadBmpLine();
    const std::uint8_t flip = first == 0 ? 0xFF : 0x00;
    EXPECT_EQ(app->LineBuffer[0], 0x0F ^ flip);
    EXPECT_EQ(app->LineBuffer[1], 0x00 ^ flip);
    EXPECT_EQ(app->LineBuffer[15], 0x33 ^ flip);
    EXPECT_EQ(app->LineBuffer[16], 0x77);  // beyond the row: untouched
    app->ReadBmpLine();
    EXPECT_EQ(app->LineBuffer[0], 0x81 ^ flip);
    app->ReadBmpLine();  // past the end: zeros, dark after inversion
    EXPECT_EQ(app->LineBuffer[0], flip);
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
    TempFolder folder;
    folder.Write("p.bmp", Bmp(parts));
    RecordingConsole console;
    auto app = PictureApp(console, folder / "p.bmp", fmtBmp);
    app->SetUpPicture();
    ASSERT_TRUE(app->InvertBits);
    app->ReadBmpLine();
    EXPECT_EQ(app->LineBuffer[0], 0x00);
    EXPECT_EQ(app->LineBuffer[2], 0x07);
  }
}

}  // namespace
