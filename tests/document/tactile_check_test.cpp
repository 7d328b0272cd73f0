// The tactile check: exactly the planted places, on each dot distance.
#include <gtest/gtest.h>

#include "document/tactile_check.h"
#include "support/dot_pictures.h"

namespace {

using Kind = TCheckFinding::Kind;

// The paper is exactly as large as the picture. Its width comes from the first row, so a picture
// needs at least one.
std::vector<TCheckFinding> Check(const DotRows& rows, int emptyDots, int textures = 0) {
  return CheckTactile(MatrixOf(rows), static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), emptyDots,
                      textures);
}

struct Place {
  Kind What;
  int Column, Row, Count;
  bool operator==(const Place&) const = default;
  // GoogleTest finds this friend by argument lookup and prints a failed place as
  // kind@column,row#count instead of raw bytes.
  friend void PrintTo(const Place& p, std::ostream* os) {
    *os << static_cast<int>(p.What) << "@" << p.Column << "," << p.Row << "#" << p.Count;
  }
};

// Keeps the order of the findings, so the comparisons below also pin the order they are reported
// in.
std::vector<Place> Places(const std::vector<TCheckFinding>& findings) {
  std::vector<Place> places;
  for (const auto& f : findings) places.push_back({f.What, f.Column, f.Row, f.Count});
  return places;
}

// Rows 0, 3 and 6 need one empty dot, the others two, the custom row 9 included.
TEST(TactileCheck, EmptyDotsFollowTheDotDistanceOfThePaper) {
  const int expected[10] = {1, 2, 2, 1, 2, 2, 1, 2, 2, 2};
  for (int index = 0; index < 10; ++index) EXPECT_EQ(EmptyDotsNeeded(index), expected[index]) << index;
}

TEST(TactileCheck, NamesCloseFeaturesOncePerPairAtTheirFirstPlace) {
  // Bars one and two empty dots apart; a diagonal line (one feature, its
  // dots touching at corners) whose end comes diagonally near a bar.
  const DotRows rows = {
      "###.###..###....#......",
      ".................#.....",
      "..................#....",
      ".......................",
      "....................###",
  };
  EXPECT_EQ(Places(Check(rows, 1)), std::vector<Place>{});
  // Places count from 1: 3,1 is the first bar's right end, and 19,3 the diagonal's last dot, with
  // one empty dot diagonally before the lower bar.
  EXPECT_EQ(Places(Check(rows, 2)), (std::vector<Place>{{Kind::TooClose, 3, 1, 0}, {Kind::TooClose, 19, 3, 0}}));
  EXPECT_EQ(Places(Check(rows, 3)).size(), 3u);  // the second and the third bar too
}

TEST(TactileCheck, NamesSpecksAtTheirFirstDot) {
  const DotRows rows = {
      "#.....##",
      "......#.",
      "...#....",
      "....#...",
  };
  // Dots touching at a corner form one group, hence the count of 2; the three dots at the top
  // right are no speck.
  EXPECT_EQ(Places(Check(rows, 1)), (std::vector<Place>{{Kind::Speck, 1, 1, 1}, {Kind::Speck, 4, 3, 2}}));
}

TEST(TactileCheck, CountsTexturesAndTheRaisedShare) {
  DotRows rows(10, "..........");
  for (int r = 0; r < 3; ++r) rows[r] = "##########";
  EXPECT_EQ(Places(Check(rows, 1, 5)), std::vector<Place>{});  // exactly 30 %
  rows[3][0] = '#';
  // 31 of 100 dots give a count of 310, in tenths of a percent. Findings about the whole paper
  // have place 0,0.
  EXPECT_EQ(Places(Check(rows, 1, 6)),
            (std::vector<Place>{{Kind::TooManyTextures, 0, 0, 6}, {Kind::TooMuchRaised, 0, 0, 310}}));
  EXPECT_EQ(FindingText(Check(rows, 1, 6)[1]), "Check: 31.0 % of the dots raised, more than 30 % (swell paper curls).");
  EXPECT_EQ(FindingText({Kind::Speck, 4, 3, 2}), "Check: a group of 2 dots at column 4, row 3, too small to feel.");
}

}  // namespace

namespace {

// Only dots within two steps of another group are marked, diagonal steps included: in the second
// bar column 4 (from 0) is two from column 2, while 5 and 6 lie further off.
TEST(TactileCheck, SpotsAreTheSpecksAndBothSidesOfAGap) {
  const DotRows rows = {
      "###.###.....###",
      "...............",
      "#..........###.",
  };
  // The speck at the left is two dots from all of the first bar.
  EXPECT_EQ(RowsOf(CheckSpots(MatrixOf(rows), 15, 3, 2), 15, 3), (DotRows{
                                                                   "###.#.......###",
                                                                   "...............",
                                                                   "#..........###.",
                                                               }));
}

}  // namespace
