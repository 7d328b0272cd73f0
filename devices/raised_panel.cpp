/*
 * Draws a filled face inside a bevel of two nested outlines, with the raised and sunken forms
 * sharing one routine and swapping colours 15 and 8 between the upper-left and lower-right sides.
 */
#include "devices/raised_panel.h"

#include <cstdint>

#include "platform/graphics.h"

namespace {

void DrawPanel(TGraphics& g, int left, int top, int width, int height, std::uint8_t face, std::uint8_t upperLeft,
               std::uint8_t lowerRight) {
  g.SetColor(face);
  g.SetFill(1, face);
  g.FillRect(static_cast<std::int16_t>(left + 2), static_cast<std::int16_t>(top + 2),
             static_cast<std::int16_t>(left + width - 2), static_cast<std::int16_t>(top + height - 2));
  // Drawn in this order the top-right and bottom-left corners take the
  // lower right's colour.
  for (int inset = 0; inset < 2; ++inset) {
    const auto x1 = static_cast<std::int16_t>(left + inset), y1 = static_cast<std::int16_t>(top + inset);
    // The far edge lies at left + width: with left 10 and width 20 the outlines run from 10 to 30
    // and 11 to 29, around a face from 12 to 28.
    const auto x2 = static_cast<std::int16_t>(left + width - inset);
    const auto y2 = static_cast<std::int16_t>(top + height - inset);
    g.SetColor(upperLeft);
    g.MoveTo(x1, y2);
    g.LineTo(x1, y1);
    g.LineTo(x2, y1);
    // The pen stays at the top right corner, so the second colour carries on from there.
    g.SetColor(lowerRight);
    g.LineTo(x2, y2);
    g.LineTo(x1, y2);
  }
}

}  // namespace

void DrawRaisedPanel(TGraphics& g, int left, int top, int width, int height) {
  DrawPanel(g, left, top, width, height, 7, 15, 8);
}

void DrawSunkenPanel(TGraphics& g, int left, int top, int width, int height, std::uint8_t face) {
  DrawPanel(g, left, top, width, height, face, 8, 15);
}
