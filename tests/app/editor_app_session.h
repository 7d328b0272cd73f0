// The whole program with its editor on the scripted headless display: an
// application set up by Init from a command line, as main does it, then run;
// the steps run at the editor's quiet points (support/editor_screen.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "editor/editor.h"
#include "support/editor_screen.h"
#include "support/recording_console.h"

// The source tree, found from the letter table beside the program's sources.
inline std::string SourceRoot() {
  const std::string table = LETTER_TABLE_FILE;
  return table.substr(0, table.rfind("/app/"));
}

class EditorAppSession : public EditorScreen {
 public:
  RecordingConsole console;
  // On the heap, as main has it.
  std::unique_ptr<TGraphicApp> app = std::make_unique<TGraphicApp>();

  EditorAppSession() {
    app->Con = &console;
    app->Devices = &devices;
    app->ProgramPath = SourceRoot() + "/app/dudivizi";
  }
  ~EditorAppSession() override { app.reset(); }

  void InitFrom(std::vector<std::string> params) {
    app->Params = std::move(params);
    app->Init();
  }
  TViewGeometry View() const override { return ViewGeometryFor(app->Settings.Paper.SizeIndex, app->Settings.Paper.Sizes[app->Settings.Paper.SizeIndex]); }

  // Runs the editor and what follows it as the program does; the exit code
  // it stopped with, or -1 when it returned.
  int Run() {
    return Stopped([&] { app->Run(); });
  }
  // Init, Run and Done as main does them.
  int RunProgram() {
    return Stopped([&] { return ::RunProgram(*app); });
  }
  // Only the editor's part of Run.
  int EditMatrix(TEditorEnd* end = nullptr) {
    return Stopped([&] {
      const TEditorEnd how = app->EditMatrix();
      if (end) *end = how;
    });
  }

 private:
  template <class Steps>
  int Stopped(Steps&& steps) {
    try {
      return ExitCodeOf(steps, -1);
    } catch (const SessionStuck&) {
      return 99;
    }
  }
};
