#include "editor/view_geometry.h"

#include "document/braille_label.h"

TViewGeometry ViewGeometryFor(std::uint8_t sizeIndex, PaperSize paper) {
  TViewGeometry view;
  // Dot distance 1.6 mm puts braille cells two matrix steps apart.
  view.CellDotGap = static_cast<std::uint8_t>(CellDotGapOf(sizeIndex));
  // The dots span at most 456 pixels down and 550 across.
  int pitch = paper.Height > 0 ? (480 - 2 * view.OriginY) / paper.Height : 1;
  while (pitch > 1 && pitch * paper.Width > 550) --pitch;
  view.PitchX = view.PitchY = static_cast<std::uint8_t>(pitch);
  return view;
}

TScreenPoint TViewGeometry::DotCentre(std::int16_t column, std::int16_t row) const {
  return {static_cast<std::int16_t>(OriginX + PitchX * column + PitchX / 2),
          static_cast<std::int16_t>(OriginY + PitchY * row + PitchY / 2)};
}

TDotPlace TViewGeometry::DotAt(int x, int y) const {
  // Integer division truncates toward zero: up to a pitch less one pixel left
  // of (or above) the matrix still counts as column (or row) 0.
  return {static_cast<std::int16_t>((x - OriginX) / PitchX), static_cast<std::int16_t>((y - OriginY) / PitchY)};
}
