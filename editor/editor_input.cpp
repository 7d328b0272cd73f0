#include "editor/editor_input.h"

#include "devices/devices.h"
#include "editor/editor_host.h"

namespace {

// How long one wait in the display lasts before Idle is called again.
constexpr int kWaitMs = 50;

}  // namespace

void TEditorInput::Step() {
  if (pending_.DeliverOne(devices_)) return;
  if (!devices_.Display) {
    // No display can report anything: leave as the window's close button would.
    devices_.OnClose();
    return;
  }
  // Only now, with everything reported so far handled, is the screen shown:
  // a burst of pointer events costs one frame, not one each.
  devices_.Show();
  devices_.Display->WaitEvents(kWaitMs, *this);
}

void TEditorInput::WaitForEvent() {
  for (;;) {
    host_.Idle();
    const std::uint8_t shift = devices_.Keyboard.ShiftFlags();
    if (devices_.Keyboard.KeyWaiting() || !devices_.TypedText.empty() || MouseEvent.load() || shift != shiftSeen_) {
      shiftSeen_ = shift;
      return;
    }
    Step();
  }
}

std::uint8_t TEditorInput::ReadKey() {
  while (!devices_.Keyboard.KeyWaiting()) {
    host_.Idle();
    Step();
  }
  return devices_.Keyboard.ReadKey();
}
