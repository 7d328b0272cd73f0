// A display backend: where the graphics screen is shown and where keys and
// the mouse come from (the SDL2 window, or the headless one of the tests).
// Backends deliver keys as PC scan codes (set 1) with the BIOS shift state,
// and pointer positions in screen pixels (0..639, 0..479).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pointer_shape.h"

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The pointer as it is to be drawn over the presented frame.
struct PointerOverlay {
  bool Visible = false;
  const PointerShape* Shape = nullptr;
  int HotX = 0, HotY = 0;
  int X = 0, Y = 0;
};

enum MouseButton : std::uint8_t { mbLeft = 0, mbRight = 1 };

// Receives what a backend reads from the host.
class InputSink {
 public:
  virtual ~InputSink() = default;
  // A key press (and its repeats); grey: a grey key of the enhanced keyboard.
  virtual void OnKey(std::uint8_t scanCode, bool grey, std::uint8_t shiftState) = 0;
  virtual void OnPointerMove(int x, int y) = 0;
  virtual void OnButton(MouseButton button, bool down) = 0;
  // The modifiers held and locks on changed (Shift pressed or let go alone,
  // say): what a program reads between keys, as the BIOS shift flags. A
  // backend that cannot tell (a terminal) never calls it.
  virtual void OnShiftState(std::uint8_t /*shiftState*/) {}
  // A character typed while text input is on (TDisplay::SetTextInput), in
  // the layout of the user's keyboard, composed ones included.
  virtual void OnText(char32_t /*point*/) {}
  // The window's close button: the user asks to leave.
  virtual void OnClose() = 0;
};

// Why a display did not start or open its screen, for the user: what failed
// (a display's name, a module's path) and why, in the host's words. Plain
// texts, valid while the display lives: they cross from a module into the
// program.
struct TDisplayFailure {
  const char* What = "";
  const char* Why = "";
};

class TDisplay {
 public:
  virtual ~TDisplay() = default;
  // Starts the host's video system; false when there is no display.
  virtual bool StartVideo() = 0;
  // Opens the 640 x 480 screen; false when it cannot be created.
  virtual bool OpenScreen() = 0;
  virtual void CloseScreen() = 0;
  virtual bool ScreenOpen() const = 0;
  // Shows 640 x 480 palette indices with the pointer drawn over them.
  virtual void Present(const std::uint8_t* pixels, const PointerOverlay& pointer) = 0;
  // Waits up to timeoutMs for host events and hands the waiting ones to the
  // sink, stopping after a button change so that the program sees every
  // button state at least once.
  virtual void WaitEvents(int timeoutMs, InputSink& sink) = 0;
  // Puts the host's pointer where the program moved it.
  virtual void WarpPointer(int x, int y) = 0;
  // Names the file being edited where the host shows it (a window's title);
  // an empty name leaves the program's name alone. A host without such a
  // place ignores it.
  virtual void SetDocumentName(std::string_view) {}
  // Text input on or off. On, every character typed comes as OnText as
  // well, as the user's keyboard layout gives it (ä, č, é, a
  // dead key's accent with its letter), while its key still comes as OnKey
  // in the US layout of the PC keyboard. False when the display gives no
  // text: its keys are all there is.
  virtual bool SetTextInput(bool /*on*/) { return false; }
  // After StartVideo or OpenScreen failed: why.
  virtual TDisplayFailure Failure() const { return {}; }
};
