/*
 * Builds an application object, points it at one shared console that drops output and answers
 * Enter, fills in its paths and parameters, and only then runs Init, handing the object over if
 * Init returns.
 */
#include "bench/bench_app.h"

#include "platform/text_console.h"

namespace {

class SilentConsole : public TextConsole {
 public:
  void Write(std::string_view) override {}
  void ClearScreen() override {}
  void SetWindow(int, int, int, int) override {}
  void GotoXY(int, int) override {}
  bool KeyPressed() override { return false; }
  std::uint8_t ReadKey() override { return 13; }
};

SilentConsole silentConsole;

}  // namespace

std::unique_ptr<TGraphicApp> PreparedApp(const std::vector<std::string>& params, int* exitCode) {
  auto app = std::make_unique<TGraphicApp>();
  app->Con = &silentConsole;
  // The letter table is looked for beside the program file.
  const std::string table = LETTER_TABLE_FILE;
  app->ProgramPath = table.substr(0, table.rfind('/') + 1) + "dudivizi";
  app->PictureModuleFolder = PICTURE_MODULE_FOLDER;
  app->Params = params;
  bool prepared = false;
  const int code = ExitCodeOf([&] {
    app->Init();
    // Reached only if Init returns, so a stopped Init gives null whatever its exit code.
    prepared = true;
  });
  if (exitCode) *exitCode = code;
  return prepared ? std::move(app) : nullptr;
}
