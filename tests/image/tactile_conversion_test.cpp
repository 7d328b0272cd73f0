// The tactile modes lay the picture on the dots as the plain conversion
// does: every dot row decided, the last one too, whichever order the
// picture's rows are stored in.
#include <gtest/gtest.h>

#include "image/tactile_conversion.h"
#include "picture_files.h"

namespace {

// A light picture with a dark bar along the middle of each of its four
// edges, `thick` pixels deep: the outline of each bar runs along the edge of
// the paper it touches, while the border stays mostly light (the paper).
Art EdgeBars(int width, int height, int thick) {
  Art art(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool middleColumns = x >= width / 3 && x < 2 * width / 3;
      const bool middleRows = y >= height / 3 && y < 2 * height / 3;
      if ((middleColumns && (y < thick || y >= height - thick)) || (middleRows && (x < thick || x >= width - thick)))
        art[y][x] = '#';
    }
  return art;
}

// The first and last row and column holding a raised dot.
struct Reach {
  int Top = -1, Bottom = -1, Left = -1, Right = -1;
  bool operator==(const Reach&) const = default;
};

Reach ReachOf(const TDotMatrix& matrix) {
  Reach reach;
  for (int y = 0; y < kMatrixRows; ++y)
    for (int x = 0; x < kMatrixCols; ++x)
      if (matrix[y][x]) {
        if (reach.Top < 0) reach.Top = y;
        reach.Bottom = y;
        if (reach.Left < 0 || x < reach.Left) reach.Left = x;
        reach.Right = std::max(reach.Right, x);
      }
  return reach;
}

std::ostream& operator<<(std::ostream& out, const Reach& r) {
  return out << "rows " << r.Top << " to " << r.Bottom << ", columns " << r.Left << " to " << r.Right;
}

TEST(ConvertTactile, DecidesEveryDotRowAsThePlainConversion) {
  const struct {
    const char* Name;
    int Width, Height, Thick;
    PaperSize Paper;
  } cases[] = {
      {"a whole scale", 40, 56, 4, {20, 28}},
      // The last dot row ends a little past the last pixel row.
      {"a fraction", 100, 100, 3, {76, 112}},
      // The last dot row holds half a pixel row, the rest past the picture.
      {"half a pixel in the last row", 50, 33, 4, {20, 20}},
  };
  TTactileModes outline, textures, colours;
  outline.Outline = true;
  textures.Outline = textures.Textures = true;
  colours.Colours = 2;
  const struct {
    const char* Name;
    TTactileModes Modes;
  } modes[] = {{"outline", outline}, {"textures", textures}, {"colours", colours}};

  for (const auto& c : cases) {
    const Art art = EdgeBars(c.Width, c.Height, c.Thick);
    const struct {
      const char* Name;
      Bytes File;
      std::uint8_t Format;
    } files[] = {{"PCX", Pcx1(art), fmtPcx}, {"BMP (bottom row first)", Bmp1(art), fmtBmp}};
    for (const auto& file : files) {
      // Darkness 0: the plain conversion raises every dot a bar reaches.
      PreparedPicture plain(file.File, file.Format, c.Paper, true, 0);
      ASSERT_FALSE(plain.Refused()) << c.Name;
      plain.Convert();
      const Reach whole{0, plain.fit.Height - 1, 0, plain.fit.Width - 1};
      EXPECT_EQ(ReachOf(plain.matrix), whole) << c.Name << ", " << file.Name << ", plain";
      for (const auto& mode : modes) {
        PreparedPicture opened(file.File, file.Format, c.Paper);
        TDotMatrix dots{};
        const TTactileResult result = ConvertTactile(*opened.picture, mode.Modes, true, c.Paper, opened.fit, 1, dots);
        ASSERT_EQ(result.Failure.Code, 0);
        EXPECT_EQ(ReachOf(dots), whole) << c.Name << ", " << file.Name << ", " << mode.Name;
      }
    }
  }
}

}  // namespace
