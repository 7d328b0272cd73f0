// The BIOS shift state that comes with every key press a backend reports
// (InputSink::OnKey, the terminal's key decoder): which modifiers are held
// and which locks are on.
#pragma once

#include <cstdint>

enum ShiftState : std::uint8_t {
  ssRightShift = 0x01,
  ssLeftShift = 0x02,
  ssCtrl = 0x04,
  ssAlt = 0x08,
  ssNumLock = 0x20,
  ssCapsLock = 0x40,
};
