/*
 * Checks how a scan code, a grey flag and a shift state become a 16-bit code, and how the buffer
 * holds such codes until they are read. One table serves both: its rows go straight to
 * TranslateKey first, then through KeyDown into a keyboard and out again by ReadKey. The buffer
 * tests mostly store ready codes with PutCode. A code whose character is 0 takes two reads, the
 * second giving the scan code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/keyboard.h"

namespace {

struct KeyCase {
  const char* Name;
  // The high bit marks a release: 0xAD is 0x2D, the x key, let go, and gives no code.
  std::uint8_t Scan;
  // Tells keys with the same scan code apart: under Num Lock 0x48 is the digit 8 (0x4838) on the
  // keypad, yet still cursor up (0x4800) as a grey key.
  bool Grey;
  // The ss flags joined with |. Shift reverses a lock instead of adding to it: Caps Lock with
  // Shift gives a small x, and Num Lock with Shift puts keypad 5 back in cursor mode.
  std::uint8_t Shift;
  std::uint16_t Code;  // character low, scan code high; 0: no key
};

// Being constants, they let a row write Ctrl | Num, an int, for an 8-bit field; with plain
// variables the braces would refuse it as narrowing.
constexpr std::uint8_t LShift = ssLeftShift, RShift = ssRightShift, Ctrl = ssCtrl, Alt = ssAlt,
                       Num = ssNumLock, Caps = ssCapsLock;

const std::vector<KeyCase> kKeyCases = {
    // Combinations the keystroke handler's tables supply.
    {"Ctrl+keypad Up", 0x48, false, Ctrl, 0x8D00},
    {"Ctrl+grey Up", 0x48, true, Ctrl, 0x8D00},
    {"Ctrl+Down", 0x50, false, Ctrl, 0x9100},
    {"Ctrl+grey Down", 0x50, true, Ctrl | Num, 0x9100},
    {"Alt+keypad 7", 0x47, false, Alt, 0x9700},
    {"Alt+keypad 7 with Num Lock", 0x47, false, Alt | Num, 0x9700},
    {"Alt+Esc", 0x01, false, Alt, 0x0100},
    {"Alt+right Shift+Esc", 0x01, false, Alt | RShift, 0x0100},
    {"Alt+both Shifts+Esc", 0x01, false, Alt | RShift | LShift, 0x0100},
    {"Ctrl+Tab", 0x0F, false, Ctrl, 0x9400},
    {"Alt+Tab", 0x0F, false, Alt, 0xA500},
    {"Alt+Enter", 0x1C, false, Alt, 0x1C00},
    {"Alt+grey Enter", 0x1C, true, Alt, 0x1C00},
    {"Alt+Backspace", 0x0E, false, Alt, 0x0E00},
    {"Ctrl+keypad -", 0x4A, false, Ctrl, 0x8E00},
    {"Ctrl+keypad 5", 0x4C, false, Ctrl, 0x8F00},
    {"Alt+grey Del", 0x53, true, Alt, 0xA300},
    // Keypad 5 in cursor mode only.
    {"keypad 5, Num Lock off", 0x4C, false, 0, 0x4C00},
    {"keypad 5, Num Lock on", 0x4C, false, Num, 0x4C35},
    {"keypad 5, Num Lock on, Shift", 0x4C, false, Num | LShift, 0x4C00},
    {"keypad 5, Num Lock off, Shift", 0x4C, false, RShift, 0x4C35},
    // Passed on to the BIOS rules.
    {"Ctrl+Alt+Del", 0x53, false, Ctrl | Alt, 0},
    {"Ctrl+Alt+grey Del", 0x53, true, Ctrl | Alt, 0},
    {"Alt+left Shift+Esc", 0x01, false, Alt | LShift, 0},
    {"Alt+left Shift+X", 0x2D, false, Alt | LShift, 0x2D00},
    {"Ctrl+Left", 0x4B, false, Ctrl, 0x7300},
    {"Ctrl+grey Right", 0x4D, true, Ctrl, 0x7400},
    {"Ctrl+Home", 0x47, false, Ctrl, 0x7700},
    {"Ctrl+PgUp", 0x49, false, Ctrl, 0x8400},
    {"F1", 0x3B, false, 0, 0x3B00},
    {"F10", 0x44, false, 0, 0x4400},
    // The enhanced keyboard's F11 and F12.
    {"F11", 0x57, false, 0, 0x8500},
    {"F12", 0x58, false, 0, 0x8600},
    {"Shift+F12", 0x58, false, LShift, 0x8800},
    {"Ctrl+F12", 0x58, false, Ctrl, 0x8A00},
    {"Alt+F12", 0x58, false, Alt, 0x8C00},
    {"Shift+F1", 0x3B, false, LShift, 0x5400},
    {"Ctrl+F3", 0x3D, false, Ctrl, 0x6000},
    {"Alt+F8", 0x42, false, Alt, 0x6F00},
    {"Shift+Tab", 0x0F, false, RShift, 0x0F00},
    {"Tab", 0x0F, false, 0, 0x0F09},
    {"Enter", 0x1C, false, 0, 0x1C0D},
    {"grey Enter", 0x1C, true, 0, 0x1C0D},
    {"Esc", 0x01, false, 0, 0x011B},
    {"Backspace", 0x0E, false, 0, 0x0E08},
    {"Alt+X", 0x2D, false, Alt, 0x2D00},
    {"Ctrl+X", 0x2D, false, Ctrl, 0x2D18},
    {"Ctrl+I", 0x17, false, Ctrl, 0x1709},
    {"x", 0x2D, false, 0, 0x2D78},
    {"Shift+x", 0x2D, false, LShift, 0x2D58},
    {"Caps Lock x", 0x2D, false, Caps, 0x2D58},
    {"Caps Lock Shift+x", 0x2D, false, Caps | LShift, 0x2D78},
    {"Caps Lock 1", 0x02, false, Caps, 0x0231},
    {"Shift+2", 0x03, false, LShift, 0x0340},
    {"Alt+1", 0x02, false, Alt, 0x7800},
    {"Space", 0x39, false, 0, 0x3920},
    {"Shift+/", 0x35, false, LShift, 0x353F},
    {"grey / with Shift", 0x35, true, LShift, 0x352F},
    {"Alt+/", 0x35, false, Alt, 0x3500},
    // The keypad: Num Lock against Shift; grey twins always cursor keys.
    {"keypad Up", 0x48, false, 0, 0x4800},
    {"keypad 8, Num Lock", 0x48, false, Num, 0x4838},
    {"grey Up", 0x48, true, 0, 0x4800},
    {"grey Up, Num Lock", 0x48, true, Num, 0x4800},
    {"grey Up, Shift", 0x48, true, LShift, 0x4800},
    {"keypad Del, Num Lock", 0x53, false, Num, 0x532E},
    {"keypad +", 0x4E, false, 0, 0x4E2B},
    // The editor's drawing tools: Alt with letters and digits; Shift+Del and
    // Shift+Ins read as Del and Ins, told apart by the shift state.
    {"Alt+P", 0x19, false, Alt, 0x1900},
    {"Alt+O", 0x18, false, Alt, 0x1800},
    {"Alt+0", 0x0B, false, Alt, 0x8100},
    {"Alt+5", 0x06, false, Alt, 0x7C00},
    {"grey Del", 0x53, true, 0, 0x5300},
    {"Shift+grey Del", 0x53, true, LShift, 0x5300},
    {"Shift+grey Ins", 0x52, true, RShift, 0x5200},
    {"Ctrl+grey Ins", 0x52, true, Ctrl, 0x9200},
    // Modifier keys alone and releases give nothing.
    {"left Shift", 0x2A, false, LShift, 0},
    {"Ctrl", 0x1D, false, Ctrl, 0},
    {"release of x", 0xAD, false, 0, 0},
    {"release of Esc with Alt", 0x81, false, Alt, 0},
};

TEST(KeyTranslation, TableOfCases) {
  for (const KeyCase& c : kKeyCases) {
    EXPECT_EQ(TranslateKey(c.Scan, c.Grey, c.Shift), c.Code) << c.Name;
  }
}

// The key functions: the character, or 0 and then the scan code.
std::vector<int> ReadAll(PcKeyboard& keyboard) {
  // Relies on KeyWaiting staying true between a 0 and its scan code; otherwise the second half of
  // such a key would be missed.
  std::vector<int> out;
  while (keyboard.KeyWaiting()) out.push_back(keyboard.ReadKey());
  return out;
}

TEST(KeyTranslation, ReadAsCharacterOrZeroAndScanCode) {
  for (const KeyCase& c : kKeyCases) {
    // A new keyboard for each row, so that a key left over from one cannot show up in the next.
    PcKeyboard keyboard;
    keyboard.KeyDown(c.Scan, c.Grey, c.Shift);
    std::vector<int> expected;
    // Code 0 expects nothing at all; x (0x2D78) expects one value, 0x78; Ctrl+Up (0x8D00) expects
    // two, 0 and then 0x8D.
    if (c.Code != 0) {
      expected.push_back(c.Code & 0xFF);
      if ((c.Code & 0xFF) == 0) expected.push_back(c.Code >> 8);
    }
    EXPECT_EQ(ReadAll(keyboard), expected) << c.Name;
  }
}

TEST(KeyBuffer, HoldsFifteenKeysAndDropsTheSixteenth) {
  PcKeyboard keyboard;
  // The characters run from a to p under one scan code. The newest, p, is the one lost; the
  // fifteen older keys stay in order.
  for (int i = 0; i < 16; ++i) keyboard.PutCode(static_cast<std::uint16_t>(0x1E00 | ('a' + i)));
  std::vector<int> expected;
  for (int i = 0; i < 15; ++i) expected.push_back('a' + i);
  EXPECT_EQ(ReadAll(keyboard), expected);
}

TEST(KeyBuffer, FullBufferDropsATranslatedKeyAndWrapsAfterReading) {
  PcKeyboard keyboard;
  for (int i = 0; i < 15; ++i) keyboard.PutCode(0x1E61);
  keyboard.KeyDown(0x48, false, ssCtrl);  // dropped
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  keyboard.KeyDown(0x48, false, ssCtrl);  // fits again, at the wrapped end
  std::vector<int> rest = ReadAll(keyboard);
  // Fourteen of the a's are left with one value each, and Ctrl+Up adds two.
  ASSERT_EQ(rest.size(), 16u);
  EXPECT_EQ(rest[13], 'a');
  EXPECT_EQ(rest[14], 0);
  EXPECT_EQ(rest[15], 0x8D);
  EXPECT_FALSE(keyboard.KeyWaiting());
  // An empty buffer reads as 0, just like the first half of a key without a character, so only
  // KeyWaiting tells the two apart.
  EXPECT_EQ(keyboard.ReadKey(), 0);
}

TEST(KeyBuffer, MarkerOfAGreyKeyIsNoCharacter) {
  PcKeyboard keyboard;
  keyboard.PutCode(0x48E0);  // E0h with a scan code: a grey key
  keyboard.PutCode(0x00E0);  // E0h without one: the character itself
  EXPECT_EQ(ReadAll(keyboard), (std::vector<int>{0, 0x48, 0xE0}));
}

TEST(KeyBuffer, ClearDropsWaitingKeysAndAHalfReadOne) {
  PcKeyboard keyboard;
  keyboard.PutCode(0x3B00);
  keyboard.PutCode(0x1E61);
  // Leaves the scan code 0x3B still to be read. If Clear emptied only the buffer, the next read
  // would give that 0x3B, which would pass for a semicolon.
  EXPECT_EQ(keyboard.ReadKey(), 0);
  keyboard.Clear();
  EXPECT_FALSE(keyboard.KeyWaiting());
}

}  // namespace
