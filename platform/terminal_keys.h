// The terminal's keyboard bytes as PC key presses. A terminal sends a
// character, a control byte or an escape sequence (xterm, VT220, rxvt, tmux,
// Linux console forms); each becomes a press of a PC key (scan code of set 1,
// grey flag, BIOS shift state) or, for a character the PC keyboard has no key
// for, a ready key code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/key_buffer.h"

// Decodes the key at the start of bytes[0..count) and tells the sink about it.
// Returns the number of bytes used: a whole key or a whole sequence that
// stands for no key the program knows (used, nothing told). Returns 0 when
// the bytes may be the start of a longer sequence and moreMayCome is true;
// with moreMayCome false every byte is taken as it stands (a lone Esc is Esc).
std::size_t DecodeTerminalKey(const std::uint8_t* bytes, std::size_t count, bool moreMayCome,
                              KeyEventSink& sink);
