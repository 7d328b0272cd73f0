// The main sequence: start what the program needs of the host, build the
// application object, run it, and end through the chain of exit procedures.
#include <memory>
#include <new>
#include <string_view>
#include <unistd.h>

#include "app/app.h"
#include "app/error_messages.h"
#include "devices/devices.h"
#include "platform/exit_chain.h"
#include "platform/terminal_console.h"
#include "platform/loaded_display.h"
#include "platform/program_files.h"

namespace {

// The display the editor's screen appears on, from the window module beside
// the program; none in a build without a window.
std::unique_ptr<TDisplay> MakeDisplay(const std::string& programPath) {
#ifdef DUDIVIZI_WINDOW_MODULE
  return std::make_unique<TLoadedDisplay>(ProgramFile(programPath, "lib/dudivizi", DUDIVIZI_WINDOW_MODULE));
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

// The error of code 5 when memory ran out before the application object
// could report it: written in pieces, since nothing more may be had.
void ReportNoMemory() {
  for (std::string_view piece : {ErrorOpening(isatty(STDOUT_FILENO)), ErrorMessage(5), std::string_view("\n")}) {
    if (write(STDOUT_FILENO, piece.data(), piece.size()) < 0) return;
  }
}

}  // namespace

#ifdef __SANITIZE_ADDRESS__
// In the sanitizer build only: GCC 12's address sanitizer misreads the
// thread-local blocks of a library loaded later (libjpeg-turbo's, in the
// picture module), and its leak check then crashes at exit. It is told not
// to follow them.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

int main(int argc, char** argv) {
  exitchain::InstallSignalHandlers();
  int exitCode = 0;
  try {
    // Start-up order: keyboard and graphics (the devices), the text screen,
    // its size, then the mouse (in StartDevices).
    const std::string programPath = OwnProgramPath(argc > 0 ? argv[0] : nullptr);
    std::unique_ptr<TDisplay> display = MakeDisplay(programPath);
    // On the heap, like the application: the screen's frame buffer is too
    // large for a stack that may not grow, and a failure there is a bad_alloc.
    auto devices = std::make_unique<TDevices>(display.get());
    // The console's keys go through a keyboard of their own: what is typed
    // ahead at the form does not reach the editor.
    PcKeyboard consoleKeys;
    TerminalConsole console(consoleKeys);
    TStartedDevices started(*devices, console);
    auto app = std::make_unique<TGraphicApp>();
    app->Con = &console;
    app->Devices = devices.get();
    app->ProgramPath = programPath;
    app->Params.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    exitCode = RunProgram(*app);
  } catch (const std::bad_alloc&) {
    ReportNoMemory();
    exitCode = 5;
  }
  exitchain::RunAll();
  return exitCode;
}
