/*
 * Paints the dots at the places view_ gives them and turns the pointer's position back into a dot.
 * DrawMatrix repaints the frame, every dot and the selection's frame through DrawDot, which
 * callers also use for single changed dots.
 */
#include "devices/devices.h"
#include "editor/editor.h"

void TEditor::DrawDot(std::int16_t column, std::int16_t row) {
  TGraphics& g = devices_.Graphics;
  // A lowered dot is painted black, which removes a raised one shown there.
  const std::uint8_t colour = ShownColour(column, row);
  const TScreenPoint centre = view_.DotCentre(column, row);
  g.SetColor(colour);
  // Up to a pitch of 3 the radius below would be 0 or less; a pitch of 4 gives 1.
  if (view_.PitchY <= 3) {
    g.PutPixel(centre.X, centre.Y, colour);
  } else {
    g.Circle(centre.X, centre.Y, view_.PitchY / 2 - 1);
  }
}

void TEditor::DrawMatrix() {
  TGraphics& g = devices_.Graphics;
  TMouse& mouse = devices_.Mouse;
  const int width = setup_.Paper.Width, height = setup_.Paper.Height;
  const int originX = view_.OriginX, originY = view_.OriginY;
  // The pointer stays hidden until all is drawn, so that painting does not run across it.
  mouse.HidePointer();
  g.SetColor(15);
  g.Rectangle(static_cast<std::int16_t>(originX - originX / 2), static_cast<std::int16_t>(originY - originY / 2),
              static_cast<std::int16_t>(originX + view_.PitchX * width + originX / 2 - 1),
              static_cast<std::int16_t>(originY + view_.PitchY * height + originY / 2 - 1));
  // Every dot is painted, raised or lowered, so nothing needs clearing first.
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      DrawDot(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
    }
  }
  // Drawn last, since the dots would paint over it.
  DrawSelectionFrame(selection_, false);
  mouse.ShowPointer();
}

TDotPlace TEditor::PointerDot() const {
  return view_.DotAt(devices_.Mouse.PointerX(), devices_.Mouse.PointerY());
}
