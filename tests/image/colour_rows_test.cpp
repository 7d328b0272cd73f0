// BMP kinds judged by lightness, and the lines written on standard error
// about a picture: a file cut short, a palette rule that turns the picture
// into its negative.
#include <gtest/gtest.h>

#include "picture_files.h"

namespace {

void Put32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A one-row 32-bit BMP with an alpha mask, a pixel per colour (0xAARRGGBB).
Bytes AlphaRow(const std::vector<std::uint32_t>& pixels) {
  BmpParts parts;
  parts.width = static_cast<std::int32_t>(pixels.size());
  parts.height = 1;
  parts.bits = 32;
  parts.compression = 6;  // bit fields with alpha; the masks follow the header
  for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Put32(parts.palette, mask);
  for (std::uint32_t p : pixels) Put32(parts.pixels, p);
  return Bmp(parts);
}

std::string DirectRow(const Bytes& file, int lightness) {
  // The threshold is read when the picture is opened.
  PreparedPicture picture(file, fmtBmp, {76, 112}, false, 3, lightness);
  const int width = picture.picture->Width();
  return picture.Convert()[0].substr(0, static_cast<std::size_t>(width));
}

TEST(Lightness, EdgesOfTheThresholdAndOfAlpha) {
  struct Case {
    const char* what;
    int lightness;
    std::vector<std::uint32_t> pixels;
    const char* dots;
  };
  const Case cases[] = {
      // 10 L < 255 N: at -t5, L 127 is dark and 128 light.
      {"grey 127, 128 at 5", 5, {0xFF7F7F7F, 0xFF808080}, "#."},
      // L = (299 R + 587 G + 114 B) / 1000, its integer part: pure red is 76.
      {"red, green, blue at 3", 3, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, "#.#"},
      {"red, green, blue at 7", 7, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, "###"},
      // Below half opaque is light, whatever its colour.
      {"alpha 127, 128", 5, {0x7F000000, 0x80000000}, ".#"},
      {"25 and 26 at 1", 1, {0xFF191919, 0xFF1A1A1A}, "#."},
      {"229 and 230 at 9", 9, {0xFFE5E5E5, 0xFFE6E6E6}, "#."},
  };
  for (const Case& c : cases) EXPECT_EQ(DirectRow(AlphaRow(c.pixels), c.lightness), c.dots) << c.what;
}

TEST(Lightness, PaletteBmpWithTJudgedByItsColours) {
  // Black at index 0, as greyscale encoders write it: the palette rule
  // takes index 0 for light and every other for dark, -t the colours.
  BmpParts parts;
  parts.width = 4;
  parts.height = 1;
  parts.bits = 8;
  parts.palette = Palette({0x000000, 0xFFFFFF, 0x7F7F7F, 0x808080});
  parts.pixels = {0, 1, 2, 3};
  const Bytes file = Bmp(parts);
  EXPECT_EQ(DirectRow(file, 0), ".###");
  EXPECT_EQ(DirectRow(file, 5), "#.#.");
}

struct NoteCase {
  const char* what;
  Bytes file;
  int lightness;
  std::string notes;
};

TEST(PictureNotes, TruncationAndPaletteHints) {
  BmpParts grey;
  grey.width = 4;
  grey.height = 3;
  grey.bits = 8;
  grey.palette = Palette({0x000000, 0xFFFFFF});
  grey.pixels = Bytes(12, 1);
  BmpParts whiteFirst = grey;
  whiteFirst.palette = Palette({0xFFFFFF, 0x000000});
  BmpParts cut = whiteFirst;
  cut.pixels.resize(6);  // one row and a half
  BmpParts rle = whiteFirst;
  rle.compression = 1;
  rle.pixels = {4, 1, 0, 0};  // one row, then the data ends without its end code

  const std::string hint =
      "Picture file \"NAME\": its colours disagree with the pixels its palette rule counts as dark; -t5 "
      "judges each pixel by its colour.\n";
  auto truncated = [](int held) {
    return "Picture file \"NAME\" ends early: it holds " + std::to_string(held) +
           " of its 3 rows; the missing bytes read as zero.\n";
  };
  const NoteCase cases[] = {
      {"black at index 0", Bmp(grey), 0, hint},
      {"black at index 0, judged by -t", Bmp(grey), 5, ""},
      {"white at index 0", Bmp(whiteFirst), 0, ""},
      {"cut in its second row", Bmp(cut), 0, truncated(1)},
      {"RLE ending in its second row", Bmp(rle), 0, truncated(1)},
  };
  for (const NoteCase& c : cases) {
    PreparedPicture picture(c.file, fmtBmp, {76, 112}, true, 3, c.lightness);
    picture.Convert();
    picture.Convert();  // a second conversion says nothing more
    std::string expected = c.notes;
    if (const auto at = expected.find("NAME"); at != std::string::npos)
      expected.replace(at, 4, picture.path);
    EXPECT_EQ(picture.notes, expected) << c.what;
  }
}

}  // namespace
