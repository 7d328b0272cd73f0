/*
 * Checks the translation of USB HID key usages into PC scan codes, first against a table with keys
 * of each kind, then by passing the results on to TranslateKey and comparing characters.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "devices/keyboard.h"
#include "platform/hid_scan_codes.h"

namespace {

struct UsageCase {
  const char* Name;
  int Usage;
  std::uint8_t Code;
  // Tells apart keys that share a code: Insert and keypad 0 both give 0x52, and only Insert is
  // grey.
  bool Grey;
};

TEST(HidScanCodes, KeysOfEveryGroup) {
  for (const UsageCase& c : std::vector<UsageCase>{
           {"a", 0x04, 0x1E, false},       {"x", 0x1B, 0x2D, false},      {"z", 0x1D, 0x2C, false},
           {"1", 0x1E, 0x02, false},       {"0", 0x27, 0x0B, false},      {"Enter", 0x28, 0x1C, false},
           {"Esc", 0x29, 0x01, false},     {"Tab", 0x2B, 0x0F, false},    {"Space", 0x2C, 0x39, false},
           {"backslash", 0x31, 0x2B, false}, {"/", 0x38, 0x35, false},    {"F1", 0x3A, 0x3B, false},
           {"F10", 0x43, 0x44, false},     {"F12", 0x45, 0x58, false},    {"Insert", 0x49, 0x52, true},
           {"Delete", 0x4C, 0x53, true},   {"Right", 0x4F, 0x4D, true},   {"Up", 0x52, 0x48, true},
           {"keypad /", 0x54, 0x35, true}, {"keypad *", 0x55, 0x37, false}, {"keypad Enter", 0x58, 0x1C, true},
           {"keypad 1", 0x59, 0x4F, false}, {"keypad 5", 0x5D, 0x4C, false}, {"keypad 8", 0x60, 0x48, false},
           {"keypad 0", 0x62, 0x52, false}, {"keypad .", 0x63, 0x53, false}, {"left Shift", 0xE1, 0x2A, false},
           {"right Shift", 0xE5, 0x36, false}, {"right Ctrl", 0xE4, 0x1D, true}, {"unknown", 0x80, 0, false},
       }) {
    // A usage with no PC key, like 0x80 in the table, gives code 0 and not grey.
    const PcScanCode pc = HidToPcScanCode(c.Usage);
    EXPECT_EQ(pc.Code, c.Code) << c.Name;
    EXPECT_EQ(pc.Grey, c.Grey) << c.Name;
  }
}

TEST(HidScanCodes, LettersGiveTheirCharacters) {
  // Through the keyboard translation the 26 letter usages spell the alphabet.
  for (int i = 0; i < 26; ++i) {
    const PcScanCode pc = HidToPcScanCode(0x04 + i);
    // The low byte of the translated key is the character; with 0 as the last argument letters
    // come out in lower case.
    EXPECT_EQ(TranslateKey(pc.Code, pc.Grey, 0) & 0xFF, 'a' + i);
  }
  for (int i = 0; i < 10; ++i) {
    // HID puts 0 after 9, so i = 9 is usage 0x27 and has to give '0'.
    const PcScanCode pc = HidToPcScanCode(0x1E + i);
    EXPECT_EQ(TranslateKey(pc.Code, pc.Grey, 0) & 0xFF, "1234567890"[i]);
  }
}

}  // namespace
