// USB HID keyboard usages (which SDL's scancodes are) as PC scan codes of
// set 1, with the flag of the enhanced keyboard's grey keys (sent after E0h).
#pragma once

#include <cstdint>

struct PcScanCode {
  std::uint8_t Code;  // 0: no PC key
  bool Grey;
};

PcScanCode HidToPcScanCode(int usage);
