// The device layer: the graphics services, the mouse and the keyboard, fed
// from one display backend. In graphics mode the program waits with Poll and
// reads keys from Keyboard.
#pragma once

#include <cstdint>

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

  // Shows the screen if it or the pointer changed, then waits up to
  // timeoutMs for host events and takes them in (keys into Keyboard, the
  // pointer and buttons into Mouse). Returns early when something arrived.
  void Poll(int timeoutMs);
  // The first half of Poll: warps the host pointer and shows the screen if it
  // or the pointer changed, without waiting for events.
  void Show();
  // Waits (polling) until a key is waiting, then reads it like
  // PcKeyboard::ReadKey: the character, or 0 and then the scan code.
  std::uint8_t ReadKey();

  // InputSink. The window's close button reads as Alt+X.
  void OnKey(std::uint8_t scanCode, bool grey, std::uint8_t shiftState) override;
  void OnPointerMove(int x, int y) override;
  void OnButton(MouseButton button, bool down) override;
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
