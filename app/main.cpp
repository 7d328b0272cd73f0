// The main sequence: start what the program needs of the host, build the
// application object, run it, and end through the chain of exit procedures.
#include <climits>
#include <memory>
#include <unistd.h>

#include "app/app.h"
#include "devices/devices.h"
#include "platform/exit_chain.h"
#include "platform/terminal_console.h"
#include "platform/loaded_display.h"

namespace {

std::string OwnPath(const char* argv0) {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return argv0 ? argv0 : "";
  path[n] = '\0';
  return path;
}

// The display the editor's screen appears on, from the window module beside
// the program; none in a build without a window.
std::unique_ptr<TDisplay> MakeDisplay(const std::string& programPath) {
#ifdef DUDIVIZI_WINDOW_MODULE
  return std::make_unique<TLoadedDisplay>(programPath.substr(0, programPath.rfind('/') + 1) +
                                          DUDIVIZI_WINDOW_MODULE);
#else
  (void)programPath;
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
    const std::string programPath = OwnPath(argc > 0 ? argv[0] : nullptr);
    std::unique_ptr<TDisplay> display = MakeDisplay(programPath);
    TDevices devices(display.get());
    // The console's keys go through a keyboard of their own: what is typed
    // ahead at the form does not reach the editor.
    PcKeyboard consoleKeys;
    TerminalConsole console(consoleKeys);
    TStartedDevices started(devices, console);
    auto app = std::make_unique<TGraphicApp>();
    app->Con = &console;
    app->Devices = &devices;
    app->ProgramPath = programPath;
    app->Params.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    exitCode = RunProgram(*app);
  }
  exitchain::RunAll();
  return exitCode;
}
