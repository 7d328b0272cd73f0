/*
 * Keeps a mouse driver's state, which both the program's calls and the device's reports change.
 * The position stays inside a settable range, and changes to the drawn pointer raise a version
 * count by which the display side knows to redraw. MovePointer, or a range that displaces the
 * pointer, also leaves a warp request that TakeWarp hands over once; device moves leave none.
 * Device events reach the installed handler through Notify, filtered by its mask.
 */
#include "devices/mouse.h"

#include <utility>

std::atomic<bool> MouseEvent{false};

void MouseEventHandler() { MouseEvent.store(true); }

const PointerShape HandPointer{
    {0xE1FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE000, 0xE000, 0xE000,
     0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000},
    {0x1E00, 0x1200, 0x1200, 0x1200, 0x1200, 0x13FF, 0x1249, 0x1249,
     0xF249, 0x9001, 0x9001, 0x9001, 0x8001, 0x8001, 0x8001, 0xFFFF},
};

void TMouse::SetScreenSize(std::uint8_t screenCols, std::uint8_t screenRows) {
  // The range needs a positive size; an unknown screen counts as 80 x 25.
  screenCols_ = screenCols ? screenCols : 80;
  screenRows_ = screenRows ? screenRows : 25;
}

void TMouse::ResetMouse() {
  // The driver's reset: pointer hidden, no handler, no shape of the program's.
  hidden_ = 1;
  handler_ = nullptr;
  handlerMask_ = 0;
  shape_ = nullptr;
  ++version_;
  const int width = screenCols_ * 8, height = screenRows_ * 8;
  // The range comes before the move, which clamps to whatever range is in force. An 80 x 25 screen
  // gives 0..639 by 0..199 and the centre (320, 100).
  SetPointerRange(0, 0, static_cast<std::uint16_t>(width - 1), static_cast<std::uint16_t>(height - 1));
  MouseEvent.store(false);
  MovePointer(static_cast<std::int16_t>(width / 2), static_cast<std::int16_t>(height / 2));
}

void TMouse::ShowPointer() {
  // Hides nest: after two HidePointer calls on a visible pointer it takes two shows to bring it
  // back, while a show at 0 is ignored and not saved up.
  if (hidden_ > 0) {
    --hidden_;
    ++version_;
  }
}

void TMouse::HidePointer() {
  ++hidden_;
  ++version_;
}

void TMouse::Clamp() {
  if (x_ < minX_) x_ = minX_;
  if (x_ > maxX_) x_ = maxX_;
  if (y_ < minY_) y_ = minY_;
  if (y_ > maxY_) y_ = maxY_;
}

void TMouse::MovePointer(std::int16_t x, std::int16_t y) {
  // Cut to 0 before the cast, since -1 would become 65535 and clamp to the far edge.
  x_ = static_cast<std::uint16_t>(x < 0 ? 0 : x);
  y_ = static_cast<std::uint16_t>(y < 0 ? 0 : y);
  Clamp();
  warp_ = true;
  ++version_;
}

void TMouse::SetPointerRange(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  minX_ = x1;
  maxX_ = x2;
  minY_ = y1;
  maxY_ = y2;
  const std::uint16_t oldX = x_, oldY = y_;
  Clamp();
  if (x_ != oldX || y_ != oldY) {
    warp_ = true;
    ++version_;
  }
}

void TMouse::SetPointerShape(std::uint8_t hotX, std::uint8_t hotY, const PointerShape& shape) {
  hotX_ = hotX;
  hotY_ = hotY;
  // Only the address is kept, so the shape must live until another replaces it or the mouse is
  // reset.
  shape_ = &shape;
  ++version_;
}

void TMouse::SetHandPointer() { SetPointerShape(5, 0, HandPointer); }

void TMouse::SetMouseHandler(std::uint16_t mask, Handler handler) {
  handlerMask_ = mask;
  handler_ = handler;
}

void TMouse::InstallMouseHandler(std::uint16_t mask) { SetMouseHandler(mask, MouseEventHandler); }

void TMouse::Notify(std::uint16_t event) {
  if (handler_ && (handlerMask_ & event)) handler_();
}

void TMouse::DeviceMove(int x, int y) {
  const std::uint16_t oldX = x_, oldY = y_;
  x_ = static_cast<std::uint16_t>(x < minX_ ? minX_ : x > maxX_ ? maxX_ : x);
  y_ = static_cast<std::uint16_t>(y < minY_ ? minY_ : y > maxY_ ? maxY_ : y);
  if (x_ == oldX && y_ == oldY) return;
  ++version_;
  Notify(meMove);
}

void TMouse::DeviceButton(MouseButton button, bool down) {
  const std::uint8_t bit = button == mbLeft ? kLeftButton : kRightButton;
  // A repeated report of the same state ends here, so the handler hears only real changes.
  if (((buttons_ & bit) != 0) == down) return;
  buttons_ = static_cast<std::uint8_t>(down ? buttons_ | bit : buttons_ & ~bit);
  if (button == mbLeft) {
    Notify(down ? meLeftDown : meLeftUp);
  } else {
    Notify(down ? meRightDown : meRightUp);
  }
}

PointerOverlay TMouse::Overlay() const {
  PointerOverlay overlay;
  overlay.Visible = hidden_ == 0 && shape_ != nullptr;
  overlay.Shape = shape_;
  overlay.HotX = hotX_;
  overlay.HotY = hotY_;
  overlay.X = x_;
  overlay.Y = y_;
  return overlay;
}

bool TMouse::TakeWarp(int& x, int& y) {
  if (!warp_) return false;
  warp_ = false;
  x = x_;
  y = y_;
  return true;
}
