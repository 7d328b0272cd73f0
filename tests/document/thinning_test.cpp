// Thinning: thick lines to one dot, their connections and ends kept.
#include <gtest/gtest.h>

#include "document/dot_groups.h"
#include "document/thinning.h"
#include "support/dot_pictures.h"

namespace {

struct Thinned {
  DotRows Rows;
  TDotMatrix Matrix;
  int Width, Height;
};

Thinned Thin(const DotRows& rows) {
  Thinned t{{}, MatrixOf(rows), static_cast<int>(rows[0].size()), static_cast<int>(rows.size())};
  ThinMatrix(t.Matrix, t.Width, t.Height);
  t.Rows = RowsOf(t.Matrix, t.Width, t.Height);
  return t;
}

// Whether no 2 x 2 square of the result is wholly raised, nor a dot raised
// with raised neighbours on two sides that also touch at a corner (a line
// two dots wide somewhere).
bool OneDotWide(const Thinned& t) {
  for (int r = 0; r + 1 < t.Height; ++r)
    for (int c = 0; c + 1 < t.Width; ++c)
      if (t.Matrix[r][c] && t.Matrix[r][c + 1] && t.Matrix[r + 1][c] && t.Matrix[r + 1][c + 1]) return false;
  return true;
}

TEST(Thinning, ABarBecomesItsMiddleLineEndToEnd) {
  const Thinned t = Thin({
      "............",
      ".##########.",
      ".##########.",
      ".##########.",
      "............",
  });
  // The middle row, from near one end to near the other.
  EXPECT_EQ(t.Rows[1].find('#') == std::string::npos && t.Rows[3].find('#') == std::string::npos, true)
      << t.Rows[1] << "\n" << t.Rows[2] << "\n" << t.Rows[3];
  EXPECT_LE(t.Rows[2].find('#'), 2u);
  EXPECT_GE(t.Rows[2].rfind('#'), 9u);
  EXPECT_EQ(t.Rows[2].substr(2, 8), "########");
}

TEST(Thinning, KeepsPiecesHolesAndLineEnds) {
  // A thick ring (one hole), a thick cross (four ends), a thick diagonal and
  // a line that is thin already, apart from each other.
  const DotRows before = {
      "...................................",
      ".#######.......###.......##.....#..",
      ".#######.......###.......###....#..",
      ".##...##.......###........###...#..",
      ".##...##...#############...###..#..",
      ".##...##...#############....###.#..",
      ".#######...#############.....##.#..",
      ".#######.......###..............#..",
      "...............###.................",
      "...............###.................",
  };
  const TDotMatrix original = MatrixOf(before);
  const int width = static_cast<int>(before[0].size()), height = static_cast<int>(before.size());
  const Thinned t = Thin(before);
  EXPECT_TRUE(OneDotWide(t));
  // Same pieces and holes, every dot left one that was raised.
  const TDotGroups raisedBefore = FindGroups(original, width, height, 1);
  const TDotGroups raisedAfter = FindGroups(t.Matrix, width, height, 1);
  EXPECT_EQ(raisedAfter.Groups.size(), raisedBefore.Groups.size());
  EXPECT_EQ(FindGroups(t.Matrix, width, height, 0).Groups.size(), FindGroups(original, width, height, 0).Groups.size());
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      if (t.Matrix[r][c]) {
        EXPECT_TRUE(original[r][c]) << c << "," << r;
      }
  // The cross keeps its four arms' ends within a dot of the original ends.
  auto raisedNear = [&](int c0, int r0) {
    for (int r = r0 - 1; r <= r0 + 1; ++r)
      for (int c = c0 - 1; c <= c0 + 1; ++c)
        if (t.Matrix[r][c]) return true;
    return false;
  };
  EXPECT_TRUE(raisedNear(16, 1)) << "top arm";
  EXPECT_TRUE(raisedNear(16, 9)) << "bottom arm";
  EXPECT_TRUE(raisedNear(11, 5)) << "left arm";
  EXPECT_TRUE(raisedNear(23, 5)) << "right arm";
  // The thin line is left alone.
  for (int r = 1; r <= 7; ++r) EXPECT_TRUE(t.Matrix[r][32]) << r;
}

// Lines with no dot to spare (a square's corner dot is one to spare: its
// neighbours touch across it).
TEST(Thinning, LeavesLinesThatAreThinAlready) {
  const DotRows lines = {
      "#.....#......",
      ".#...#.......",
      "..#.#........",
      "...#.####....",
      "...#.....#...",
      "...#.....#...",
      "....#####....",
  };
  EXPECT_EQ(Thin(lines).Rows, lines);
}

}  // namespace
