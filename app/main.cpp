// The main sequence: start what the program needs of the host, build the
// application object, run it, and end through the chain of exit procedures.
#include <climits>
#include <memory>
#include <unistd.h>

#include "app/app.h"
#include "devices/devices.h"
#include "platform/exit_chain.h"
#include "platform/terminal_console.h"
#ifdef DUDIVIZI_HAVE_WINDOW
#include "platform/window/sdl_display.h"
#endif

namespace {

std::string OwnPath(const char* argv0) {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return argv0 ? argv0 : "";
  path[n] = '\0';
  return path;
}

// The display the editor's screen appears on; none in a build without a window.
std::unique_ptr<TDisplay> MakeDisplay() {
#ifdef DUDIVIZI_HAVE_WINDOW
  return std::make_unique<TSdlDisplay>();
#else
  return nullptr;
#endif
}

// Stops the devices on every way out of main's block, errors included.
struct TStartedDevices {
  TDevices& Devices;
  TStartedDevices(TDevices& devices, const TextConsole& screen) : Devices(devices) {
    StartDevices(Devices, screen.ScreenCols(), screen.ScreenRows());
  }
  ~TStartedDevices() { StopDevices(Devices); }
};

}  // namespace

int main(int argc, char** argv) {
  exitchain::InstallSignalHandlers();
  int exitCode = 0;
  {
    // Start-up order: keyboard and graphics (the devices), the text screen,
    // its size, then the mouse (in StartDevices).
    std::unique_ptr<TDisplay> display = MakeDisplay();
    TDevices devices(display.get());
    TerminalConsole console;
    TStartedDevices started(devices, console);
    auto app = std::make_unique<TGraphicApp>();
    app->Con = &console;
    app->Devices = &devices;
    app->ProgramPath = OwnPath(argc > 0 ? argv[0] : nullptr);
    app->Params.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    try {
      app->Init();
      app->Run();
      app->Done();
    } catch (const ProgramEnd& end) {
      exitCode = end.ExitCode;
    }
  }
  exitchain::RunAll();
  return exitCode;
}
