/*
 * Finds groups by flood fill. A scan in reading order starts a group at each dot of the value that
 * has no label yet, and a stack spreads the group's number to its neighbours. Label is both the
 * result and the record of dots already visited.
 */
#include "document/dot_groups.h"

TDotGroups FindGroups(const TDotMatrix& matrix, int width, int height, std::uint8_t value) {
  TDotGroups groups;
  groups.Width = width;
  groups.Height = height;
  groups.Label.assign(static_cast<std::size_t>(width) * height, -1);
  const int reach = value != 0 ? 1 : 0;  // whether corners touch
  std::vector<int> todo;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      if ((matrix[row][column] != 0) != (value != 0) || groups.At(column, row) >= 0) continue;
      const int id = static_cast<int>(groups.Groups.size());
      TDotGroups::Group group{0, false, column, row};
      groups.Label[static_cast<std::size_t>(row) * width + column] = id;
      // A dot is stacked as one number, row * width + column: at width 40, 85 is row 2, column 5.
      todo.assign(1, row * width + column);
      while (!todo.empty()) {
        const int c = todo.back() % width, r = todo.back() / width;
        todo.pop_back();
        ++group.Dots;
        if (c == 0 || r == 0 || c == width - 1 || r == height - 1) group.AtEdge = true;
        for (int dr = -1; dr <= 1; ++dr)
          for (int dc = -1; dc <= 1; ++dc) {
            if ((dc != 0 && dr != 0 && !reach) || (dc == 0 && dr == 0)) continue;
            const int nc = c + dc, nr = r + dr;
            if (nc < 0 || nr < 0 || nc >= width || nr >= height) continue;
            int& label = groups.Label[static_cast<std::size_t>(nr) * width + nc];
            if (label >= 0 || (matrix[nr][nc] != 0) != (value != 0)) continue;
            // Labelled when pushed rather than when popped, so a dot with several neighbours in
            // the group is stacked and counted once.
            label = id;
            todo.push_back(nr * width + nc);
          }
      }
      // Added only after its fill is complete; no other group is added meanwhile, so its index
      // equals id.
      groups.Groups.push_back(group);
    }
  return groups;
}
