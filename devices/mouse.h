// The mouse: the driver's state (position kept inside the range, buttons, the
// hide/show count, the pointer shape and hot spot, the event handler) behind
// the operations the program uses. A display backend feeds it through
// DeviceMove and DeviceButton (see devices/devices.h).
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/display.h"
#include "platform/pointer_shape.h"

// Set by MouseEventHandler for the events of the installed mask; the editor
// clears it once it has looked at the mouse.
extern std::atomic<bool> MouseEvent;

// The handler the program installs: it only sets MouseEvent.
void MouseEventHandler();

// Index finger pointing up, hot spot (5, 0) at the fingertip.
extern const PointerShape HandPointer;

// Event mask bits of SetMouseHandler.
enum MouseEventMask : std::uint16_t {
  meMove = 1,
  meLeftDown = 2,
  meLeftUp = 4,
  meRightDown = 8,
  meRightUp = 16,
};

// ButtonUp masks.
constexpr std::uint8_t kLeftButton = 1;
constexpr std::uint8_t kRightButton = 2;

class TMouse {
 public:
  using Handler = void (*)();

  // The start-up text screen's size (ScreenCols, ScreenRows), which ResetMouse
  // confines and centres the pointer in, 8 pixels a character cell.
  void SetScreenSize(std::uint8_t screenCols, std::uint8_t screenRows);

  // Driver reset (pointer hidden, no handler), range of the text screen,
  // MouseEvent cleared, pointer centred.
  void ResetMouse();
  void ShowPointer();
  void HidePointer();
  std::uint16_t PointerX() const { return x_; }
  std::uint16_t PointerY() const { return y_; }
  // True when none of the buttons in mask (1 left, 2 right) is down.
  bool ButtonUp(std::uint8_t mask) const { return (mask & buttons_) == 0; }
  void MovePointer(std::int16_t x, std::int16_t y);
  // Either corner pair may come first.
  void SetPointerRange(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2);
  void SetPointerShape(std::uint8_t hotX, std::uint8_t hotY, const PointerShape& shape);
  void SetHandPointer();
  void SetMouseHandler(std::uint16_t mask, Handler handler);
  void InstallMouseHandler(std::uint16_t mask);

  // --- driver side ---
  // The host pointer moved to (x, y) in screen pixels; kept inside the range.
  void DeviceMove(int x, int y);
  void DeviceButton(MouseButton button, bool down);
  bool PointerVisible() const { return hidden_ == 0; }
  // What the display draws over the frame.
  PointerOverlay Overlay() const;
  // Changes whenever the drawn pointer does.
  std::uint32_t Version() const { return version_; }
  // True once after MovePointer, with the position the host pointer must take.
  bool TakeWarp(int& x, int& y);

 private:
  void Notify(std::uint16_t event);
  void Clamp();

  std::uint8_t screenCols_ = 80, screenRows_ = 25;
  std::uint16_t x_ = 0, y_ = 0;
  std::uint16_t minX_ = 0, minY_ = 0, maxX_ = 639, maxY_ = 199;
  std::uint8_t buttons_ = 0;
  int hidden_ = 1;  // the pointer shows only at 0
  const PointerShape* shape_ = nullptr;
  std::uint8_t hotX_ = 0, hotY_ = 0;
  std::uint16_t handlerMask_ = 0;
  Handler handler_ = nullptr;
  std::uint32_t version_ = 0;
  bool warp_ = false;
};
