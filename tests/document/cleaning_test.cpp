// Cleaning: specks lowered, pinholes raised, everything else kept.
#include <gtest/gtest.h>

#include "document/cleaning.h"
#include "support/dot_pictures.h"

namespace {

DotRows Cleaned(const DotRows& rows, int minDots) {
  TDotMatrix matrix = MatrixOf(rows);
  CleanMatrix(matrix, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), minDots);
  return RowsOf(matrix, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
}

TEST(Cleaning, LowersSpecksAndFillsPinholesUnderTheSize) {
  const DotRows before = {
      "#.........##....",  // a lone dot; a pair
      "...........#....",  // the pair is three with this one (corner)
      "..#####.........",
      "..#.#.#.....#...",  // two one-dot holes in the block; a lone dot
      "..#####......#..",  // its diagonal neighbour makes it a pair
      "..#...#.........",  // a three-dot hole
      "..#####.........",
  };
  const DotRows after = {
      "..........##....",
      "...........#....",
      "..#####.........",
      "..#####.........",
      "..#####.........",
      "..#...#.........",
      "..#####.........",
  };
  EXPECT_EQ(Cleaned(before, 3), after);
  EXPECT_EQ(Cleaned(before, 1), before);
}

TEST(Cleaning, LeavesHolesOpenToThePapersEdgeAndHolesTouchingAtCorners) {
  const DotRows before = {
      "#.#....",  // a one-dot gap at the edge is no hole
      "###.###",
      "....#.#",  // this hole's corner touches the outside: still a hole
      "....##.",
  };
  const DotRows after = {
      "#.#....",
      "###.###",
      "....###",
      "....##.",
  };
  EXPECT_EQ(Cleaned(before, 2), after);
}

TEST(Cleaning, ASpeckInsideASmallHoleDoesNotKeepItOpen) {
  const DotRows before = {
      "#####",
      "#...#",
      "#.#.#",
      "#...#",
      "#####",
  };
  const DotRows after(5, "#####");
  EXPECT_EQ(Cleaned(before, 10), after);
}

}  // namespace
