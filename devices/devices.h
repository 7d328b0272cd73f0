// The device layer: the graphics services, the mouse and the keyboard, fed
// from one display backend. The editor's input (editor/editor_input.h) waits
// in the display and hands its events to the devices one at a time; the
// program reads keys from Keyboard and the pointer from Mouse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "devices/keyboard.h"
#include "devices/mouse.h"
#include "platform/display.h"
#include "platform/graphics.h"

class TDevices : public InputSink {
 public:
  // display may be null: then there is no graphics screen to be had.
  explicit TDevices(TDisplay* display) : Display(display) {}
  // Leaves the exit chain if StopDevices has not.
  ~TDevices() override;
  TDevices(const TDevices&) = delete;
  TDevices& operator=(const TDevices&) = delete;

  TDisplay* Display;
  TGraphics Graphics;
  TMouse Mouse;
  PcKeyboard Keyboard;
  // Characters typed as text while the display's text input is on, oldest
  // first. They are no key codes (the keyboard's are one-byte PC
  // characters) and wait here, at most kTypedTextRoom of them.
  std::deque<char32_t> TypedText;
  static constexpr std::size_t kTypedTextRoom = 64;

  // Warps the host pointer and shows the screen if it or the pointer
  // changed. Host events reach the devices through the InputSink below.
  void Show();

  // InputSink. The window's close button reads as Alt+X.
  void OnKey(std::uint8_t scanCode, bool grey, std::uint8_t shiftState) override;
  void OnPointerMove(int x, int y) override;
  void OnButton(MouseButton button, bool down) override;
  void OnShiftState(std::uint8_t shiftState) override;
  void OnText(char32_t point) override;
  void OnClose() override;

 private:
  std::uint32_t shownPicture_ = ~0u;
  std::uint32_t shownPointer_ = ~0u;
};

// The keyboard and the graphics services start with TDevices itself; after
// the text screen, StartDevices takes its size (screenCols x screenRows
// character cells, kept within 1..255) and starts the mouse, whose reset it
// puts on the exit chain.
void StartDevices(TDevices& devices, int screenCols, int screenRows);
// Undoes StartDevices: closes the screen if open, resets the mouse, leaves the chain.
void StopDevices(TDevices& devices);
