#include "app/app.h"

#include <new>

TGraphicApp::TGraphicApp() = default;

TGraphicApp::~TGraphicApp() { Done(); }

void TGraphicApp::Done() {
  Lines.reset();
  delete[] Strip;
  Strip = nullptr;
}

std::uint8_t* TGraphicApp::TakeBlock(std::size_t bytes) {
  if (bytes > HeapLimit) return nullptr;
  return new (std::nothrow) std::uint8_t[bytes];
}

int RunProgram(TGraphicApp& app) {
  return ExitCodeOf([&] {
    app.Init();
    app.Run();
    app.Done();
  });
}
