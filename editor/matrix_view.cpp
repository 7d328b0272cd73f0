#include "app/app.h"
#include "devices/devices.h"

void TGraphicApp::DrawDot(std::int16_t column, std::int16_t row) {
  TGraphics& g = Devices->Graphics;
  // A lowered dot is painted black, which removes a raised one shown there.
  const std::uint8_t colour = static_cast<std::uint8_t>(DotColour * (Matrix[row][column] & 1));
  const TScreenPoint centre = DotCentre(column, row);
  g.SetColor(colour);
  if (DotPitchY <= 3) {
    g.PutPixel(centre.X, centre.Y, colour);
  } else {
    g.Circle(centre.X, centre.Y, DotPitchY / 2 - 1);
  }
}

void TGraphicApp::DrawMatrix() {
  TGraphics& g = Devices->Graphics;
  TMouse& mouse = Devices->Mouse;
  const int width = PaperWidth(), height = PaperHeight();
  mouse.HidePointer();
  g.SetColor(15);
  g.Rectangle(static_cast<std::int16_t>(ViewOriginX - ViewOriginX / 2),
              static_cast<std::int16_t>(ViewOriginY - ViewOriginY / 2),
              static_cast<std::int16_t>(ViewOriginX + DotPitchX * width + ViewOriginX / 2 - 1),
              static_cast<std::int16_t>(ViewOriginY + DotPitchY * height + ViewOriginY / 2 - 1));
  // Every dot is painted, raised or lowered, so nothing needs clearing first.
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      DrawDot(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
    }
  }
  mouse.ShowPointer();
}
