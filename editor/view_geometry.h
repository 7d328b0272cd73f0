// Where the dots of the paper lie on the 640 x 480 screen: the origin of the
// first dot's square, the pitch from dot to dot, and the gap between the dots
// of a braille cell on the paper's dot grid.
#pragma once

#include <cstdint>

#include "document/paper_sizes.h"
#include "editor/dot_place.h"

struct TScreenPoint {
  std::int16_t X, Y;
};

struct TViewGeometry {
  std::int16_t OriginX = 12, OriginY = 12;
  std::uint8_t PitchX = 1, PitchY = 1;
  std::uint8_t CellDotGap = 1;

  TScreenPoint DotCentre(std::int16_t column, std::int16_t row) const;
  // The dot whose square holds the screen point.
  TDotPlace DotAt(int x, int y) const;
};

// The view of a paper of the table's row sizeIndex (its dot distance sets
// the cell gap) with the given size.
TViewGeometry ViewGeometryFor(std::uint8_t sizeIndex, PaperSize paper);
