#include "editor/editor_input.h"

#include "app/app.h"
#include "devices/devices.h"

namespace {

// How long one wait in the host lasts before Idle is called again.
constexpr int kWaitMs = 50;

}  // namespace

void TEditorInput::OnKey(std::uint8_t scanCode, bool grey, std::uint8_t shiftState) {
  pending_.push_back({Event::Key, scanCode, grey, shiftState});
}

void TEditorInput::OnPointerMove(int x, int y) { pending_.push_back({Event::Move, x, y, 0}); }

void TEditorInput::OnButton(MouseButton button, bool down) {
  pending_.push_back({Event::Button, button, down, 0});
}

void TEditorInput::OnClose() { pending_.push_back({Event::Close, 0, 0, 0}); }

void TEditorInput::Step() {
  if (pending_.empty()) {
    if (!devices_.Display) {
      // No host can report anything: leave as the window's close button would.
      devices_.OnClose();
      return;
    }
    // Only now, with everything reported so far handled, is the screen shown:
    // a burst of pointer events costs one frame, not one each.
    devices_.Show();
    devices_.Display->WaitEvents(kWaitMs, *this);
    return;
  }
  const Event e = pending_.front();
  pending_.pop_front();
  switch (e.What) {
    case Event::Key:
      devices_.OnKey(static_cast<std::uint8_t>(e.A), e.B != 0, static_cast<std::uint8_t>(e.C));
      break;
    case Event::Move: devices_.OnPointerMove(e.A, e.B); break;
    case Event::Button: devices_.OnButton(static_cast<MouseButton>(e.A), e.B != 0); break;
    case Event::Close: devices_.OnClose(); break;
  }
}

void TEditorInput::WaitForEvent(TGraphicApp& app) {
  for (;;) {
    app.Idle();
    if (devices_.Keyboard.KeyWaiting() || MouseEvent.load()) return;
    Step();
  }
}

std::uint8_t TEditorInput::ReadKey(TGraphicApp& app) {
  while (!devices_.Keyboard.KeyWaiting()) {
    app.Idle();
    Step();
  }
  return devices_.Keyboard.ReadKey();
}
