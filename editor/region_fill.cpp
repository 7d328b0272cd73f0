#include "editor/region_fill.h"

#include <array>
#include <vector>

bool FillRaises(int pattern, int column, int row) {
  return pattern == kSolidFill || TextureRaised(pattern - 1, column, row);
}

namespace {

struct TStep {
  int Columns, Rows;
};
constexpr std::array<TStep, 4> FourNeighbours = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// Whether the dot keeps the gap to the region's boundary: on the paper's edge,
// or beside a dot with the fill's value in any of the eight directions.
bool BesideBoundary(const TDotMatrix& matrix, PaperSize paper, TDotPlace dot, std::uint8_t value) {
  if (dot.Column == 0 || dot.Row == 0 || dot.Column == paper.Width - 1 || dot.Row == paper.Height - 1) return true;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      if (matrix[dot.Row + dr][dot.Column + dc] == value) return true;
    }
  }
  return false;
}

}  // namespace

bool FillRegion(TDotMatrix& matrix, PaperSize paper, TDotPlace seed, int pattern, std::uint8_t value) {
  if (!OnPaper(seed, paper) || matrix[seed.Row][seed.Column] == value) return false;
  // The region first, then the pattern: the gap is judged on the matrix as it
  // was, not on dots the fill has just set.
  TDotMatrix inRegion{};
  std::vector<TDotPlace> region{seed};
  inRegion[seed.Row][seed.Column] = 1;
  for (std::size_t next = 0; next < region.size(); ++next) {
    for (const TStep& step : FourNeighbours) {
      const TDotPlace dot{region[next].Column + step.Columns, region[next].Row + step.Rows};
      if (!OnPaper(dot, paper) || matrix[dot.Row][dot.Column] == value || inRegion[dot.Row][dot.Column]) continue;
      inRegion[dot.Row][dot.Column] = 1;
      region.push_back(dot);
    }
  }
  std::vector<TDotPlace> filled;
  for (const TDotPlace& dot : region) {
    if (!BesideBoundary(matrix, paper, dot, value) && FillRaises(pattern, dot.Column, dot.Row)) filled.push_back(dot);
  }
  for (const TDotPlace& dot : filled) matrix[dot.Row][dot.Column] = value;
  return true;
}
