// Dot matrices written as text for tests: one string per dot row, '#' a
// raised dot and '.' a lowered one (any other character a lowered one too).
#pragma once

#include <string>
#include <vector>

#include "document/dot_matrix.h"
#include "document/paper_sizes.h"

using DotRows = std::vector<std::string>;

inline TDotMatrix MatrixOf(const DotRows& rows) {
  TDotMatrix matrix{};
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) matrix[r][c] = rows[r][c] == '#' ? 1 : 0;
  return matrix;
}

inline DotRows RowsOf(const TDotMatrix& matrix, int width, int height) {
  DotRows rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      if (matrix[r][c]) rows[r][c] = '#';
  return rows;
}

inline DotRows RowsOf(const TDotMatrix& matrix, PaperSize paper) { return RowsOf(matrix, paper.Width, paper.Height); }

// The paper the rows cover.
inline PaperSize PaperOf(const DotRows& rows) {
  return {static_cast<std::uint16_t>(rows.empty() ? 0 : rows[0].size()), static_cast<std::uint16_t>(rows.size())};
}
