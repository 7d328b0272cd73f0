#include "app/app.h"
#include "app/many_pictures.h"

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

namespace {

template <class Steps>
int Guarded(TGraphicApp& app, Steps&& steps) {
  return ExitCodeOf([&]() -> int {
    try {
      return steps();
    } catch (const std::bad_alloc&) {
      // Memory that could not be had anywhere ends as the strip's does: with
      // the program's own message, once what was taken on the way is freed.
      app.ReportError(5, "", kNoMemoryReason);
    }
  });
}

}  // namespace

int RunWork(TGraphicApp& app) {
  return Guarded(app, [&] {
    app.PrepareWork();
    app.Run();
    app.Done();
    return 0;
  });
}

int RunProgram(TGraphicApp& app) {
  return Guarded(app, [&] {
    app.ReadRequest();
    return app.MorePictures.empty() ? RunWork(app) : RunPictures(app);
  });
}
