// The PC keyboard as the program reads it: key events from any backend (the
// terminal's key decoder, the window) arrive as PC scan codes (set 1) with the
// BIOS shift state, are translated into BIOS key codes (character in the low
// byte, scan code in the high byte), and wait in a 16-word buffer. Reading
// gives the character, or 0 and then the scan code.
#pragma once

#include <cstdint>

#include "platform/key_buffer.h"
#include "platform/shift_state.h"

// Translates one key press into its BIOS key code, 0 when the key gives none.
// grey: an enhanced keyboard's grey key (sent after E0h), read as its keypad twin.
std::uint16_t TranslateKey(std::uint8_t scanCode, bool grey, std::uint8_t shiftState);

class PcKeyboard final : public KeyBuffer {
 public:
  // A key press from a backend: translated, then put into the buffer.
  void KeyDown(std::uint8_t scanCode, bool grey, std::uint8_t shiftState) override;
  // A ready key code (character and scan code), e.g. a character without a
  // PC key of its own; dropped silently when the buffer is full.
  void PutCode(std::uint16_t code) override;
  bool KeyWaiting() const override;
  // The character, or 0 and then the scan code on the next call; 0 when empty.
  std::uint8_t ReadKey() override;
  // The shift state that came with the key ReadKey last took from the buffer,
  // as the BIOS shift flags would tell it at that moment (Ctrl+Z and
  // Shift+Ctrl+Z give the same code).
  std::uint8_t ReadShiftState() const { return readShift_; }
  // The modifiers held now, as the BIOS shift flags tell them between keys
  // (a drag with Shift held): what the backend last reported.
  std::uint8_t ShiftFlags() const { return shiftFlags_; }
  void SetShiftFlags(std::uint8_t shiftState) { shiftFlags_ = shiftState; }
  void Clear();

 private:
  void Put(std::uint16_t code, std::uint8_t shiftState);

  std::uint16_t buffer_[16] = {};
  std::uint8_t shifts_[16] = {};
  std::uint8_t readShift_ = 0;
  std::uint8_t shiftFlags_ = 0;
  int head_ = 0;
  int tail_ = 0;
  bool pendingScan_ = false;
  std::uint8_t scan_ = 0;
};
