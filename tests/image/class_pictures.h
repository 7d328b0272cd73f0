// Class matrices written as text for tests: a digit is a dot's class, any
// other character a dot of no class.
#pragma once

#include "image/dot_classes.h"
#include "support/dot_pictures.h"

inline TClassMatrix ClassesOf(const DotRows& rows) {
  TClassMatrix classes;
  for (auto& row : classes) row.fill(kNoClass);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] >= '0' && rows[r][c] <= '9') classes[r][c] = static_cast<std::uint8_t>(rows[r][c] - '0');
  return classes;
}

inline DotRows ClassRowsOf(const TClassMatrix& classes, int width, int height) {
  DotRows rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      if (classes[r][c] != kNoClass) rows[r][c] = static_cast<char>('0' + classes[r][c]);
  return rows;
}
