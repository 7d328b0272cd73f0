// The key page: a swatch per texture, outlined, textured, named.
#include <gtest/gtest.h>

#include "document/textures.h"
#include "image/texture_key_sheet.h"

namespace {

TEST(TextureKeySheet, SwatchesOneUnderTheOtherWithTheirNames) {
  TDotMatrix matrix{};
  matrix[100][70] = 1;  // the sheet starts cleared
  const PaperSize paper{76, 112};
  const std::vector<TKeySwatch> swatches = {{0, {0x01}, "red"}, {3, {0x3F, 0x01}, "blue"}};
  EXPECT_EQ(DrawTextureKey(matrix, paper, 1, 1, swatches), std::vector<std::string>{});
  EXPECT_EQ(matrix[100][70], 0);
  constexpr int kSide = 16, kStep = kSide + 3;
  for (int i = 0; i < 2; ++i) {
    const int top = i * kStep;
    int inside = 0;
    for (int r = top; r < top + kSide; ++r)
      for (int c = 0; c < kSide; ++c) {
        const bool edge = r == top || c == 0 || r == top + kSide - 1 || c == kSide - 1;
        if (edge) {
          EXPECT_EQ(matrix[r][c], 1) << i << ": " << c << "," << r;
        } else if (matrix[r][c]) {
          ++inside;
          EXPECT_TRUE(TextureRaised(swatches[i].Texture, c, r)) << i << ": " << c << "," << r;
          EXPECT_FALSE(r == top + 1 || c == 1 || r == top + kSide - 2 || c == kSide - 2) << "in the gap";
        }
      }
    EXPECT_GE(inside, 8) << i;
  }
  // Dot 1 of each name beside its swatch, in the middle of its height.
  EXPECT_EQ(matrix[6][19], 1);
  EXPECT_EQ(matrix[kStep + 6][19], 1);            // the full cell of "blue"
  EXPECT_EQ(matrix[kStep + 8][20], 1);            // its dot 6
  EXPECT_EQ(matrix[kStep + 6][22], 1);            // and its second cell
  EXPECT_EQ(matrix[kStep + 7][22], 0);
}

TEST(TextureKeySheet, SaysWhichSwatchesAndNamesDoNotFit) {
  TDotMatrix matrix{};
  const std::vector<TKeySwatch> swatches = {{0, {0x01}, "red"}, {1, {0x01}, "green"}, {2, {0x01}, "blue"}};
  // Swatches of the smallest side, 8 dots, 3 rows apart: two fit in 20 rows.
  EXPECT_EQ(DrawTextureKey(matrix, {30, 20}, 1, 1, swatches),
            std::vector<std::string>{"Key: no room on the paper for the swatch of \"blue\"."});
  EXPECT_EQ(DrawTextureKey(matrix, {20, 40}, 1, 1, {{0, {0x01}, "red"}}),
            (std::vector<std::string>{"Key: the name \"red\" does not fit on the paper of 20 x 40 dots: its 1 cell "
                                      "needs columns 20 to 21, rows 7 to 9."}));
}

}  // namespace
