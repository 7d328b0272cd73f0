#include "app/app.h"

#include <new>

TGraphicApp::TGraphicApp() = default;

TGraphicApp::~TGraphicApp() { Done(); }

void TGraphicApp::Done() {
  Picture.reset();
  Strip.reset();
}

std::uint8_t* TGraphicApp::TakeBlock(std::size_t bytes) {
  if (bytes > HeapLimit) return nullptr;
  return new (std::nothrow) std::uint8_t[bytes];
}

int RunProgram(TGraphicApp& app) {
  return ExitCodeOf([&] {
    try {
      app.Init();
      app.Run();
      app.Done();
    } catch (const std::bad_alloc&) {
      // Memory that could not be had anywhere ends as the strip's does: with
      // the program's own message, once what was taken on the way is freed.
      app.ReportError(5, "", kNoMemoryReason);
    }
  });
}
