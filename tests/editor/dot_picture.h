// Dot matrices written as text pictures for the tests of the drawing tools:
// one string per row from the top, '#' a raised dot, '.' a lowered one.
#pragma once

#include <string>
#include <vector>

#include "document/dot_matrix.h"
#include "document/paper_sizes.h"

using TDotPicture = std::vector<std::string>;

// The paper a picture covers.
inline PaperSize PictureSize(const TDotPicture& picture) {
  return {static_cast<std::uint16_t>(picture.empty() ? 0 : picture[0].size()),
          static_cast<std::uint16_t>(picture.size())};
}

inline TDotMatrix MatrixOf(const TDotPicture& picture) {
  TDotMatrix matrix{};
  for (std::size_t row = 0; row < picture.size(); ++row) {
    for (std::size_t column = 0; column < picture[row].size(); ++column) {
      matrix[row][column] = picture[row][column] == '#' ? 1 : 0;
    }
  }
  return matrix;
}

// The top-left width x height dots of the matrix as a picture.
inline TDotPicture PictureOf(const TDotMatrix& matrix, int width, int height) {
  TDotPicture picture(height, std::string(width, '.'));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      if (matrix[row][column]) picture[row][column] = '#';
    }
  }
  return picture;
}

inline TDotPicture PictureOf(const TDotMatrix& matrix, PaperSize paper) {
  return PictureOf(matrix, paper.Width, paper.Height);
}
