/*
 * Checks flood filling on small dot pictures: a drawing becomes a matrix, FillRegion works on it
 * from a seed dot, and the rows read back are compared with the picture expected. The fill spreads
 * from the seed over connected dots of the same state and changes those its pattern picks, leaving
 * out dots that touch the region's border or the paper's edge. It raises dots unless the last
 * argument is 0, which lowers them. Places are given column first, then row, while pictures and
 * matrices are indexed by row.
 */
#include <gtest/gtest.h>

#include "editor/region_fill.h"
#include "editor/shapes.h"
#include "support/dot_pictures.h"

namespace {

// Works on a matrix made from the picture, so one picture can serve several fills. The true
// expected here means that the seed was a dot to fill from, not that a dot changed: the box filled
// from outside returns true and keeps its picture.
DotRows Filled(const DotRows& before, TDotPlace seed, int pattern) {
  TDotMatrix matrix = MatrixOf(before);
  EXPECT_TRUE(FillRegion(matrix, PaperOf(before), seed, pattern));
  return RowsOf(matrix, PaperOf(before));
}

TEST(RegionFill, SolidFillsTheRegionInsideAnOutlineAndKeepsAGapToIt) {
  const DotRows box = {
      "...........",
      ".#########.",
      ".#.......#.",
      ".#.......#.",
      ".#.......#.",
      ".#.......#.",
      ".#########.",
      "...........",
  };
  // The inside spans columns 2 to 8 and rows 2 to 5. Less the dots next to the outline, columns 3
  // to 7 of rows 3 and 4 are raised.
  EXPECT_EQ(Filled(box, {4, 3}, kSolidFill), (DotRows{
                                                 "...........",
                                                 ".#########.",
                                                 ".#.......#.",
                                                 ".#.#####.#.",
                                                 ".#.#####.#.",
                                                 ".#.......#.",
                                                 ".#########.",
                                                 "...........",
                                             }));
  // Outside the box the region is bounded by the paper's edge and the box:
  // its dots all touch one or the other, so nothing is raised.
  EXPECT_EQ(Filled(box, {0, 0}, kSolidFill), box);
}

TEST(RegionFill, ATextureIsAnchoredToThePaperNotToTheRegion) {
  // Dense dots: 2 x 2 blocks every fourth column and row from the paper's
  // top left, whatever column the region starts at.
  DotRows box(13, std::string(13, '.'));
  for (int i = 2; i <= 11; ++i) box[2][i] = box[11][i] = box[i][2] = box[i][11] = '#';
  // The inside starts at column and row 3, yet the blocks sit at 4, 5 and 8, 9. Counted from the
  // region they would sit at 3, 4 and 7, 8.
  EXPECT_EQ(Filled(box, {6, 6}, 1), (DotRows{
                                        ".............",
                                        ".............",
                                        "..##########.",
                                        "..#........#.",
                                        "..#.##..##.#.",
                                        "..#.##..##.#.",
                                        "..#........#.",
                                        "..#........#.",
                                        "..#.##..##.#.",
                                        "..#.##..##.#.",
                                        "..#........#.",
                                        "..##########.",
                                        ".............",
                                    }));
  // Horizontal lines on an empty paper: every fourth row, short of the edge.
  const DotRows empty(10, std::string(12, '.'));
  DotRows lines = empty;
  // Row 0 is a fourth row too, but lies on the paper's edge and stays lowered, like columns 0 and
  // 11. The seed in row 9 is such an edge dot itself: it starts the fill without being raised.
  lines[4] = lines[8] = ".##########.";
  EXPECT_EQ(Filled(empty, {0, 9}, 2), lines);
}

TEST(RegionFill, ADiagonalLineHoldsTheFillAndItsDiagonalNeighboursStayLowered) {
  DotRows halves(10, std::string(10, '.'));
  for (int row = 0; row < 10; ++row) halves[row][9 - row] = '#';
  // In row 1 the line is at column 8. Column 7 lies beside it and column 6 touches the line's dot
  // in row 2 corner to corner, so the run ends at column 5.
  EXPECT_EQ(Filled(halves, {0, 0}, kSolidFill), (DotRows{
                                                    ".........#",
                                                    ".#####..#.",
                                                    ".####..#..",
                                                    ".###..#...",
                                                    ".##..#....",
                                                    ".#..#.....",
                                                    "...#......",
                                                    "..#.......",
                                                    ".#........",
                                                    "#.........",
                                                }));
}

TEST(RegionFill, AFillInsideAnEllipseOrARectangleStaysInside) {
  // The outlines are 8-connected, and the fill goes only through 4-neighbours.
  const PaperSize paper{60, 50};
  for (TShape shape : {TShape::Ellipse, TShape::Rectangle}) {
    for (const TDotPlace far : {TDotPlace{40, 30}, TDotPlace{55, 12}, TDotPlace{17, 49}, TDotPlace{33, 33}}) {
      TDotMatrix matrix{};
      const TDotPlace corner{5, 4};
      PutDots(matrix, paper, ShapePath(shape, corner, far, false), 1);
      const TDotMatrix outline = matrix;
      ASSERT_TRUE(FillRegion(matrix, paper, {(corner.Column + far.Column) / 2, (corner.Row + far.Row) / 2}, kSolidFill));
      const TDotRect box = RectBetween(corner, far);
      int inside = 0;
      for (int row = 0; row < paper.Height; ++row) {
        for (int column = 0; column < paper.Width; ++column) {
          // Dots the fill left alone, the outline among them, are skipped, so the box check
          // applies to changed dots alone.
          if (matrix[row][column] == outline[row][column]) continue;
          ++inside;
          ASSERT_TRUE(box.Contains({column, row})) << "the fill leaked to " << column << "," << row;
        }
      }
      // Without this count a fill that changed nothing would pass the leak check.
      EXPECT_GT(inside, 0);
    }
  }
}

TEST(RegionFill, WithTheEraserARaisedRegionIsHollowedOrTextured) {
  TDotMatrix solid = MatrixOf({"........", ".######.", ".######.", ".######.", ".######.", "........"});
  EXPECT_TRUE(FillRegion(solid, {8, 6}, {3, 2}, kSolidFill, 0));
  // The roles are swapped: raised dots form the region, and those touching a lowered dot are its
  // border and stay.
  EXPECT_EQ(RowsOf(solid, 8, 6), (DotRows{"........", ".######.", ".#....#.", ".#....#.", ".######.", "........"}))
      << "hollowed to its outline";
  // Horizontal lines lowered in a raised paper, short of its edge; a click
  // on a lowered dot erases nothing.
  const DotRows raised(10, std::string(10, '#'));
  TDotMatrix lines = MatrixOf(raised);
  EXPECT_TRUE(FillRegion(lines, {10, 10}, {9, 9}, 2, 0));
  DotRows expected = raised;
  expected[4] = expected[8] = "#........#";
  EXPECT_EQ(RowsOf(lines, 10, 10), expected);
  EXPECT_FALSE(FillRegion(lines, {10, 10}, {5, 4}, kSolidFill, 0));
  EXPECT_EQ(RowsOf(lines, 10, 10), expected);
}

TEST(RegionFill, ARaisedDotOrOneOffThePaperFillsNothing) {
  const DotRows picture = {"#...", "...."};
  TDotMatrix matrix = MatrixOf(picture);
  EXPECT_FALSE(FillRegion(matrix, {4, 2}, {0, 0}, kSolidFill));
  EXPECT_FALSE(FillRegion(matrix, {4, 2}, {4, 0}, kSolidFill));
  EXPECT_FALSE(FillRegion(matrix, {4, 2}, {1, -1}, kSolidFill));
  // Reads one column and one row more than the 4 x 2 paper, so a dot written just outside it would
  // show.
  EXPECT_EQ(RowsOf(matrix, 5, 3), (DotRows{"#....", ".....", "....."}));
}

}  // namespace
