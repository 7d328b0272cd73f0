// The texture table: patterns that repeat, differ, stay readable and pass
// the tactile rules they are made for.
#include <gtest/gtest.h>

#include <vector>

#include "document/dot_groups.h"
#include "document/tactile_check.h"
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

// A filled area passes the tactile check on the finest dot distance: no
// two elements too close, no speck but the elements the area's edge cuts.
TEST(Textures, FillAnAreaThatPassesTheTactileCheck) {
  for (int t = 0; t < kTextureCount; ++t) {
    TDotMatrix matrix{};
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) matrix[r][c] = TextureRaised(t, c, r) ? 1 : 0;
    const TDotGroups groups = FindGroups(matrix, kSide, kSide, 1);
    for (const TCheckFinding& finding : CheckTactile(matrix, kSide, kSide, 2, 1)) {
      const int id = groups.At(finding.Column - 1, finding.Row - 1);
      const bool cutSpeck = finding.What == TCheckFinding::Kind::Speck && groups.Groups[id].AtEdge;
      EXPECT_TRUE(cutSpeck) << kTextures[t].Name << ": " << FindingText(finding);
    }
  }
}

TEST(Textures, OutsideTheTableOrThePaperNothingIsRaised) {
  for (int t : {-1, kTextureCount}) EXPECT_FALSE(TextureRaised(t, 0, 0));
  EXPECT_FALSE(TextureRaised(0, -4, 0));
  EXPECT_FALSE(TextureRaised(0, 0, -4));
}

}  // namespace
