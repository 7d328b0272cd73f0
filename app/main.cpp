// The main sequence: start what the program needs of the host, build the
// application object, run it, and end through the chain of exit procedures.
#include <climits>
#include <memory>
#include <unistd.h>

#include "app/app.h"
#include "platform/exit_chain.h"
#include "platform/terminal_console.h"

namespace {

std::string OwnPath(const char* argv0) {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return argv0 ? argv0 : "";
  path[n] = '\0';
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  exitchain::InstallSignalHandlers();
  int exitCode = 0;
  {
    TerminalConsole console;
    auto app = std::make_unique<TGraphicApp>();
    app->Con = &console;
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
