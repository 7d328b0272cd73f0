#include "devices/keyboard.h"

#include <array>

namespace {

constexpr std::uint16_t kNone = 0xFFFF;

// The keystroke handler's translations: the Ctrl and Alt codes of the 101-key
// keyboard that older keyboard BIOSes do not produce, by scan code. Every
// code has character 0.
struct ModifiedKey {
  std::uint8_t Scan;
  std::uint16_t Ctrl;
  std::uint16_t Alt;
};

constexpr std::array<ModifiedKey, 27> ModifiedKeyTable{{
    {0x01, kNone, 0x0100},   // Esc
    {0x0E, kNone, 0x0E00},   // Backspace
    {0x0F, 0x9400, 0xA500},  // Tab
    {0x1A, kNone, 0x1A00},   // [
    {0x1B, kNone, 0x1B00},   // ]
    {0x1C, kNone, 0x1C00},   // Enter
    {0x27, kNone, 0x2700},   // ;
    {0x28, kNone, 0x2800},   // '
    {0x29, kNone, 0x2900},   // `
    {0x2B, kNone, 0x2B00},   // backslash
    {0x33, kNone, 0x3300},   // ,
    {0x34, kNone, 0x3400},   // .
    {0x35, kNone, 0x3500},   // /
    {0x37, kNone, 0x3700},   // keypad *
    {0x47, kNone, 0x9700},   // keypad 7 / Home
    {0x48, 0x8D00, 0x9800},  // keypad 8 / Up
    {0x49, kNone, 0x9900},   // keypad 9 / PgUp
    {0x4A, 0x8E00, 0x4A00},  // keypad -
    {0x4B, kNone, 0x9B00},   // keypad 4 / Left
    {0x4C, 0x8F00, 0x9C00},  // keypad 5
    {0x4D, kNone, 0x9D00},   // keypad 6 / Right
    {0x4E, 0x9000, 0x4E00},  // keypad +
    {0x4F, kNone, 0x9F00},   // keypad 1 / End
    {0x50, 0x9100, 0xA000},  // keypad 2 / Down
    {0x51, kNone, 0xA100},   // keypad 3 / PgDn
    {0x52, 0x9200, 0xA200},  // keypad 0 / Ins
    {0x53, 0x9300, 0xA300},  // keypad . / Del
}};

constexpr std::uint8_t kNoRow = 0xFF;
constexpr int kLastTranslated = 0x53;

// The row of ModifiedKeyTable for each scan code, kNoRow for the others.
constexpr std::array<std::uint8_t, kLastTranslated + 1> MakeModifiedRowOfScan() {
  std::array<std::uint8_t, kLastTranslated + 1> table{};
  for (auto& row : table) row = kNoRow;
  for (std::size_t row = 0; row < ModifiedKeyTable.size(); ++row)
    table[ModifiedKeyTable[row].Scan] = static_cast<std::uint8_t>(row);
  return table;
}

constexpr std::array<std::uint8_t, kLastTranslated + 1> ModifiedRowOfScan = MakeModifiedRowOfScan();

// The standard PC keyboard BIOS codes (read key, function 00h) of a US
// layout: scan code in the high byte, character in the low byte, 0 for a
// combination that gives no key. Keypad keys 47h..53h hold the cursor form;
// their digit form is made apart (Num Lock against Shift).
struct BiosKey {
  std::uint16_t Normal, Shift, Ctrl, Alt;
};

constexpr std::array<BiosKey, 0x45> BiosKeys{{
    {0, 0, 0, 0},                               // 00
    {0x011B, 0x011B, 0x011B, 0},                // 01 Esc
    {0x0231, 0x0221, 0, 0x7800},                // 02 1 !
    {0x0332, 0x0340, 0x0300, 0x7900},           // 03 2 @
    {0x0433, 0x0423, 0, 0x7A00},                // 04 3 #
    {0x0534, 0x0524, 0, 0x7B00},                // 05 4 $
    {0x0635, 0x0625, 0, 0x7C00},                // 06 5 %
    {0x0736, 0x075E, 0x071E, 0x7D00},           // 07 6 ^
    {0x0837, 0x0826, 0, 0x7E00},                // 08 7 &
    {0x0938, 0x092A, 0, 0x7F00},                // 09 8 *
    {0x0A39, 0x0A28, 0, 0x8000},                // 0A 9 (
    {0x0B30, 0x0B29, 0, 0x8100},                // 0B 0 )
    {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},           // 0C - _
    {0x0D3D, 0x0D2B, 0, 0x8300},                // 0D = +
    {0x0E08, 0x0E08, 0x0E7F, 0},                // 0E Backspace
    {0x0F09, 0x0F00, 0, 0},                     // 0F Tab
    {0x1071, 0x1051, 0x1011, 0x1000},           // 10 q
    {0x1177, 0x1157, 0x1117, 0x1100},           // 11 w
    {0x1265, 0x1245, 0x1205, 0x1200},           // 12 e
    {0x1372, 0x1352, 0x1312, 0x1300},           // 13 r
    {0x1474, 0x1454, 0x1414, 0x1400},           // 14 t
    {0x1579, 0x1559, 0x1519, 0x1500},           // 15 y
    {0x1675, 0x1655, 0x1615, 0x1600},           // 16 u
    {0x1769, 0x1749, 0x1709, 0x1700},           // 17 i
    {0x186F, 0x184F, 0x180F, 0x1800},           // 18 o
    {0x1970, 0x1950, 0x1910, 0x1900},           // 19 p
    {0x1A5B, 0x1A7B, 0x1A1B, 0},                // 1A [ {
    {0x1B5D, 0x1B7D, 0x1B1D, 0},                // 1B ] }
    {0x1C0D, 0x1C0D, 0x1C0A, 0},                // 1C Enter
    {0, 0, 0, 0},                               // 1D Ctrl
    {0x1E61, 0x1E41, 0x1E01, 0x1E00},           // 1E a
    {0x1F73, 0x1F53, 0x1F13, 0x1F00},           // 1F s
    {0x2064, 0x2044, 0x2004, 0x2000},           // 20 d
    {0x2166, 0x2146, 0x2106, 0x2100},           // 21 f
    {0x2267, 0x2247, 0x2207, 0x2200},           // 22 g
    {0x2368, 0x2348, 0x2308, 0x2300},           // 23 h
    {0x246A, 0x244A, 0x240A, 0x2400},           // 24 j
    {0x256B, 0x254B, 0x250B, 0x2500},           // 25 k
    {0x266C, 0x264C, 0x260C, 0x2600},           // 26 l
    {0x273B, 0x273A, 0, 0},                     // 27 ; :
    {0x2827, 0x2822, 0, 0},                     // 28 ' "
    {0x2960, 0x297E, 0, 0},                     // 29 ` ~
    {0, 0, 0, 0},                               // 2A left Shift
    {0x2B5C, 0x2B7C, 0x2B1C, 0},                // 2B backslash |
    {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},           // 2C z
    {0x2D78, 0x2D58, 0x2D18, 0x2D00},           // 2D x
    {0x2E63, 0x2E43, 0x2E03, 0x2E00},           // 2E c
    {0x2F76, 0x2F56, 0x2F16, 0x2F00},           // 2F v
    {0x3062, 0x3042, 0x3002, 0x3000},           // 30 b
    {0x316E, 0x314E, 0x310E, 0x3100},           // 31 n
    {0x326D, 0x324D, 0x320D, 0x3200},           // 32 m
    {0x332C, 0x333C, 0, 0},                     // 33 , <
    {0x342E, 0x343E, 0, 0},                     // 34 . >
    {0x352F, 0x353F, 0, 0},                     // 35 / ?
    {0, 0, 0, 0},                               // 36 right Shift
    {0x372A, 0x372A, 0, 0},                     // 37 keypad *
    {0, 0, 0, 0},                               // 38 Alt
    {0x3920, 0x3920, 0x3920, 0x3920},           // 39 Space
    {0, 0, 0, 0},                               // 3A Caps Lock
    {0x3B00, 0x5400, 0x5E00, 0x6800},           // 3B F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},           // 3C F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},           // 3D F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},           // 3E F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},           // 3F F5
    {0x4000, 0x5900, 0x6300, 0x6D00},           // 40 F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},           // 41 F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},           // 42 F8
    {0x4300, 0x5C00, 0x6600, 0x7000},           // 43 F9
    {0x4400, 0x5D00, 0x6700, 0x7100},           // 44 F10
}};

// F11 and F12 (scan codes 57h, 58h) came with the enhanced keyboard, whose
// BIOS gives them codes past the others.
constexpr BiosKey F11Key{0x8500, 0x8700, 0x8900, 0x8B00};
constexpr BiosKey F12Key{0x8600, 0x8800, 0x8A00, 0x8C00};

// Keypad 47h..53h: the cursor form, its Ctrl form, and the digit form.
struct KeypadKey {
  std::uint16_t Cursor, Ctrl, Digit;
};

constexpr std::array<KeypadKey, 13> KeypadKeys{{
    {0x4700, 0x7700, 0x4737},  // 47 7 Home
    {0x4800, 0, 0x4838},       // 48 8 Up
    {0x4900, 0x8400, 0x4939},  // 49 9 PgUp
    {0x4A2D, 0, 0x4A2D},       // 4A -
    {0x4B00, 0x7300, 0x4B34},  // 4B 4 Left
    {0, 0, 0x4C35},            // 4C 5
    {0x4D00, 0x7400, 0x4D36},  // 4D 6 Right
    {0x4E2B, 0, 0x4E2B},       // 4E +
    {0x4F00, 0x7500, 0x4F31},  // 4F 1 End
    {0x5000, 0, 0x5032},       // 50 2 Down
    {0x5100, 0x7600, 0x5133},  // 51 3 PgDn
    {0x5200, 0, 0x5230},       // 52 0 Ins
    {0x5300, 0, 0x532E},       // 53 . Del
}};

constexpr bool IsKeypad(std::uint8_t scan) { return scan >= 0x47 && scan <= 0x53; }
constexpr bool IsKeypadSign(std::uint8_t scan) { return scan == 0x4A || scan == 0x4E; }

bool ShiftHeld(std::uint8_t shift) { return (shift & (ssLeftShift | ssRightShift)) != 0; }

// The keypad gives cursor keys unless Num Lock and Shift disagree.
bool KeypadAsCursor(std::uint8_t shift) {
  return ((shift & ssNumLock) != 0) == ShiftHeld(shift);
}

bool IsLetter(std::uint16_t code) {
  const std::uint8_t c = code & 0xFF;
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// What the BIOS makes of a key press.
std::uint16_t BiosCode(std::uint8_t scan, bool grey, std::uint8_t shift) {
  const bool alt = shift & ssAlt;
  const bool ctrl = shift & ssCtrl;
  if (grey) {
    // Grey cursor keys act as their keypad twins in cursor form whatever
    // Num Lock and Shift say; grey / and grey Enter as the main keys.
    if (IsKeypad(scan) && !IsKeypadSign(scan) && scan != 0x4C) {
      const KeypadKey& key = KeypadKeys[scan - 0x47];
      if (alt) return 0;
      return ctrl ? key.Ctrl : key.Cursor;
    }
    if (scan == 0x35) return alt || ctrl ? 0 : 0x352F;
    if (scan != 0x1C) return 0;
  }
  if (IsKeypad(scan)) {
    const KeypadKey& key = KeypadKeys[scan - 0x47];
    if (alt) return 0;  // Alt and keypad digits enter a character code
    if (ctrl) return key.Ctrl;
    return KeypadAsCursor(shift) ? key.Cursor : key.Digit;
  }
  if (scan >= BiosKeys.size() && scan != 0x57 && scan != 0x58) return 0;
  const BiosKey& key = scan == 0x57 ? F11Key : scan == 0x58 ? F12Key : BiosKeys[scan];
  if (alt) return key.Alt;
  if (ctrl) return key.Ctrl;
  bool shifted = ShiftHeld(shift);
  if ((shift & ssCapsLock) && IsLetter(key.Normal)) shifted = !shifted;
  return shifted ? key.Shift : key.Normal;
}

}  // namespace

std::uint16_t TranslateKey(std::uint8_t scanCode, bool grey, std::uint8_t shiftState) {
  const bool ctrl = shiftState & ssCtrl;
  const bool alt = shiftState & ssAlt;
  if (!ctrl && !alt) {
    // Keypad 5 as a cursor key, which the BIOS leaves without a code.
    if (scanCode == 0x4C && !grey && KeypadAsCursor(shiftState)) return 0x4C00;
    return BiosCode(scanCode, grey, shiftState);
  }
  if (ctrl && alt) return BiosCode(scanCode, grey, shiftState);  // Ctrl+Alt+Del and the like
  if (alt && (shiftState & ssLeftShift) && !(shiftState & ssRightShift))
    return BiosCode(scanCode, grey, shiftState);
  if (scanCode > kLastTranslated) return BiosCode(scanCode, grey, shiftState);
  const std::uint8_t row = ModifiedRowOfScan[scanCode];
  if (row == kNoRow) return BiosCode(scanCode, grey, shiftState);
  const std::uint16_t code = alt ? ModifiedKeyTable[row].Alt : ModifiedKeyTable[row].Ctrl;
  if (code == kNone) return BiosCode(scanCode, grey, shiftState);
  return code;
}

void PcKeyboard::KeyDown(std::uint8_t scanCode, bool grey, std::uint8_t shiftState) {
  const std::uint16_t code = TranslateKey(scanCode, grey, shiftState);
  if (code != 0) Put(code, shiftState);
}

void PcKeyboard::PutCode(std::uint16_t code) { Put(code, 0); }

void PcKeyboard::Put(std::uint16_t code, std::uint8_t shiftState) {
  // The buffer keeps one word free to tell full from empty: 15 keys.
  const int next = (tail_ + 1) % 16;
  if (next == head_) return;
  buffer_[tail_] = code;
  shifts_[tail_] = shiftState;
  tail_ = next;
}

bool PcKeyboard::KeyWaiting() const { return pendingScan_ || head_ != tail_; }

std::uint8_t PcKeyboard::ReadKey() {
  if (pendingScan_) {
    pendingScan_ = false;
    return scan_;
  }
  if (head_ == tail_) return 0;
  const std::uint16_t code = buffer_[head_];
  readShift_ = shifts_[head_];
  head_ = (head_ + 1) % 16;
  std::uint8_t character = code & 0xFF;
  const std::uint8_t scan = code >> 8;
  // A grey key's E0h marker is no character.
  if (character == 0xE0 && scan != 0) character = 0;
  if (character == 0) {
    pendingScan_ = true;
    scan_ = scan;
  }
  return character;
}

void PcKeyboard::Clear() {
  head_ = tail_ = 0;
  pendingScan_ = false;
}
