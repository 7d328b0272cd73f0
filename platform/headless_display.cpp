/*
 * Injected events wait in events_ until WaitEvents passes them to the program's sink, while
 * Present and WarpPointer only record what the program did.
 */
#include "platform/headless_display.h"

void THeadlessDisplay::InjectKey(std::uint8_t scanCode, bool grey, std::uint8_t shiftState) {
  events_.OnKey(scanCode, grey, shiftState);
}

void THeadlessDisplay::InjectMove(int x, int y) { events_.OnPointerMove(x, y); }

void THeadlessDisplay::InjectButton(MouseButton button, bool down) { events_.OnButton(button, down); }

void THeadlessDisplay::InjectShiftState(std::uint8_t shiftState) { events_.OnShiftState(shiftState); }

void THeadlessDisplay::InjectClose() { events_.OnClose(); }

void THeadlessDisplay::InjectText(char32_t point) { events_.OnText(point); }

bool THeadlessDisplay::OpenScreen() {
  open_ = ScreenCanOpen;
  return open_;
}

// The pointer is drawn on the copy, so the caller's pixels stay unchanged.
void THeadlessDisplay::Present(const std::uint8_t* pixels, const PointerOverlay& pointer) {
  presented_.assign(pixels, pixels + kScreenWidth * kScreenHeight);
  if (pointer.Visible && pointer.Shape)
    DrawPointer(presented_, *pointer.Shape, pointer.HotX, pointer.HotY, pointer.X, pointer.Y);
  ++presentCount_;
}

void THeadlessDisplay::WaitEvents(int, InputSink& sink) {
  // The timeout is ignored. With CloseWhenDrained set, each call on an empty queue reports a close
  // again.
  if (!events_.DeliverOne(sink) && CloseWhenDrained) sink.OnClose();
}

void THeadlessDisplay::WarpPointer(int x, int y) {
  warpX_ = x;
  warpY_ = y;
}
