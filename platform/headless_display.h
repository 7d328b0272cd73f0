// A display without a host, for tests: events are queued by the test and
// handed out by WaitEvents one at a time without waiting, so that a program
// polling in a loop sees every state in turn; the last presented frame (with
// the pointer drawn over it) is kept for the test to read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/input_queue.h"

class THeadlessDisplay : public TDisplay {
 public:
  // What the host offers.
  bool VideoAvailable = true;
  bool ScreenCanOpen = true;
  // When the queue is empty, WaitEvents reports the window's close button,
  // so that a program waiting for input ends instead of hanging.
  bool CloseWhenDrained = false;
  // Whether the display gives typed text, as a window does (SetTextInput).
  bool GivesText = false;

  // --- the test's side ---
  void InjectKey(std::uint8_t scanCode, bool grey, std::uint8_t shiftState);
  void InjectMove(int x, int y);
  void InjectButton(MouseButton button, bool down);
  // Modifiers held or let go without a key (Shift held for a drag).
  void InjectShiftState(std::uint8_t shiftState);
  void InjectClose();
  // A character typed as text; a test injects its key as well, as a window gives both.
  void InjectText(char32_t point);
  // Whether the program has text input on.
  bool TextInputOn() const { return textInput_; }
  std::size_t PendingEvents() const { return events_.Size(); }
  // The last presented frame, pointer included (empty before the first).
  const std::vector<std::uint8_t>& Presented() const { return presented_; }
  int PresentCount() const { return presentCount_; }
  // Where the program last warped the host pointer (-1 before).
  int WarpX() const { return warpX_; }
  int WarpY() const { return warpY_; }
  // The name last given by SetDocumentName.
  const std::string& DocumentName() const { return documentName_; }

  // --- TDisplay ---
  bool StartVideo() override { return VideoAvailable; }
  bool OpenScreen() override;
  void CloseScreen() override { open_ = false; }
  bool ScreenOpen() const override { return open_; }
  void Present(const std::uint8_t* pixels, const PointerOverlay& pointer) override;
  void WaitEvents(int timeoutMs, InputSink& sink) override;
  void WarpPointer(int x, int y) override;
  void SetDocumentName(std::string_view name) override { documentName_ = name; }
  bool SetTextInput(bool on) override {
    textInput_ = on;
    return GivesText;
  }

 private:
  TInputQueue events_;
  std::vector<std::uint8_t> presented_;
  int presentCount_ = 0;
  bool open_ = false;
  bool textInput_ = false;
  int warpX_ = -1, warpY_ = -1;
  std::string documentName_;
};
