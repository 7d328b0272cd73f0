// Where a backend's key presses go, and the buffer the text console reads
// them back from. The console only decodes the terminal's bytes into PC key
// presses; translating them into key codes and keeping them is the
// keyboard's work (devices/keyboard.h), which main hands to the console.
#pragma once

#include <cstdint>

class KeyEventSink {
 public:
  virtual ~KeyEventSink() = default;
  // A press of a PC key: scan code of set 1, grey key of the enhanced
  // keyboard, BIOS shift state (platform/shift_state.h).
  virtual void KeyDown(std::uint8_t scanCode, bool grey, std::uint8_t shiftState) = 0;
  // A ready key code (character in the low byte, scan code in the high
  // byte), for a character without a PC key of its own.
  virtual void PutCode(std::uint16_t code) = 0;
};

class KeyBuffer : public KeyEventSink {
 public:
  virtual bool KeyWaiting() const = 0;
  // The character, or 0 and then the scan code on the next call; 0 when empty.
  virtual std::uint8_t ReadKey() = 0;
};
