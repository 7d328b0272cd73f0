// The texture table: patterns that repeat, differ, stay readable and pass
// the tactile rules they are made for.
#include <gtest/gtest.h>

#include <vector>

#include "document/textures.h"

namespace {

constexpr int kSide = 36;  // a common multiple of every period

using Area = std::vector<std::vector<bool>>;

Area Fill(int texture) {
  Area area(kSide, std::vector<bool>(kSide));
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c) area[r][c] = TextureRaised(texture, c, r);
  return area;
}

// The 8-connected element of a raised dot, as coordinates.
std::vector<std::pair<int, int>> Element(const Area& area, int column, int row, Area& seen) {
  std::vector<std::pair<int, int>> dots{{column, row}}, todo{{column, row}};
  seen[row][column] = true;
  while (!todo.empty()) {
    auto [c, r] = todo.back();
    todo.pop_back();
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        const int nc = c + dc, nr = r + dr;
        if (nc < 0 || nr < 0 || nc >= kSide || nr >= kSide || !area[nr][nc] || seen[nr][nc]) continue;
        seen[nr][nc] = true;
        dots.push_back({nc, nr});
        todo.push_back({nc, nr});
      }
  }
  return dots;
}

TEST(Textures, RepeatWithTheirPeriodFromThePapersCorner) {
  for (int t = 0; t < kTextureCount; ++t) {
    const int p = kTextures[t].Period;
    EXPECT_TRUE(TextureRaised(t, 0, 0)) << kTextures[t].Name << " starts at the paper's corner";
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) {
        EXPECT_EQ(TextureRaised(t, c, r), TextureRaised(t, c + p, r)) << t << " " << c << "," << r;
        EXPECT_EQ(TextureRaised(t, c, r), TextureRaised(t, c, r + p)) << t << " " << c << "," << r;
      }
  }
}

TEST(Textures, DifferFromEachOtherAndThinOutDownTheTable) {
  int previous = kSide * kSide;
  for (int t = 0; t < kTextureCount; ++t) {
    const Area area = Fill(t);
    int raised = 0;
    for (const auto& row : area)
      for (bool dot : row) raised += dot;
    EXPECT_LE(raised, previous) << kTextures[t].Name << " is denser than the texture before it";
    EXPECT_LE(raised * 100, kSide * kSide * 30) << kTextures[t].Name << " would swell the paper";
    previous = raised;
    for (int u = 0; u < t; ++u) EXPECT_NE(area, Fill(u)) << t << " and " << u << " are the same pattern";
  }
}

TEST(Textures, ElementsHaveThreeDotsAndTwoEmptyDotsBetweenThem) {
  for (int t = 0; t < kTextureCount; ++t) {
    const Area area = Fill(t);
    Area seen(kSide, std::vector<bool>(kSide));
    std::vector<int> owner(kSide * kSide, -1);
    int elements = 0;
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) {
        if (!area[r][c] || seen[r][c]) continue;
        const auto dots = Element(area, c, r, seen);
        const bool cut = [&] {  // an element the test's square cuts off
          for (auto [dc, dr] : dots)
            if (dc == 0 || dr == 0 || dc == kSide - 1 || dr == kSide - 1) return true;
          return false;
        }();
        if (!cut) {
          EXPECT_GE(dots.size(), 3u) << kTextures[t].Name << " at " << c << "," << r;
        }
        for (auto [dc, dr] : dots) owner[dr * kSide + dc] = elements;
        ++elements;
      }
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c)
        for (int dr = -2; dr <= 2 && owner[r * kSide + c] >= 0; ++dr)
          for (int dc = -2; dc <= 2; ++dc) {
            const int nc = c + dc, nr = r + dr;
            if (nc < 0 || nr < 0 || nc >= kSide || nr >= kSide || owner[nr * kSide + nc] < 0) continue;
            EXPECT_EQ(owner[nr * kSide + nc], owner[r * kSide + c])
                << kTextures[t].Name << ": " << c << "," << r << " and " << nc << "," << nr;
          }
  }
}

TEST(Textures, OutsideTheTableOrThePaperNothingIsRaised) {
  for (int t : {-1, kTextureCount}) EXPECT_FALSE(TextureRaised(t, 0, 0));
  EXPECT_FALSE(TextureRaised(0, -4, 0));
  EXPECT_FALSE(TextureRaised(0, 0, -4));
}

}  // namespace
