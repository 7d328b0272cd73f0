#include "document/thinning.h"

#include <array>
#include <vector>

namespace {

// The eight neighbours counterclockwise from the east: east, north-east,
// north, north-west, west, south-west, south, south-east.
constexpr std::array<int, 8> kDc = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr std::array<int, 8> kDr = {0, -1, -1, -1, 0, 1, 1, 1};

struct Paper {
  TDotMatrix& matrix;
  int width, height;
  bool Raised(int c, int r) const { return c >= 0 && r >= 0 && c < width && r < height && matrix[r][c] != 0; }
};

// Whether lowering the dot keeps the drawing's shape: the connectivity
// number of its neighbourhood for groups touching across corners (the
// number of raised pieces around it, counted from the lowered side) is 1.
// It is 0 for an inner dot, which has no lowered side neighbour, and more
// than 1 where the dot joins pieces.
bool Removable(const Paper& paper, int c, int r) {
  std::array<int, 9> lowered{};
  int raised = 0;
  for (int k = 0; k < 8; ++k) {
    const bool on = paper.Raised(c + kDc[k], r + kDr[k]);
    lowered[k] = on ? 0 : 1;
    raised += on;
  }
  lowered[8] = lowered[0];
  if (raised <= 1) return false;  // a line's end, or a lone dot
  int pieces = 0;
  for (int k = 0; k < 8; k += 2) pieces += lowered[k] - lowered[k] * lowered[k + 1] * lowered[(k + 2) % 8];
  return pieces == 1;
}

}  // namespace

void ThinMatrix(TDotMatrix& matrix, int width, int height) {
  Paper paper{matrix, width, height};
  // The side each pass peels: its neighbour is the k of kDc and kDr.
  constexpr std::array<int, 4> kSides = {2, 6, 4, 0};  // north, south, west, east
  std::vector<int> border;
  for (bool changed = true; changed;) {
    changed = false;
    for (int side : kSides) {
      // The layer is the border of the drawing as the pass starts; each of
      // its dots is judged on the drawing as it is when its turn comes, so
      // that no two lowerings together can cut a line.
      border.clear();
      for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
          if (matrix[r][c] != 0 && !paper.Raised(c + kDc[side], r + kDr[side])) border.push_back(r * width + c);
      for (int at : border) {
        const int c = at % width, r = at / width;
        if (!Removable(paper, c, r)) continue;
        matrix[r][c] = 0;
        changed = true;
      }
    }
  }
}
