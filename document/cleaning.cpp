/*
 * Works in two passes: FindGroups labels the dots of one value, then Replace flips those whose
 * group is too small.
 */
#include "document/cleaning.h"

#include "document/dot_groups.h"

namespace {

// Sets every dot of the groups that `drop` picks to `value`.
template <class Drop>
void Replace(TDotMatrix& matrix, const TDotGroups& groups, std::uint8_t value, Drop drop) {
  for (int row = 0; row < groups.Height; ++row)
    for (int column = 0; column < groups.Width; ++column) {
      const int id = groups.At(column, row);
      // Dots of the other value have id -1 and no group to look up.
      if (id >= 0 && drop(groups.Groups[id])) matrix[row][column] = value;
    }
}

}  // namespace

void CleanMatrix(TDotMatrix& matrix, int width, int height, int minDots) {
  if (minDots <= 1) return;
  Replace(matrix, FindGroups(matrix, width, height, 1), 0,
          [minDots](const TDotGroups::Group& g) { return g.Dots < minDots; });
  // Groups are found afresh because the first pass changed the matrix. With minDots 4, an enclosed
  // hole of three dots is filled and one of four stays.
  Replace(matrix, FindGroups(matrix, width, height, 0), 1,
          [minDots](const TDotGroups::Group& g) { return g.Dots < minDots && !g.AtEdge; });
}
