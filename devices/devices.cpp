/*
 * Passes the display's input to the mouse, keyboard and text queue, and sends the picture and
 * pointer back through Show. StartDevices records one TDevices in a file-wide pointer, because the
 * exit hook takes no argument and must still find the mouse to reset. StopDevices or the
 * destructor withdraws both hook and pointer.
 */
#include "devices/devices.h"

#include <algorithm>

#include "platform/exit_chain.h"
#include "platform/key_codes.h"

namespace {

// The devices the exit chain resets; set while they are started.
TDevices* started = nullptr;

// Runs on every program end, signals included: only plain stores.
void MouseExit() {
  if (started) started->Mouse.ResetMouse();
}

}  // namespace

TDevices::~TDevices() {
  if (started == this) {
    exitchain::Remove(MouseExit);
    started = nullptr;
  }
}

void TDevices::Show() {
  if (!Display) return;
  int x = 0, y = 0;
  // TakeWarp clears the request even when no screen is open, so such a warp is not carried over to
  // a later screen.
  if (Mouse.TakeWarp(x, y) && Display->ScreenOpen()) Display->WarpPointer(x, y);
  if (Display->ScreenOpen() &&
      (Graphics.Version() != shownPicture_ || Mouse.Version() != shownPointer_)) {
    Display->Present(Graphics.Pixels().data(), Mouse.Overlay());
    shownPicture_ = Graphics.Version();
    shownPointer_ = Mouse.Version();
  }
}

void TDevices::OnKey(std::uint8_t scanCode, bool grey, std::uint8_t shiftState) {
  Keyboard.KeyDown(scanCode, grey, shiftState);
}

void TDevices::OnPointerMove(int x, int y) { Mouse.DeviceMove(x, y); }

void TDevices::OnButton(MouseButton button, bool down) { Mouse.DeviceButton(button, down); }

void TDevices::OnShiftState(std::uint8_t shiftState) { Keyboard.SetShiftFlags(shiftState); }

void TDevices::OnText(char32_t point) {
  // Dropped when the room is full, as keys are when the keyboard's buffer is.
  if (TypedText.size() < kTypedTextRoom) TypedText.push_back(point);
}

void TDevices::OnClose() { Keyboard.PutCode(ExtendedKeyCode(kxAltX)); }

void StartDevices(TDevices& devices, int screenCols, int screenRows) {
  devices.Keyboard.Clear();
  devices.TypedText.clear();
  // Clamped before the cast: 300 columns become 255, where the cast alone would leave 44.
  devices.Mouse.SetScreenSize(static_cast<std::uint8_t>(std::clamp(screenCols, 1, 255)),
                              static_cast<std::uint8_t>(std::clamp(screenRows, 1, 255)));
  MouseEvent.store(false);
  // Must follow SetScreenSize, as the reset takes its range and centre from that size.
  devices.Mouse.ResetMouse();
  started = &devices;
  exitchain::Push(MouseExit);
}

void StopDevices(TDevices& devices) {
  devices.Graphics.CloseGraphics();
  devices.Mouse.ResetMouse();
  if (started == &devices) {
    exitchain::Remove(MouseExit);
    started = nullptr;
  }
}
