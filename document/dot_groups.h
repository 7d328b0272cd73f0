// Groups of touching dots of one value on the paper. Raised dots touch
// across corners too (8-connected): a diagonal line of single dots is one
// line to the fingers, as it is to an outline or a thinned drawing. Lowered
// dots touch only along sides (4-connected), the usual partner of
// 8-connected raised groups: a raised ring closed across its corners then
// encloses its hole.
#pragma once

#include <cstdint>
#include <vector>

#include "document/dot_matrix.h"

struct TDotGroups {
  int Width = 0, Height = 0;
  // Group of dot (column, row) at [row * Width + column]; -1 for a dot of
  // the other value.
  std::vector<int> Label;
  // Per group: its dots, whether it touches the paper's edge, and its first
  // dot in reading order (top row first, then left to right).
  struct Group {
    int Dots = 0;
    bool AtEdge = false;
    int FirstColumn = 0, FirstRow = 0;
  };
  std::vector<Group> Groups;

  int At(int column, int row) const { return Label[static_cast<std::size_t>(row) * Width + column]; }
};

// The groups of the raised dots (value 1) or of the lowered ones (value 0)
// of the paper's width x height dots, numbered in reading order of their
// first dots.
TDotGroups FindGroups(const TDotMatrix& matrix, int width, int height, std::uint8_t value);
