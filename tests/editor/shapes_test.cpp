/*
 * Checks the dot paths that lines, rectangles and ellipses turn into, before and after a line
 * style thins them or a constraint moves their end point. A path is an ordered list of dots, so
 * some tests compare the list itself, while others put it on an empty matrix and compare the
 * picture, where order and doubled dots no longer show. Ellipses are checked by properties instead
 * of stored pictures: a helper walks the dots of one box and measures each against a numerically
 * sampled curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include "editor/shapes.h"
#include "support/dot_pictures.h"

namespace {

DotRows Drawn(const TDotPath& path, PaperSize paper) {
  TDotMatrix matrix{};
  PutDots(matrix, paper, path, 1);
  return RowsOf(matrix, paper);
}

// Picture serves twice: it is the expected result, and its size gives the paper to draw on.
struct TPathCase {
  const char* Name;
  TDotPlace From, To;
  DotRows Picture;
};

TEST(Shapes, LinesAreTheStrokesLineDotForDot) {
  const TPathCase cases[] = {
      {"shallow", {0, 0}, {5, 2}, {"##....", "..##..", "....##"}},
      {"shallow backwards", {5, 2}, {0, 0}, {"##....", "..##..", "....##"}},
      {"steep", {1, 0}, {0, 4}, {".#", ".#", "#.", "#.", "#."}},
      {"diagonal", {0, 3}, {3, 0}, {"...#", "..#.", ".#..", "#..."}},
      {"one dot", {1, 1}, {1, 1}, {"...", ".#.", "..."}},
  };
  for (const TPathCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TDotPath path = LinePath(c.From, c.To);
    // The two shallow cases share one picture although their paths run in opposite directions;
    // only the front and back checks below tell them apart.
    EXPECT_EQ(Drawn(path, PaperOf(c.Picture)), c.Picture);
    EXPECT_EQ(path.front(), c.From);
    EXPECT_EQ(path.back(), c.To);
  }
}

TEST(Shapes, RectanglesAreTheirFourSidesStartingAtTheFirstCorner) {
  const TDotPath fromTopLeft = RectanglePath({1, 1}, {4, 3});
  // The horizontal side comes first, and the corner is not repeated at the end: a 4 x 3 box has 2
  // * (4 + 3) - 4 = 10 dots, the last one, {1, 2}, next to the first.
  const TDotPath expected = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {3, 3}, {2, 3}, {1, 3}, {1, 2}};
  EXPECT_EQ(fromTopLeft, expected);
  const TDotPath fromBottomRight = RectanglePath({4, 3}, {1, 1});
  const TDotPath expectedBack = {{4, 3}, {3, 3}, {2, 3}, {1, 3}, {1, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}};
  EXPECT_EQ(fromBottomRight, expectedBack);

  const TPathCase flat[] = {
      {"one dot high", {3, 1}, {0, 1}, {"....", "####", "...."}},
      {"one dot wide", {1, 0}, {1, 2}, {".#.", ".#.", ".#."}},
      {"one dot", {0, 0}, {0, 0}, {"#."}},
  };
  for (const TPathCase& c : flat) {
    SCOPED_TRACE(c.Name);
    const TDotPath path = RectanglePath(c.From, c.To);
    EXPECT_EQ(Drawn(path, PaperOf(c.Picture)), c.Picture);
    // A box one dot high or wide folds opposite sides onto each other. The picture would look
    // right even if the path came back over its own dots, so the set looks for repeats.
    std::set<std::pair<int, int>> seen;
    for (const TDotPlace& dot : path) EXPECT_TRUE(seen.insert({dot.Column, dot.Row}).second) << "doubled dot";
  }
}

TEST(Shapes, StylesAreCountedAlongThePathFromItsFirstDot) {
  // Twelve dots round a 5 x 3 rectangle from its top-left corner: dashes take
  // places 0-2, 5-7 and 10-11, so the pattern turns the corners.
  EXPECT_EQ(Drawn(StyledPath(RectanglePath({0, 0}, {4, 2}), TLineStyle::Dashed), {5, 3}),
            (DotRows{"###..", "#...#", "#..##"}));
  // Counting starts at the right end here: places 0, 2, 4 and 6 are columns 6, 4, 2 and 0.
  EXPECT_EQ(Drawn(StyledPath(LinePath({6, 0}, {0, 0}), TLineStyle::Dotted), {7, 1}), (DotRows{"#.#.#.#"}));
  EXPECT_EQ(Drawn(StyledPath(LinePath({0, 0}, {7, 0}), TLineStyle::Dashed), {8, 1}), (DotRows{"###..###"}));
  EXPECT_EQ(StyledPath(LinePath({0, 0}, {9, 0}), TLineStyle::Solid).size(), 10u);
}

TEST(Shapes, ShiftGivesTheNearestStraightLineAndASquare) {
  // Both results keep the longer of the two extents and the direction of the drag. From {5, 5} to
  // {-2, 10} the extents are 7 and 5, so the square ends 7 left and 7 down, at {-2, 12}.
  struct TCase {
    TDotPlace From, To, Line, Square;
  } cases[] = {
      {{5, 5}, {15, 8}, {15, 5}, {15, 15}},   // 17 degrees: horizontal
      {{5, 5}, {8, 15}, {5, 15}, {15, 15}},   // 73 degrees: vertical
      {{5, 5}, {15, 11}, {15, 15}, {15, 15}}, // 31 degrees: diagonal
      {{5, 5}, {-2, 10}, {-2, 12}, {-2, 12}}, // down and left
      {{5, 5}, {1, 4}, {1, 5}, {1, 1}},       // up and left
      {{5, 5}, {5, 5}, {5, 5}, {5, 5}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << c.To.Column << "," << c.To.Row);
    EXPECT_EQ(ConstrainLine(c.From, c.To), c.Line);
    EXPECT_EQ(ConstrainSquare(c.From, c.To), c.Square);
  }
  EXPECT_EQ(ShapePath(TShape::Line, {5, 5}, {15, 8}, true), LinePath({5, 5}, {15, 5}));
  EXPECT_EQ(ShapePath(TShape::Rectangle, {5, 5}, {8, 15}, true), RectanglePath({5, 5}, {15, 15}));
  EXPECT_EQ(ShapePath(TShape::Ellipse, {5, 5}, {8, 15}, false), EllipsePath({5, 5}, {8, 15}));
}

TEST(Shapes, ADotOffThePaperIsLeftOutAndTheEraserLowers) {
  TDotMatrix matrix = MatrixOf({"####", "####"});
  // The path covers columns -2 to 7, but only 0 to 3 are on the paper. The others must be skipped,
  // since a negative column would index outside the row.
  PutDots(matrix, {4, 2}, LinePath({-2, 1}, {7, 1}), 0);
  EXPECT_EQ(RowsOf(matrix, 5, 3), (DotRows{"####.", ".....", "....."}));
}

// The distance from a dot to the ellipse through the middles of the sides of
// its box, found by sampling the curve and refining the nearest sample.
double DistanceToEllipse(double x, double y, double centreX, double centreY, double a, double b) {
  // Comparing squared distances picks the same nearest point as comparing distances, so one square
  // root at the end is enough.
  const auto squared = [&](double t) {
    const double dx = centreX + a * std::cos(t) - x, dy = centreY + b * std::sin(t) - y;
    return dx * dx + dy * dy;
  };
  constexpr int kSamples = 1024;
  constexpr double kStep = 2 * std::numbers::pi / kSamples;
  int best = 0;
  for (int i = 1; i < kSamples; ++i) {
    if (squared(i * kStep) < squared(best * kStep)) best = i;
  }
  // The nearest point is sought between the neighbours of the best sample. When best is 0, low is
  // negative, which does no harm because sine and cosine are periodic.
  double low = (best - 1) * kStep, high = (best + 1) * kStep;
  // Each round keeps two thirds of the interval, dropping the outer third beyond the worse probe;
  // 60 rounds shrink it by a factor of about 3e-11.
  for (int i = 0; i < 60; ++i) {
    const double m1 = low + (high - low) / 3, m2 = high - (high - low) / 3;
    (squared(m1) < squared(m2) ? high : low) = squared(m1) < squared(m2) ? m2 : m1;
  }
  return std::sqrt(squared((low + high) / 2));
}

// What an ellipse must be, whatever its box: every dot in the box and each
// side of the box touched, the same under both mirrors of the box, no dot
// twice, all dots 8-connected, none more than half a dot off the true curve.
void ExpectAGoodEllipse(TDotPlace corner, TDotPlace opposite) {
  SCOPED_TRACE(testing::Message() << "box " << corner.Column << "," << corner.Row << " to " << opposite.Column
                                  << "," << opposite.Row);
  const TDotRect box = RectBetween(corner, opposite);
  // Right and bottom are the last columns and rows inside the box, hence the - 1.
  const int left = box.Column, top = box.Row, right = left + box.Width - 1, bottom = top + box.Height - 1;
  const TDotPath path = EllipsePath(corner, opposite);
  std::set<std::pair<int, int>> dots;
  for (const TDotPlace& dot : path) {
    ASSERT_TRUE(dots.insert({dot.Column, dot.Row}).second) << "doubled " << dot.Column << "," << dot.Row;
    ASSERT_TRUE(box.Contains(dot));
  }
  bool sides[4] = {};
  for (const auto& [column, row] : dots) {
    sides[0] |= column == left, sides[1] |= column == right, sides[2] |= row == top, sides[3] |= row == bottom;
    // Mirrored columns add up to left + right: in a box from 0 to 8, column 1 pairs with column 7.
    ASSERT_TRUE(dots.count({left + right - column, row})) << "not mirrored left-right: " << column << "," << row;
    ASSERT_TRUE(dots.count({column, top + bottom - row})) << "not mirrored top-bottom: " << column << "," << row;
    // Dividing by 2.0 keeps the half: columns 0 to 3 have their centre at 1.5, between two dots.
    const double distance =
        DistanceToEllipse(column, row, (left + right) / 2.0, (top + bottom) / 2.0, (right - left) / 2.0,
                          (bottom - top) / 2.0);
    ASSERT_LE(distance, 0.5 + 1e-9) << "dot " << column << "," << row << " off the curve";
  }
  EXPECT_TRUE(sides[0] && sides[1] && sides[2] && sides[3]) << "the ellipse does not reach every side of its box";
  // 8-connected: a walk from the first dot reaches them all.
  std::set<std::pair<int, int>> reached{{path[0].Column, path[0].Row}};
  std::vector<std::pair<int, int>> todo{{path[0].Column, path[0].Row}};
  while (!todo.empty()) {
    const auto [column, row] = todo.back();
    todo.pop_back();
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        // A dot is queued only when its insertion is new, so the walk ends; reached stays a subset
        // of dots, which makes comparing sizes sufficient.
        if (dots.count({column + dc, row + dr}) && reached.insert({column + dc, row + dr}).second) {
          todo.push_back({column + dc, row + dr});
        }
      }
    }
  }
  EXPECT_EQ(reached.size(), dots.size()) << "not 8-connected";
}

TEST(Shapes, EllipsesOfEverySmallBoxAreSymmetricThinConnectedAndOnTheCurve) {
  for (int width = 1; width <= 34; ++width) {
    for (int height = 1; height <= 34; ++height) {
      ExpectAGoodEllipse({3, 2}, {3 + width - 1, 2 + height - 1});
      if (HasFatalFailure()) return;
    }
  }
}

TEST(Shapes, LongFlatAndLargeEllipsesAndCircles) {
  const std::pair<TDotPlace, TDotPlace> boxes[] = {
      {{0, 0}, {174, 269}},  // the largest paper
      {{0, 0}, {174, 2}},    {{0, 0}, {2, 269}},  {{0, 0}, {174, 1}}, {{0, 0}, {1, 269}},
      {{50, 7}, {0, 90}},    // dragged up and to the left
  };
  for (const auto& [corner, opposite] : boxes) ExpectAGoodEllipse(corner, opposite);
  for (int side : {1, 2, 3, 8, 25, 101, 170}) {
    // The drag is only about half as wide as high, so the constraint has to widen it: for side 8,
    // {6, 9} becomes {9, 9}.
    const TDotPath circle = ShapePath(TShape::Ellipse, {2, 2}, {2 + side / 2, 2 + side - 1}, true);
    ExpectAGoodEllipse({2, 2}, {2 + side - 1, 2 + side - 1});
    EXPECT_EQ(circle, EllipsePath({2, 2}, {2 + side - 1, 2 + side - 1}));
  }
}

TEST(Shapes, AnEllipseStartsAtTheTopAndItsDashesAreCountedFromThere) {
  const TDotPath path = EllipsePath({0, 0}, {8, 4});
  EXPECT_EQ(path.front(), (TDotPlace{4, 0}));
  EXPECT_EQ(Drawn(path, {9, 5}), (DotRows{"..#####..", ".#.....#.", "#.......#", ".#.....#.", "..#####.."}));
  // Neighbouring list entries must touch, which is stricter than the set being connected; dashes
  // rely on this order.
  for (std::size_t i = 1; i < path.size(); ++i) {
    EXPECT_LE(std::abs(path[i].Column - path[i - 1].Column), 1) << "step " << i;
    EXPECT_LE(std::abs(path[i].Row - path[i - 1].Row), 1) << "step " << i;
  }
  // The path has 16 dots, so column 2, two places before the start at column 4, is place 14 and
  // stays raised.
  EXPECT_EQ(Drawn(StyledPath(path, TLineStyle::Dotted), {9, 5}).front(), "..#.#.#..");
}

}  // namespace
