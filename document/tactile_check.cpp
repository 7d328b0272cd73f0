#include "document/tactile_check.h"

#include <set>
#include <utility>

#include "document/dot_groups.h"
#include "document/paper_sizes.h"

int EmptyDotsNeeded(std::uint8_t sizeIndex) {
  if (sizeIndex >= kCustomSizeIndex) return 2;
  return sizeIndex % 3 == 0 ? 1 : 2;  // row = paper x 3 + distance; distance 0 is 2.5 mm
}

std::vector<TCheckFinding> CheckTactile(const TDotMatrix& matrix, int width, int height, int emptyDotsNeeded,
                                        int textures) {
  std::vector<TCheckFinding> findings;
  const TDotGroups groups = FindGroups(matrix, width, height, 1);
  using Kind = TCheckFinding::Kind;
  // Specks and closeness, in reading order of the dots they are named at.
  std::set<std::pair<int, int>> namedPairs;
  const int reach = emptyDotsNeeded;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      const int id = groups.At(column, row);
      if (id < 0) continue;
      const TDotGroups::Group& group = groups.Groups[id];
      if (group.FirstColumn == column && group.FirstRow == row && group.Dots < kSmallestFeature)
        findings.push_back({Kind::Speck, column + 1, row + 1, group.Dots});
      for (int r = row - reach; r <= row + reach; ++r)
        for (int c = column - reach; c <= column + reach; ++c) {
          if (c < 0 || r < 0 || c >= width || r >= height) continue;
          const int other = groups.At(c, r);
          if (other < 0 || other == id) continue;
          if (!namedPairs.insert({std::min(id, other), std::max(id, other)}).second) continue;
          findings.push_back({Kind::TooClose, column + 1, row + 1, 0});
        }
    }
  if (textures > kMostTextures) findings.push_back({Kind::TooManyTextures, 0, 0, textures});
  std::int64_t raised = 0;
  for (const auto& group : groups.Groups) raised += group.Dots;
  const std::int64_t dots = static_cast<std::int64_t>(width) * height;
  if (dots > 0 && raised * 100 > dots * kMostRaisedPercent)
    findings.push_back({Kind::TooMuchRaised, 0, 0, static_cast<int>(raised * 1000 / dots)});
  return findings;
}

std::string FindingText(const TCheckFinding& finding) {
  const std::string place = "column " + std::to_string(finding.Column) + ", row " + std::to_string(finding.Row);
  switch (finding.What) {
    case TCheckFinding::Kind::TooClose:
      return "Check: two raised features closer than 3.2 mm at " + place + ".";
    case TCheckFinding::Kind::Speck:
      return "Check: a group of " + std::to_string(finding.Count) + (finding.Count == 1 ? " dot" : " dots") +
             " at " + place + ", too small to feel.";
    case TCheckFinding::Kind::TooManyTextures:
      return "Check: " + std::to_string(finding.Count) + " textures, more than the " +
             std::to_string(kMostTextures) + " fingers tell apart.";
    case TCheckFinding::Kind::TooMuchRaised:
      return "Check: " + std::to_string(finding.Count / 10) + "." + std::to_string(finding.Count % 10) +
             " % of the dots raised, more than " +
             std::to_string(kMostRaisedPercent) + " % (swell paper curls).";
  }
  return {};
}
