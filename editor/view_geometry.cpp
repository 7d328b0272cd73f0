#include "app/app.h"
#include "devices/devices.h"

void TGraphicApp::ComputeViewGeometry() {
  // Dot distance 1.6 mm puts braille cells two matrix steps apart.
  CellDotGap = SizeIndex % 3 == 2 ? 2 : 1;
  const int width = PaperWidth();
  const int height = PaperHeight();
  // The dots span at most 456 pixels down and 550 across.
  int pitch = height > 0 ? (480 - 2 * ViewOriginY) / height : 1;
  while (pitch > 1 && pitch * width > 550) --pitch;
  DotPitchX = DotPitchY = static_cast<std::uint8_t>(pitch);
}

TGraphicApp::TScreenPoint TGraphicApp::DotCentre(std::int16_t column, std::int16_t row) const {
  return {static_cast<std::int16_t>(ViewOriginX + DotPitchX * column + DotPitchX / 2),
          static_cast<std::int16_t>(ViewOriginY + DotPitchY * row + DotPitchY / 2)};
}

TGraphicApp::TDotPlace TGraphicApp::PointerDot() const {
  const int x = Devices->Mouse.PointerX(), y = Devices->Mouse.PointerY();
  // Integer division truncates toward zero: up to a pitch less one pixel left
  // of (or above) the matrix still counts as column (or row) 0.
  return {static_cast<std::int16_t>((x - ViewOriginX) / DotPitchX),
          static_cast<std::int16_t>((y - ViewOriginY) / DotPitchY)};
}

bool TGraphicApp::InsideMatrix(TDotPlace dot) const {
  return dot.Column >= 0 && dot.Column < PaperWidth() && dot.Row >= 0 && dot.Row < PaperHeight();
}
