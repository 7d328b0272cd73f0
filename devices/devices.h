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

// Program start-up of the devices, in the order keyboard, graphics, (text
// screen: the caller's), screen size, mouse; puts the mouse reset on the exit
// chain. screenCols/screenRows: the text screen the program starts on.
void StartDevices(TDevices& devices, std::uint8_t screenCols, std::uint8_t screenRows);
// Undoes StartDevices: closes the screen if open, resets the mouse, leaves the chain.
void StopDevices(TDevices& devices);
