#include "devices/raised_panel.h"

#include <cstdint>

#include "platform/graphics.h"

void DrawRaisedPanel(TGraphics& g, int left, int top, int width, int height) {
  g.SetColor(7);
  g.SetFill(1, 7);
  g.FillRect(static_cast<std::int16_t>(left + 2), static_cast<std::int16_t>(top + 2),
             static_cast<std::int16_t>(left + width - 2), static_cast<std::int16_t>(top + height - 2));
  // Drawn in this order the top-right and bottom-left corners end up dark grey.
  for (int inset = 0; inset < 2; ++inset) {
    const auto x1 = static_cast<std::int16_t>(left + inset), y1 = static_cast<std::int16_t>(top + inset);
    const auto x2 = static_cast<std::int16_t>(left + width - inset);
    const auto y2 = static_cast<std::int16_t>(top + height - inset);
    g.SetColor(15);
    g.MoveTo(x1, y2);
    g.LineTo(x1, y1);
    g.LineTo(x2, y1);
    g.SetColor(8);
    g.LineTo(x2, y2);
    g.LineTo(x1, y2);
  }
}
