// The editor's wait for keys and the mouse. The host may report many events
// at once (a fast pointer gives dozens between two frames); they are queued
// here and handed to the devices one at a time, so that every reported
// position and button change gets a pass of the editor loop of its own and
// nothing is merged. The wait blocks in the host between events and calls
// Idle each time it wakes.
#pragma once

#include <cstdint>

#include "platform/display.h"
#include "platform/input_queue.h"

class TDevices;
class TGraphicApp;

class TEditorInput : public InputSink {
 public:
  explicit TEditorInput(TDevices& devices) : devices_(devices) {}

  // Returns once a key is waiting or MouseEvent is set; Idle is called at
  // least once.
  void WaitForEvent(TGraphicApp& app);
  // Waits for a key and reads it: the character, or 0 (then call again for
  // the scan code). Mouse events that come first still reach the mouse.
  std::uint8_t ReadKey(TGraphicApp& app);

  // InputSink: what the host reports, kept in order.
  void OnKey(std::uint8_t scanCode, bool grey, std::uint8_t shiftState) override {
    pending_.OnKey(scanCode, grey, shiftState);
  }
  void OnPointerMove(int x, int y) override { pending_.OnPointerMove(x, y); }
  void OnButton(MouseButton button, bool down) override { pending_.OnButton(button, down); }
  void OnClose() override { pending_.OnClose(); }

  std::size_t Pending() const { return pending_.Size(); }

 private:
  // Hands the oldest queued event to the devices, or waits for the host when
  // none is queued.
  void Step();

  TDevices& devices_;
  TInputQueue pending_;
};
