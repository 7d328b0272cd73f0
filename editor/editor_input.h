// The editor's wait for keys and the mouse. The display may report many events
// at once (a fast pointer gives dozens between two frames); they are queued
// here and handed to the devices one at a time, so that every reported
// position and button change gets a pass of the editor loop of its own and
// nothing is merged. The wait blocks in the display between events and
// gives the editor's host its Idle each time it wakes.
#pragma once

#include <cstdint>

#include "platform/display.h"
#include "platform/input_queue.h"

class TDevices;
class TEditorHost;

class TEditorInput : public InputSink {
 public:
  TEditorInput(TDevices& devices, TEditorHost& host) : devices_(devices), host_(host) {}

  // Returns once a key or typed text is waiting, MouseEvent is set or the
  // shift flags changed (a shape being dragged follows Shift); Idle is
  // called at least once.
  void WaitForEvent();
  // Waits for a key and reads it: the character, or 0 (then call again for
  // the scan code). Mouse events that come first still reach the mouse.
  std::uint8_t ReadKey();

  // InputSink: what the display reports, kept in order.
  void OnKey(std::uint8_t scanCode, bool grey, std::uint8_t shiftState) override {
    pending_.OnKey(scanCode, grey, shiftState);
  }
  void OnPointerMove(int x, int y) override { pending_.OnPointerMove(x, y); }
  void OnButton(MouseButton button, bool down) override { pending_.OnButton(button, down); }
  void OnShiftState(std::uint8_t shiftState) override { pending_.OnShiftState(shiftState); }
  void OnClose() override { pending_.OnClose(); }
  void OnText(char32_t point) override { pending_.OnText(point); }

 private:
  // Hands the oldest queued event to the devices, or waits for the display when
  // none is queued.
  void Step();

  TDevices& devices_;
  TEditorHost& host_;
  TInputQueue pending_;
  std::uint8_t shiftSeen_ = 0;  // the shift flags when WaitForEvent last returned
};
