#include "platform/hid_scan_codes.h"

#include <array>

namespace {

// Usages 04h (A) to 63h (keypad .), in order.
constexpr std::array<PcScanCode, 0x64 - 0x04> kMain{{
    {0x1E, false}, {0x30, false}, {0x2E, false}, {0x20, false}, {0x12, false},  // a b c d e
    {0x21, false}, {0x22, false}, {0x23, false}, {0x17, false}, {0x24, false},  // f g h i j
    {0x25, false}, {0x26, false}, {0x32, false}, {0x31, false}, {0x18, false},  // k l m n o
    {0x19, false}, {0x10, false}, {0x13, false}, {0x1F, false}, {0x14, false},  // p q r s t
    {0x16, false}, {0x2F, false}, {0x11, false}, {0x2D, false}, {0x15, false},  // u v w x y
    {0x2C, false},                                                              // z
    {0x02, false}, {0x03, false}, {0x04, false}, {0x05, false}, {0x06, false},  // 1 2 3 4 5
    {0x07, false}, {0x08, false}, {0x09, false}, {0x0A, false}, {0x0B, false},  // 6 7 8 9 0
    {0x1C, false}, {0x01, false}, {0x0E, false}, {0x0F, false}, {0x39, false},  // Enter Esc BS Tab Space
    {0x0C, false}, {0x0D, false}, {0x1A, false}, {0x1B, false}, {0x2B, false},  // - = [ ] backslash
    {0x2B, false}, {0x27, false}, {0x28, false}, {0x29, false}, {0x33, false},  // non-US # ; ' ` ,
    {0x34, false}, {0x35, false}, {0x3A, false},                                // . / Caps Lock
    {0x3B, false}, {0x3C, false}, {0x3D, false}, {0x3E, false}, {0x3F, false},  // F1..F5
    {0x40, false}, {0x41, false}, {0x42, false}, {0x43, false}, {0x44, false},  // F6..F10
    {0x57, false}, {0x58, false},                                               // F11 F12
    {0x37, true},  {0x46, false}, {0x00, false},                                // PrtSc ScrLk Pause
    {0x52, true},  {0x47, true},  {0x49, true},  {0x53, true},  {0x4F, true},   // Ins Home PgUp Del End
    {0x51, true},  {0x4D, true},  {0x4B, true},  {0x50, true},  {0x48, true},   // PgDn Right Left Down Up
    {0x45, false}, {0x35, true},  {0x37, false}, {0x4A, false}, {0x4E, false},  // NumLk kp/ kp* kp- kp+
    {0x1C, true},                                                               // keypad Enter
    {0x4F, false}, {0x50, false}, {0x51, false}, {0x4B, false}, {0x4C, false},  // keypad 1..5
    {0x4D, false}, {0x47, false}, {0x48, false}, {0x49, false}, {0x52, false},  // keypad 6..9 0
    {0x53, false},                                                              // keypad .
}};

}  // namespace

PcScanCode HidToPcScanCode(int usage) {
  if (usage >= 0x04 && usage < 0x64) return kMain[static_cast<std::size_t>(usage - 0x04)];
  switch (usage) {
    case 0x64: return {0x56, false};  // the key left of Z on non-US keyboards
    case 0xE0: return {0x1D, false};  // left Ctrl
    case 0xE1: return {0x2A, false};  // left Shift
    case 0xE2: return {0x38, false};  // left Alt
    case 0xE4: return {0x1D, true};   // right Ctrl
    case 0xE5: return {0x36, false};  // right Shift
    case 0xE6: return {0x38, true};   // right Alt
    default: return {0, false};
  }
}
