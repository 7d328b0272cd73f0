#include "platform/headless_display.h"

void THeadlessDisplay::InjectKey(std::uint8_t scanCode, bool grey, std::uint8_t shiftState) {
  events_.push_back({Event::Key, scanCode, grey, shiftState});
}

void THeadlessDisplay::InjectMove(int x, int y) { events_.push_back({Event::Move, x, y, 0}); }

void THeadlessDisplay::InjectButton(MouseButton button, bool down) {
  events_.push_back({Event::Button, button, down, 0});
}

void THeadlessDisplay::InjectClose() { events_.push_back({Event::Close, 0, 0, 0}); }

bool THeadlessDisplay::OpenScreen() {
  open_ = ScreenCanOpen;
  return open_;
}

void THeadlessDisplay::Present(const std::uint8_t* pixels, const PointerOverlay& pointer) {
  presented_.assign(pixels, pixels + kScreenWidth * kScreenHeight);
  if (pointer.Visible && pointer.Shape)
    DrawPointer(presented_, *pointer.Shape, pointer.HotX, pointer.HotY, pointer.X, pointer.Y);
  ++presentCount_;
}

void THeadlessDisplay::WaitEvents(int, InputSink& sink) {
  if (events_.empty()) {
    if (CloseWhenDrained) sink.OnClose();
    return;
  }
  const Event e = events_.front();
  events_.pop_front();
  switch (e.What) {
    case Event::Key:
      sink.OnKey(static_cast<std::uint8_t>(e.A), e.B != 0, static_cast<std::uint8_t>(e.C));
      break;
    case Event::Move: sink.OnPointerMove(e.A, e.B); break;
    case Event::Button: sink.OnButton(static_cast<MouseButton>(e.A), e.B != 0); break;
    case Event::Close: sink.OnClose(); break;
  }
}

void THeadlessDisplay::WarpPointer(int x, int y) {
  warpX_ = x;
  warpY_ = y;
}
