// Test-only program: opens the editor's screen in the real window with
// the editor's start and prints every key code and mouse event it receives, one
// line each ("c <character>", "e <extended code>", "mouse <x> <y> <buttons>",
// "shift <BIOS shift flags>" when the modifiers held change),
// until Alt+X (or the window's close button) or the time limit in seconds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "devices/devices.h"
#include "tests/support/device_polling.h"
#include "platform/exit_chain.h"
#include "platform/key_codes.h"
#include "platform/text_console.h"
#include "platform/window/sdl_display.h"

namespace {

class StdoutConsole : public TextConsole {
 public:
  void Write(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
  void ClearScreen() override {}
  void SetWindow(int, int, int, int) override {}
  void GotoXY(int, int) override {}
  bool KeyPressed() override { return false; }
  std::uint8_t ReadKey() override { return 13; }
};

int Probe(TGraphicApp& app, TDevices& devices, int seconds) {
  app.OpenEditorScreen();
  Poll(devices, 0);
  app.Con->WriteLine("ready");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  std::uint8_t shift = devices.Keyboard.ShiftFlags();
  while (std::chrono::steady_clock::now() < end) {
    Poll(devices, 50);
    if (devices.Keyboard.ShiftFlags() != shift) {
      shift = devices.Keyboard.ShiftFlags();
      app.Con->WriteLine("shift " + std::to_string(shift));
    }
    if (MouseEvent.exchange(false)) {
      const int buttons = (devices.Mouse.ButtonUp(kLeftButton) ? 0 : 1) | (devices.Mouse.ButtonUp(kRightButton) ? 0 : 2);
      app.Con->WriteLine("mouse " + std::to_string(devices.Mouse.PointerX()) + " " +
                         std::to_string(devices.Mouse.PointerY()) + " " + std::to_string(buttons));
    }
    while (devices.Keyboard.KeyWaiting()) {
      const int c = devices.Keyboard.ReadKey();
      if (c != 0) {
        app.Con->WriteLine("c " + std::to_string(c));
        continue;
      }
      const int e = devices.Keyboard.ReadKey();
      app.Con->WriteLine("e " + std::to_string(e));
      if (e == kxAltX) return 0;
    }
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
  exitchain::InstallSignalHandlers();
  StdoutConsole console;
  TSdlDisplay display;
  TDevices devices(&display);
  StartDevices(devices, 80, 25);
  int code = 0;
  {
    TGraphicApp app;
    app.Con = &console;
    app.Devices = &devices;
    code = ExitCodeOf([&] { return Probe(app, devices, seconds); });
  }
  StopDevices(devices);
  exitchain::RunAll();
  return code;
}
