// Conversion of pictures into the dot matrix, both ways, and the turning of
// BMP rows from bottom-up to top-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "picture_files.h"

namespace {

Bytes BmpIndexed(const Art& art, int bits) {
  BmpParts parts;
  parts.width = static_cast<std::int32_t>(art[0].size());
  parts.height = static_cast<std::int32_t>(art.size());
  parts.bits = static_cast<std::uint16_t>(bits);
  parts.palette = Palette({0xFFFFFF, 0x000000, 0xFF0000});
  parts.pixels = BmpRows(art, bits);
  return Bmp(parts);
}

// Rows and columns of the art beyond the given size become empty, and the
// art is padded with empty rows and columns to it.
Art Fit(const Art& art, int rows, int columns) {
  Art out;
  for (int y = 0; y < rows; ++y) {
    std::string row(columns, '.');
    for (int x = 0; y < static_cast<int>(art.size()) && x < std::min<int>(columns, art[y].size()); ++x)
      row[x] = art[y][x] == '.' ? '.' : '#';
    out.push_back(row);
  }
  return out;
}

// Blocks of 2 x 2 pixels holding 3, 1, 0, 3 and 3, 2, 0, 1 dark pixels; the
// last two rows make a dot row of dark blocks.
const Art kBlocks = {
    "##.#..#.",
    ".#....##",
    "#.##....",
    "##....#.",
    "########",
    "########",
};

TEST(ConvertResized, RaisesDotsAboveTheDarknessShareOfTheirArea) {
  // Every dot row is computed, the last one too; a BMP comes out as the
  // same picture, upright, from its first dot row on.
  const struct {
    int darkness;
    Art dots;
  } rows[] = {
      {1, {"##.#", "##.#", "####"}},
      {3, {"#..#", "##..", "####"}},
      // 2 of 4 pixels is exactly half: not more than half.
      {5, {"#..#", "#...", "####"}},
      {9, {"....", "....", "####"}},
  };
  for (const auto& row : rows) {
    PreparedPicture pcx(Pcx1(kBlocks), fmtPcx, {4, 10}, true, row.darkness);
    ASSERT_EQ(pcx.fit.Scale, 2.0);
    ASSERT_EQ(pcx.fit.Height, 3);
    EXPECT_EQ(pcx.Convert(), Fit(row.dots, 10, 4)) << "PCX, darkness " << row.darkness;
    for (bool blackFirst : {true, false}) {
      PreparedPicture bmp(Bmp1(kBlocks, blackFirst), fmtBmp, {4, 10}, true, row.darkness);
      EXPECT_EQ(bmp.Convert(), Fit(row.dots, 10, 4)) << "BMP, darkness " << row.darkness;
    }
  }
}

TEST(ConvertResized, WeighsPartlyCoveredPixels) {
  // Scale 1.5: each dot holds a quarter of the centre pixel.
  const Art centre = {"...", ".#.", "..."};
  PreparedPicture one(Pcx1(centre), fmtPcx, {2, 2}, true, 1);
  EXPECT_EQ(one.Convert(), (Art{"##", "##"}));  // 0.25 > 0.225
  PreparedPicture two(Pcx1(centre), fmtPcx, {2, 2}, true, 2);
  EXPECT_EQ(two.Convert(), (Art{"..", ".."}));  // 0.25 < 0.45

  // Dot 1 holds the whole top right pixel and half the one below: 1.5 of
  // 2.25; the dots of the last row hold 0.5 and 1.
  const Art corner = {"..#", "..#", ".#."};
  PreparedPicture six(Pcx1(corner), fmtPcx, {2, 2}, true, 6);
  EXPECT_EQ(six.Convert(), (Art{".#", ".."}));  // 1.5 > 1.35
  PreparedPicture seven(Pcx1(corner), fmtPcx, {2, 2}, true, 7);
  EXPECT_EQ(seven.Convert(), (Art{"..", ".."}));  // 1.5 < 1.575
}

TEST(ConvertResized, SmallPicturesGrowIntoBlocksOfDots) {
  const Art art = {"#.", ".#"};
  for (int darkness : {1, 9}) {
    PreparedPicture pcx(Pcx1(art), fmtPcx, {4, 4}, true, darkness);
    EXPECT_EQ(pcx.Convert(), (Art{"##..", "##..", "..##", "..##"}));
    PreparedPicture bmp(Bmp1(art), fmtBmp, {4, 4}, true, darkness);
    // Read bottom row first and turned over: the same dots.
    EXPECT_EQ(bmp.Convert(), (Art{"##..", "##..", "..##", "..##"}));
  }
}

TEST(ConvertResized, MatchesTheExactDarkAreaOnRandomPictures) {
  std::mt19937 random(7);
  const struct {
    int srcWidth;
    PaperSize paper;
  } scales[] = {{12, {8, 200}}, {12, {6, 200}}, {10, {4, 200}}, {10, {8, 200}},
                {12, {16, 200}}, {12, {24, 200}}, {12, {12, 200}}, {9, {4, 200}}};
  for (const auto& size : scales) {
    Art art(11, std::string(size.srcWidth, '.'));
    for (auto& row : art)
      for (char& c : row) c = random() % 2 ? '#' : '.';
    for (int darkness = 1; darkness <= 9; ++darkness) {
      PreparedPicture pcx(Pcx1(art), fmtPcx, size.paper, true, darkness);
      const int width = pcx.fit.Width, height = pcx.fit.Height;
      const double scale = pcx.fit.Scale;
      const Resized fitted{scale, width, height, darkness, 200, size.paper.Width};
      EXPECT_EQ(pcx.Convert(), ExactAreaDots(art, false, fitted)) << "scale " << scale << ", darkness " << darkness;
      PreparedPicture bmp(Bmp1(art), fmtBmp, size.paper, true, darkness);
      EXPECT_EQ(bmp.Convert(), ExactAreaDots(art, true, fitted)) << "scale " << scale << ", darkness " << darkness;
    }
  }
}

TEST(ConvertResized, DotsOfEightyPixelsUseEightyOneSourceRows) {
  // Scale 79.7: dot row 1 covers source rows 79 to 159.
  Art art(240, std::string(797, '#'));
  for (int y = 0; y < 79; ++y) art[y] = std::string(797, '.');
  PreparedPicture pcx(Pcx1(art), fmtPcx, {10, 200});
  ASSERT_EQ(pcx.fit.Scale, 79.7);
  ASSERT_EQ(pcx.fit.Height, 4);
  EXPECT_EQ(pcx.Convert(), Fit({"..........", "##########", "##########"}, 200, 10));
}

TEST(ConvertResized, AWidePictureGivesTwoDotRows) {
  // Scale 6000 / 76: the dot row read second (the top one, turned over)
  // holds the last 21 of the 100 rows, a quarter of its area; the rest lies
  // past the picture and is light.
  Art art(100, std::string(6000, '#'));
  PreparedPicture three(Bmp1(art), fmtBmp, {76, 112}, true, 3);
  ASSERT_EQ(three.fit.Height, 2);
  EXPECT_EQ(three.Convert(), Fit({std::string(76, '.'), std::string(76, '#')}, 112, 76));
  PreparedPicture two(Bmp1(art), fmtBmp, {76, 112}, true, 2);
  EXPECT_EQ(two.Convert(), Fit({std::string(76, '#'), std::string(76, '#')}, 112, 76));
}

TEST(ConvertDirect, CopiesTheTopLeftOfThePicture) {
  const Art art = {"#..#.", ".#.##", "..#..", "###..", "....#", "#...."};
  // A BMP taller than the paper: its lowest rows are skipped.
  PreparedPicture bmp(Bmp1(art, false), fmtBmp, {3, 4}, false);
  EXPECT_EQ(bmp.Convert(), (Art{"#..", ".#.", "..#", "###"}));
  PreparedPicture pcx(Pcx1(art), fmtPcx, {3, 4}, false);
  EXPECT_EQ(pcx.Convert(), (Art{"#..", ".#.", "..#", "###"}));
  // On a larger paper the rest stays empty, whatever the darkness.
  for (int darkness : {1, 9}) {
    PreparedPicture small(Pcx1(art), fmtPcx, {76, 112}, false, darkness);
    EXPECT_EQ(small.Convert(), Fit(art, 112, 76));
  }
}

TEST(ConvertDirect, JudgesIndexedPixelsByTheirIndex) {
  const Art art = {"1.2.f", "..a..", "8...1"};
  for (int bits : {4, 8}) {
    PreparedPicture bmp(BmpIndexed(art, bits), fmtBmp, {6, 5}, false);
    EXPECT_EQ(bmp.Convert(), (Art{"#.#.#.", "..#...", "#...#.", "......", "......"})) << bits;
  }
}

TEST(ConvertPicture, TurnsBmpRowsTopDownOverTheRowsItFilled) {
  // Row reversal over N = 4 and N = 5 rows: the middle row of 5 stays.
  const Art four = {"#...", ".#..", "..#.", "...#"};
  const Art five = {"#...", ".#..", "..#.", "...#", "##.."};
  PreparedPicture even(Bmp1(four), fmtBmp, {4, 9}, false);
  EXPECT_EQ(even.Convert(), Fit(four, 9, 4));
  PreparedPicture odd(Bmp1(five), fmtBmp, {4, 9}, false);
  EXPECT_EQ(odd.Convert(), Fit(five, 9, 4));
  // Only the paper's width is moved.
  odd.matrix.fill({});
  odd.matrix[0][4] = 1;
  odd.ConvertOver();
  EXPECT_EQ(odd.matrix[0][4], 1);
  EXPECT_EQ(odd.matrix[4][4], 0);
}

TEST(ConvertPicture, ConvertsTheSameTwiceAndRewindsTheStream) {
  std::mt19937 random(3);
  Art art(37, std::string(29, '.'));
  for (auto& row : art)
    for (char& c : row) c = random() % 3 ? '.' : '#';
  for (bool resize : {true, false}) {
    PreparedPicture pcx(Pcx1(art), fmtPcx, {20, 30}, resize);
    PreparedPicture bmp(Bmp1(art), fmtBmp, {20, 30}, resize);
    for (PreparedPicture* picture : {&pcx, &bmp}) {
      const Art first = picture->Convert();
      EXPECT_EQ(picture->Convert(), first) << resize;
    }
  }
}

TEST(ConvertPicture, TruncatedPicturesConvertFromZeroBytes) {
  Bytes file = Bmp1({"....", "....", "....", "...."});
  file.resize(file.size() - 8);  // the top two rows are missing
  PreparedPicture bmp(file, fmtBmp, {4, 6}, false);
  EXPECT_EQ(bmp.Convert(), Fit({"####", "####", "....", "...."}, 6, 4));
}

}  // namespace
