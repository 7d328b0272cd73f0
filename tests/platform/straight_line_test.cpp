#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "platform/straight_line.h"

namespace {

using Dots = std::vector<std::pair<int, int>>;

Dots Line(int c0, int r0, int c1, int r1) {
  Dots dots;
  ForEachLinePoint(c0, r0, c1, r1, [&](int c, int r) { dots.emplace_back(c, r); });
  return dots;
}

TEST(StraightLine, KnownLines) {
  struct Case {
    int C0, R0, C1, R1;
    Dots Want;
  };
  const Case cases[] = {
      {3, 4, 3, 4, {{3, 4}}},
      {0, 0, 4, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {2, 3, 2, 0, {{2, 3}, {2, 2}, {2, 1}, {2, 0}}},
      {0, 0, -3, 3, {{0, 0}, {-1, 1}, {-2, 2}, {-3, 3}}},
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Line(c.C0, c.R0, c.C1, c.R1), c.Want) << c.C0 << "," << c.R0 << " to " << c.C1 << "," << c.R1;
  }
}

// Every line, in every direction and also across negative places (a stroke
// may come onto the paper from outside it): it starts and ends at its ends, steps
// to a neighbour each time, visits no dot twice, and stays within half a dot
// of the true line along its shorter side.
TEST(StraightLine, ContinuousThinAndTrue) {
  for (int c1 = -9; c1 <= 9; ++c1) {
    for (int r1 = -9; r1 <= 9; ++r1) {
      const int c0 = 1, r0 = -2;
      const Dots dots = Line(c0, r0, c1, r1);
      SCOPED_TRACE(testing::Message() << "to " << c1 << "," << r1);
      ASSERT_FALSE(dots.empty());
      EXPECT_EQ(dots.front(), (std::pair{c0, r0}));
      EXPECT_EQ(dots.back(), (std::pair{c1, r1}));
      const int dc = c1 - c0, dr = r1 - r0;
      EXPECT_EQ(dots.size(), static_cast<std::size_t>(std::max(std::abs(dc), std::abs(dr)) + 1));
      const std::set<std::pair<int, int>> distinct(dots.begin(), dots.end());
      EXPECT_EQ(distinct.size(), dots.size());
      for (std::size_t i = 1; i < dots.size(); ++i) {
        EXPECT_LE(std::abs(dots[i].first - dots[i - 1].first), 1);
        EXPECT_LE(std::abs(dots[i].second - dots[i - 1].second), 1);
      }
      for (const auto& [c, r] : dots) {
        // Off the line by (c - c0) dr - (r - r0) dc over the longer side's length.
        const int off = std::abs((c - c0) * dr - (r - r0) * dc);
        EXPECT_LE(2 * off, std::max(std::abs(dc), std::abs(dr))) << c << "," << r;
      }
    }
  }
}

}  // namespace
