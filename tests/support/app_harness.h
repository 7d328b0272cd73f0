// Builds an application object the way main does, with a recording console
// and the project's letter table, and runs Init in-process.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "support/recording_console.h"

constexpr int kInitReturned = -1;

struct AppHarness {
  RecordingConsole console;
  std::unique_ptr<TGraphicApp> app = std::make_unique<TGraphicApp>();

  explicit AppHarness(std::vector<std::string> params) {
    app->Con = &console;
    std::string table = LETTER_TABLE_FILE;
    app->ProgramPath = table.substr(0, table.rfind('/') + 1) + "dudivizi";
    app->Params = std::move(params);
  }
  // The exit code Init ended with, or kInitReturned when it returned.
  int Init() {
    return ExitCodeOf([&] { app->Init(); }, kInitReturned);
  }
  // Init, Run and Done as main does them.
  int InitAndRun() { return RunProgram(*app); }
};
