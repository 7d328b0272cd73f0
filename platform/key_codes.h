// The key codes the program reads (TextConsole::ReadKey, the keyboard's
// buffer): a key with a character gives that character; a key without one
// gives 0 and then its extended code, which is the key's scan code or, for
// most combinations with Shift, Ctrl or Alt, a code of its own.
//
// Clashes the program lives with, as every PC program does: Ctrl+H is
// Backspace, Ctrl+I is Tab, Ctrl+M is Enter and Ctrl+[ is Esc; they give the
// same character, and nothing tells them apart.
#pragma once

#include <cstdint>

// Characters.
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kCtrlX = 24;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kSpace = 32;
// Ctrl+S, Ctrl+Y and Ctrl+Z; Shift+Ctrl+Z gives Ctrl+Z's code too (only the
// shift state tells them apart).
inline constexpr std::uint8_t kCtrlS = 19;
inline constexpr std::uint8_t kCtrlY = 25;
inline constexpr std::uint8_t kCtrlZ = 26;

// Extended codes (after a 0).
inline constexpr std::uint8_t kxShiftTab = 0x0F;
inline constexpr std::uint8_t kxAltE = 0x12;
inline constexpr std::uint8_t kxAltR = 0x13;
inline constexpr std::uint8_t kxAltT = 0x14;
inline constexpr std::uint8_t kxAltO = 0x18;
inline constexpr std::uint8_t kxAltP = 0x19;
inline constexpr std::uint8_t kxAltS = 0x1F;
inline constexpr std::uint8_t kxAltD = 0x20;
inline constexpr std::uint8_t kxAltF = 0x21;
inline constexpr std::uint8_t kxAltH = 0x23;
inline constexpr std::uint8_t kxAltL = 0x26;
inline constexpr std::uint8_t kxAltX = 0x2D;
inline constexpr std::uint8_t kxAltV = 0x2F;
inline constexpr std::uint8_t kxF1 = 0x3B;
inline constexpr std::uint8_t kxF2 = 0x3C;
inline constexpr std::uint8_t kxF3 = 0x3D;
inline constexpr std::uint8_t kxF4 = 0x3E;
inline constexpr std::uint8_t kxF5 = 0x3F;
inline constexpr std::uint8_t kxF6 = 0x40;
inline constexpr std::uint8_t kxF7 = 0x41;
inline constexpr std::uint8_t kxF8 = 0x42;
inline constexpr std::uint8_t kxF9 = 0x43;
inline constexpr std::uint8_t kxF10 = 0x44;
inline constexpr std::uint8_t kxShiftF5 = 0x58;
inline constexpr std::uint8_t kxShiftF6 = 0x59;
inline constexpr std::uint8_t kxUp = 0x48;
inline constexpr std::uint8_t kxLeft = 0x4B;
inline constexpr std::uint8_t kxRight = 0x4D;
inline constexpr std::uint8_t kxDown = 0x50;
// Ins and Del (Shift+Ins and Shift+Del give the same codes; only the shift
// state tells them apart).
inline constexpr std::uint8_t kxIns = 0x52;
inline constexpr std::uint8_t kxDel = 0x53;
inline constexpr std::uint8_t kxCtrlLeft = 0x73;
inline constexpr std::uint8_t kxCtrlRight = 0x74;
inline constexpr std::uint8_t kxCtrlUp = 0x8D;
inline constexpr std::uint8_t kxCtrlDown = 0x91;
inline constexpr std::uint8_t kxCtrlIns = 0x92;
// Alt+1 to Alt+9 are 78h to 80h in turn; Alt+0 comes after them.
inline constexpr std::uint8_t kxAlt1 = 0x78;
inline constexpr std::uint8_t kxAlt0 = 0x81;
inline constexpr std::uint8_t kxF11 = 0x85;
inline constexpr std::uint8_t kxF12 = 0x86;

// The whole code of an extended key as the buffer keeps it: the extended
// code in the high byte, character 0.
constexpr std::uint16_t ExtendedKeyCode(std::uint8_t code) { return static_cast<std::uint16_t>(code << 8); }
