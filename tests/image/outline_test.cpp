// Outlines of class regions, the background and the textures inside.
#include <gtest/gtest.h>

#include "class_pictures.h"
#include "image/outline.h"
#include "image/region_textures.h"

namespace {

// The outline of the classes, and with a gap given the textures inside.
DotRows Outline(const DotRows& classes, int background, int gap = -1) {
  const int width = static_cast<int>(classes[0].size()), height = static_cast<int>(classes.size());
  const TClassMatrix matrixOfClasses = ClassesOf(classes);
  TDotMatrix matrix;
  for (auto& row : matrix) row.fill(1);  // every dot is written
  OutlineClasses(matrixOfClasses, width, height, background, matrix);
  if (gap >= 0) FillRegionTextures(matrixOfClasses, width, height, TexturesOfClasses(3, background), gap, matrix);
  return RowsOf(matrix, width, height);
}

TEST(Outline, RectanglesApartAndTouchingGetOneLineEach) {
  // Class 2 is the white paper; 0 and 1 two colours, 0 the darker.
  const DotRows classes = {
      "222222222222222222",
      "200001111112220002",
      "200001111112220002",
      "200001111112220002",
      "200001111112222222",
      "222222222222222222",
  };
  EXPECT_EQ(Outline(classes, 2), (DotRows{
                                     "..................",
                                     ".##########...###.",
                                     ".#..#.....#...#.#.",  // the darker draws the shared side
                                     ".#..#.....#...###.",
                                     ".##########.......",
                                     "..................",
                                 }));
}

TEST(Outline, OnAColouredBackgroundAndAtThePapersEdge) {
  // Background 1 (a colour, not the lightest); region 0 along the paper's
  // left edge, which counts as background; region 2, lighter than the
  // background, still drawn; a dot of no class beside it counts as
  // background too.
  const DotRows classes = {
      "0001111111",
      "0001122211",
      "00011222.1",
      "0001111111",
  };
  EXPECT_EQ(Outline(classes, 1), (DotRows{
                                     "###.......",
                                     "#.#..###..",
                                     "#.#..###..",
                                     "###.......",
                                 }));
}

TEST(Outline, TheBackgroundIsWhatCoversMostOfTheBorder) {
  TColourClasses classes;
  classes.Classes.resize(3);
  classes.ClassOfKey = {0, 1, 2, 2};
  EXPECT_EQ(BackgroundClass(classes, {5, 9, 4, 0}), 1);
  EXPECT_EQ(BackgroundClass(classes, {5, 9, 4, 5}), 2);  // keys 2 and 3 together; a tie goes to the lighter
}

TEST(RegionTextures, DarkestFirstTakeTheDensestAndTheBackgroundNone) {
  EXPECT_EQ(TexturesOfClasses(4, 3), (std::vector<int>{0, 1, 2, kNoTexture}));
  EXPECT_EQ(TexturesOfClasses(3, 0), (std::vector<int>{kNoTexture, 0, 1}));
  EXPECT_EQ(TexturesOfClasses(8, 7), (std::vector<int>{0, 1, 2, 3, 4, kNoTexture, kNoTexture, kNoTexture}));
}

TEST(RegionTextures, AGapToTheOutlineAndNarrowRegionsOutlineOnly) {
  // Region 0 (dense dots: 2 x 2 blocks every 4 dots from the paper's
  // corner), region 1 (horizontal lines: every fourth row), each beside a
  // region too narrow for its texture. The dense dots' blocks at columns 8
  // and 9 are cut to pieces of two by the gap and left out.
  const DotRows classes = {
      "00000000000222222222222",
      "00000000000221111111112",
      "00000000000221111111112",
      "00000000000221111111112",
      "00000000000221111111112",
      "00000000000221111111112",
      "00000000000221111111112",
      "00000000000221111111112",
      "00000000000221111111112",
      "00000000000221111111112",
      "22222222222222222222222",
      "00000222222222111122222",
      "00000222222222111122222",
      "00000222222222111122222",
      "22222222222222222222222",
  };
  EXPECT_EQ(Outline(classes, 2, 1), (DotRows{
                                          "###########............",
                                          "#.........#..#########.",
                                          "#.........#..#.......#.",
                                          "#.........#..#.......#.",
                                          "#...##....#..#.#####.#.",  // rows 4 and 5, columns 4 and 5
                                          "#...##....#..#.......#.",
                                          "#.........#..#.......#.",
                                          "#.........#..#.......#.",
                                          "#.........#..#.......#.",  // row 8 lies beside the outline
                                          "###########..#########.",
                                          ".......................",
                                          "#####.........####.....",
                                          "#...#.........#..#.....",
                                          "#####.........####.....",
                                          ".......................",
                                      }));
}

}  // namespace
