#include "app/app.h"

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
