#include "devices/start_graphics.h"

#include <string>
#include <string_view>

#include "app/app.h"
#include "devices/devices.h"
#include "platform/text_console.h"

namespace {

// A refusal ends the program with exit code 1 after one line of text.
[[noreturn]] void Refuse(TGraphicApp& app, std::string_view line) {
  if (app.Con) app.Con->WriteLine(line);
  throw ProgramEnd{1};
}

[[noreturn]] void RefuseDriver(TGraphicApp& app, std::int16_t status) {
  Refuse(app, "Error registering driver: " + std::string(TGraphics::GraphicsStatusText(status)));
}

void DrawExitButton(TGraphics& g) {
  const std::int16_t x = ExitButtonRect.X, y = ExitButtonRect.Y;
  const std::int16_t w = ExitButtonRect.Width, h = ExitButtonRect.Height;
  g.SetColor(7);
  g.SetFill(1, 7);
  g.FillRect(x + 2, y + 2, x + w - 2, y + h - 2);
  // Raised edges, two pixels wide; drawn in this order the top-right and
  // bottom-left corners end up dark grey.
  g.SetColor(15);
  g.MoveTo(x, y + h);
  g.LineTo(x, y);
  g.LineTo(x + w, y);
  g.SetColor(8);
  g.LineTo(x + w, y + h);
  g.LineTo(x, y + h);
  g.SetColor(15);
  g.MoveTo(x + 1, y + h - 1);
  g.LineTo(x + 1, y + 1);
  g.LineTo(x + w - 1, y + 1);
  g.SetColor(8);
  g.LineTo(x + w - 1, y + h - 1);
  g.LineTo(x + 1, y + h - 1);
  g.SetColor(0);
  g.SetTextFont(0, 0, 2);
  g.SetTextAlign(1, 1);
  g.DrawText(x + w / 2, y + 1 + h / 2, "Exit");
}

}  // namespace

void StartGraphics(TGraphicApp& app) {
  if (!app.Devices) RefuseDriver(app, grNoDriver);
  TDevices& devices = *app.Devices;
  TGraphics& g = devices.Graphics;
  TMouse& mouse = devices.Mouse;

  if (g.RegisterDisplayDriver(devices.Display) < 0) RefuseDriver(app, g.GraphicsStatus());
  std::int16_t driverClass = 0, mode = 0;
  g.DetectDisplay(driverClass, mode);
  if (driverClass != kEgaClass && driverClass != kVgaClass) Refuse(app, "This video card is not supported.");
  mode = kVgaHiMode;
  g.EnterGraphics(driverClass, mode, "");
  if (g.GraphicsStatus() != grOk) app.ReportError(8, "");

  mouse.ResetMouse();
  mouse.SetPointerRange(0, 0, static_cast<std::uint16_t>(g.MaxX()), static_cast<std::uint16_t>(g.MaxY()));
  mouse.SetPointerShape(3, 16, PencilPointer);

  DrawExitButton(g);
  const std::int16_t labelX = ExitButtonRect.X + ExitButtonRect.Width / 2;
  g.SetTextFont(0, 0, 1);
  g.SetColor(14);
  g.DrawText(labelX, 40, "Pencil");
  g.SetColor(9);
  g.DrawText(labelX, 60, "Move");

  mouse.ShowPointer();
  mouse.InstallMouseHandler(meMove | meLeftDown | meLeftUp | meRightDown | meRightUp);
  g.SetLineMode(0);
}
