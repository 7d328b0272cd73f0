/*
 * Opens the screen in a fixed order: driver, card, graphics mode, then mouse and drawing. A
 * failure in one of the first three steps returns its own outcome before the mouse is touched. The
 * drawing helpers share the font and alignment held by the graphics object, so the order of their
 * calls matters.
 */
#include "devices/start_graphics.h"

#include "devices/devices.h"
#include "devices/raised_panel.h"

namespace {

void DrawExitButton(TGraphics& g) {
  const std::int16_t x = ExitButtonRect.X, y = ExitButtonRect.Y;
  const std::int16_t w = ExitButtonRect.Width, h = ExitButtonRect.Height;
  DrawRaisedPanel(g, x, y, w, h);
  g.SetColor(0);
  g.SetTextFont(0, 0, 2);
  g.SetTextAlign(1, 1);
  g.DrawText(x + w / 2, y + 1 + h / 2, "Exit");
}

// Relies on the alignment DrawExitButton has set; kLabelX is 559 + 80 / 2 = 599, the same x as the
// button's text.
void DrawLabel(TGraphics& g, std::int16_t y, const TLabel& label) {
  g.SetColor(label.Colour);
  g.DrawText(kLabelX, y, label.Text);
}

}  // namespace

TGraphicsOutcome StartGraphics(TDevices& devices) {
  TGraphics& g = devices.Graphics;
  TMouse& mouse = devices.Mouse;

  if (g.RegisterDisplayDriver(devices.Display) < 0) return {TGraphicsStart::DriverRefused, g.GraphicsStatus(), {}};
  std::int16_t driverClass = 0, mode = 0;
  g.DetectDisplay(driverClass, mode);
  if (driverClass != kEgaClass && driverClass != kVgaClass) {
    return {TGraphicsStart::CardNotSupported, 0, devices.Display->Failure()};
  }
  // Replaces the detected mode, whichever of the two accepted classes was found.
  mode = kVgaHiMode;
  g.EnterGraphics(driverClass, mode, "");
  if (g.GraphicsStatus() != grOk) return {TGraphicsStart::ScreenFailed, 0, devices.Display->Failure()};

  mouse.ResetMouse();
  mouse.SetPointerRange(0, 0, static_cast<std::uint16_t>(g.MaxX()), static_cast<std::uint16_t>(g.MaxY()));
  mouse.SetPointerShape(3, 16, PencilPointer);

  DrawExitButton(g);
  g.SetTextFont(0, 0, 1);
  DrawLabel(g, kToolLabelY, ToolLabels[0]);
  DrawLabel(g, kModeLabelY, ModeLabels[0]);

  mouse.ShowPointer();
  mouse.InstallMouseHandler(meMove | meLeftDown | meLeftUp | meRightDown | meRightUp);
  g.SetLineMode(0);
  return {};
}
