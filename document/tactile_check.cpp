/*
 * Measures a dot drawing against limits for touch and reports what breaks them, as a list of
 * findings or as a matrix of the dots concerned. CheckTactile and CheckSpots both split the
 * drawing into groups and pass them to VisitCloseDots, so with the same arguments they agree on
 * which features are too close. The list names a close pair once, while the matrix marks every dot
 * involved. FindingText turns one finding into a sentence and reads Count according to its kind.
 */
#include "document/tactile_check.h"

#include <algorithm>
#include <set>
#include <utility>

#include "document/dot_groups.h"
#include "document/paper_sizes.h"

int EmptyDotsNeeded(std::uint8_t sizeIndex) {
  if (sizeIndex >= kCustomSizeIndex) return 2;
  // Index 6 is paper 2 at distance 0 and needs one empty dot; index 7 is the same paper at
  // distance 1 and needs two.
  return sizeIndex % 3 == 0 ? 1 : 2;  // row = paper x 3 + distance; distance 0 is 2.5 mm
}

namespace {

// Calls visit(column, row, group, other) for every raised dot of a group
// of the paper with a raised dot of another group within reach dots of it
// across or down, and for every other group it has there, in reading order.
template <class Visit>
void VisitCloseDots(const TDotGroups& groups, int reach, Visit visit) {
  for (int row = 0; row < groups.Height; ++row)
    for (int column = 0; column < groups.Width; ++column) {
      const int id = groups.At(column, row);
      if (id < 0) continue;
      // The window is clipped to the paper and reaches equally far to all sides, so a close pair
      // is visited from both of its groups.
      for (int r = std::max(row - reach, 0); r <= std::min(row + reach, groups.Height - 1); ++r)
        for (int c = std::max(column - reach, 0); c <= std::min(column + reach, groups.Width - 1); ++c) {
          const int other = groups.At(c, r);
          if (other >= 0 && other != id) visit(column, row, id, other);
        }
    }
}

}  // namespace

std::vector<TCheckFinding> CheckTactile(const TDotMatrix& matrix, int width, int height, int emptyDotsNeeded,
                                        int textures) {
  std::vector<TCheckFinding> findings;
  const TDotGroups groups = FindGroups(matrix, width, height, 1);
  using Kind = TCheckFinding::Kind;
  for (const TDotGroups::Group& group : groups.Groups)
    if (group.Dots < kSmallestFeature) findings.push_back({Kind::Speck, group.FirstColumn + 1, group.FirstRow + 1, group.Dots});
  std::set<std::pair<int, int>> namedPairs;
  // The needed gap serves directly as the reach: with 2 needed, dots in columns 4 and 6 have one
  // empty dot between them and are caught, columns 4 and 7 pass.
  VisitCloseDots(groups, emptyDotsNeeded, [&](int column, int row, int id, int other) {
    // Smaller id first, so that the pair seen from either side is one key.
    if (namedPairs.insert({std::min(id, other), std::max(id, other)}).second)
      findings.push_back({Kind::TooClose, column + 1, row + 1, 0});
  });
  // In reading order of the places named (a stable sort keeps a speck before
  // a closeness at the same dot).
  std::stable_sort(findings.begin(), findings.end(), [](const TCheckFinding& p, const TCheckFinding& q) {
    return p.Row != q.Row ? p.Row < q.Row : p.Column < q.Column;
  });
  // Added after the sort, since their place 0, 0 would bring them to the front.
  if (textures > kMostTextures) findings.push_back({Kind::TooManyTextures, 0, 0, textures});
  std::int64_t raised = 0;
  for (const auto& group : groups.Groups) raised += group.Dots;
  const std::int64_t dots = static_cast<std::int64_t>(width) * height;
  // Exactly 30 % passes. The share is cut off, not rounded: 3456 of 10000 dots give 345, shown as
  // 34.5 %.
  if (dots > 0 && raised * 100 > dots * kMostRaisedPercent)
    findings.push_back({Kind::TooMuchRaised, 0, 0, static_cast<int>(raised * 1000 / dots)});
  return findings;
}

TDotMatrix CheckSpots(const TDotMatrix& matrix, int width, int height, int emptyDotsNeeded) {
  TDotMatrix spots{};
  const TDotGroups groups = FindGroups(matrix, width, height, 1);
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      const int id = groups.At(column, row);
      // A group's id is its index in Groups; a negative id is a dot in no group.
      if (id >= 0 && groups.Groups[id].Dots < kSmallestFeature) spots[row][column] = 1;
    }
  VisitCloseDots(groups, emptyDotsNeeded, [&](int column, int row, int, int) { spots[row][column] = 1; });
  return spots;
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
