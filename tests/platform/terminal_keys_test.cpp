/*
 * Feeds byte strings, as terminals send them for keys, to DecodeTerminalKey and compares the codes
 * that then come out of a PcKeyboard. The decoder returns how many bytes it took and puts the
 * resulting keys into the keyboard, so a caller advances by that count and reads the keys from
 * there. Its flag says whether more bytes may follow: with true an unfinished sequence takes
 * nothing, with false it must be settled from what is there. The tables run with false, and the
 * last test covers true.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/keyboard.h"
#include "platform/key_codes.h"
#include "platform/terminal_keys.h"

namespace {

// Decodes the whole byte string as the end of the input and returns the key
// codes the program reads: a character, or 0 and then the extended code.
std::vector<int> ReadCodes(const std::string& bytes) {
  PcKeyboard keyboard;
  std::vector<int> codes;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::size_t at = 0;
  while (at < bytes.size()) {
    // The false tells the decoder that nothing follows, so a lone Esc byte or a cut sequence has
    // to be settled now.
    const std::size_t used = DecodeTerminalKey(data + at, bytes.size() - at, false, keyboard);
    // Without this stop a decoder that takes nothing would keep the loop running forever.
    if (used == 0) {
      ADD_FAILURE() << "no byte taken at " << at;
      break;
    }
    at += used;
    while (keyboard.KeyWaiting()) codes.push_back(keyboard.ReadKey());
  }
  return codes;
}

// An empty code list means that the bytes must be taken without giving a key.
struct Case {
  std::string bytes;
  std::vector<int> codes;
};

void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::string shown;
    for (unsigned char b : c.bytes) shown += b < 0x20 || b >= 0x7F ? "\\x" + std::to_string(b) : std::string(1, b);
    EXPECT_EQ(ReadCodes(c.bytes), c.codes) << "bytes " << shown;
  }
}

// The zero byte is built with a length and a fill character because a string made from the literal
// "\0" would end before it and be empty.
TEST(TerminalKeys, CharactersAndControlBytes) {
  Check({
      {"a", {'a'}}, {"Z", {'Z'}}, {"7", {'7'}}, {"/", {'/'}}, {"\\", {'\\'}}, {":", {':'}},
      {".", {'.'}}, {"_", {'_'}}, {"-", {'-'}}, {" ", {' '}}, {"~", {'~'}}, {"\"", {'"'}},
      {"\r", {kEnter}}, {"\n", {kEnter}},        // CR and LF are Enter
      {"\x7f", {kBackspace}}, {"\b", {kBackspace}},        // DEL and BS are Backspace
      {"\t", {kTab}},
      {"\x1b", {kEsc}},                    // a lone Esc
      {"\x1b\x1b", {kEsc, kEsc}},
      {"\x01", {1}}, {"\x1a", {26}},     // Ctrl+A, Ctrl+Z
      {std::string(1, '\0'), {0, 3}},    // Ctrl+2
      {"\x1f", {31}},                    // Ctrl+-
      {"pic.bmp\r", {'p', 'i', 'c', '.', 'b', 'm', 'p', kEnter}},
  });
}

// Terminals differ in what they send for one key, so each group lists several spellings that must
// end in the same code. Home, for example, comes as a letter form with [ or O, or as number 1 or 7
// before a tilde, and gives 0 and 71 each time.
TEST(TerminalKeys, CursorAndEditingKeysInEveryForm) {
  Check({
      // xterm normal and application cursor keys, Linux console, tmux
      {"\x1b[A", {0, kxUp}}, {"\x1b[B", {0, kxDown}}, {"\x1b[C", {0, kxRight}}, {"\x1b[D", {0, kxLeft}},
      {"\x1bOA", {0, kxUp}}, {"\x1bOB", {0, kxDown}}, {"\x1bOC", {0, kxRight}}, {"\x1bOD", {0, kxLeft}},
      {"\x1b[H", {0, 71}}, {"\x1bOH", {0, 71}}, {"\x1b[1~", {0, 71}}, {"\x1b[7~", {0, 71}},
      {"\x1b[F", {0, 79}}, {"\x1bOF", {0, 79}}, {"\x1b[4~", {0, 79}}, {"\x1b[8~", {0, 79}},
      {"\x1b[5~", {0, 73}}, {"\x1b[6~", {0, 81}}, {"\x1b[2~", {0, 82}}, {"\x1b[3~", {0, 83}},
      {"\x1b[Z", {0, kxShiftTab}},                               // Shift+Tab
      {"\x1b[E", {0, 76}}, {"\x1b[G", {0, 76}}, {"\x1bOE", {0, 76}},  // keypad 5
      {"\x1bOM", {kEnter}},                                  // keypad Enter
  });
}

TEST(TerminalKeys, FunctionKeysInEveryForm) {
  Check({
      {"\x1bOP", {0, kxF1}}, {"\x1bOQ", {0, kxF2}}, {"\x1bOR", {0, kxF3}}, {"\x1bOS", {0, kxF4}},
      {"\x1b[11~", {0, kxF1}}, {"\x1b[12~", {0, kxF2}}, {"\x1b[13~", {0, kxF3}}, {"\x1b[14~", {0, kxF4}},
      {"\x1b[[A", {0, kxF1}}, {"\x1b[[B", {0, kxF2}}, {"\x1b[[C", {0, kxF3}}, {"\x1b[[D", {0, kxF4}},
      {"\x1b[[E", {0, kxF5}}, {"\x1b[15~", {0, kxF5}},
      {"\x1b[17~", {0, kxF6}}, {"\x1b[18~", {0, kxF7}}, {"\x1b[19~", {0, kxF8}}, {"\x1b[20~", {0, kxF9}},
      {"\x1b[21~", {0, kxF10}},
  });
}

// In the xterm forms the number after the semicolon is 1 plus 1 for Shift, 2 for Alt and 4 for
// Ctrl, so 2, 3 and 5 stand for one modifier each. F1 thus gives 0x54, 0x68 and 0x5E. An extra Esc
// in front also means Alt. The literal for Alt+1 is split because "\x1b1" would be read as one
// longer hex escape.
TEST(TerminalKeys, ModifiersGiveTheBiosCombinations) {
  Check({
      {"\x1b[1;5A", {0, kxCtrlUp}}, {"\x1b[1;5B", {0, kxCtrlDown}},   // Ctrl+Up, Ctrl+Down
      {"\x1b[1;5D", {0, kxCtrlLeft}}, {"\x1b[1;5C", {0, kxCtrlRight}},   // Ctrl+Left, Ctrl+Right
      {"\x1bOa", {0, kxCtrlUp}}, {"\x1bO5A", {0, kxCtrlUp}},        // rxvt, old xterm
      {"\x1b[1;3A", {0, 0x98}}, {"\x1b\x1b[A", {0, 0x98}},  // Alt+Up
      {"\x1b[1;2A", {0, kxUp}}, {"\x1b[a", {0, kxUp}},          // Shift+Up is Up
      {"\x1b[1;5H", {0, 0x77}}, {"\x1b[4;5~", {0, 0x75}},   // Ctrl+Home, Ctrl+End
      {"\x1b[5;5~", {0, 0x84}}, {"\x1b[6^", {0, 0x76}},     // Ctrl+PgUp, Ctrl+PgDn
      {"\x1b[2;5~", {0, 0x92}}, {"\x1b[3;5~", {0, 0x93}},   // Ctrl+Ins, Ctrl+Del
      {"\x1b[1;2P", {0, 0x54}}, {"\x1b[1;5P", {0, 0x5E}}, {"\x1b[1;3P", {0, 0x68}},  // F1
      {"\x1bO2P", {0, 0x54}},
      {"\x1b[15;2~", {0, 0x58}}, {"\x1b[21;5~", {0, 0x67}}, {"\x1b[21;3~", {0, 0x71}},
      {"\x1bx", {0, kxAltX}}, {"\x1bX", {0, kxAltX}}, {"\x1b" "1", {0, 0x78}},  // Alt+X, Alt+1
      {"\x1b[", {0, 0x1A}},                                  // Alt+[ at the end of input
      {"\x1b\t", {0, 0xA5}},                                 // Alt+Tab
  });
}

// An unknown sequence must be taken up to its final byte, or its tail would be read as typed text.
// In the last row the bytes through c vanish and q still arrives as a key.
TEST(TerminalKeys, OtherCharactersAndUnknownSequences) {
  Check({
      {"\xc3\xa9", {0x82}}, {"\xce\xb1", {0xE0}},  // in the PC character set
      {"\xe2\x82\xac", {}},                        // not in it
      {"\x80", {}}, {"\xc3", {}},                  // broken UTF-8
      {"\x1b[?1;2c", {}}, {"\x1b[200~", {}}, {"\x1b[I", {}}, {"\x1b[<0;1;2M", {}},
      {"\x1b[1;5", {}},                            // cut short at the end
      {"\x1b[Ax", {0, kxUp, 'x'}}, {"\x1b[?1cq", {'q'}},
  });
}

TEST(TerminalKeys, WaitsForTheRestOfASequence) {
  PcKeyboard keyboard;
  // Each start could still grow into a longer sequence, so nothing may be taken yet. The first
  // one, a bare Esc, is the Esc key when the flag is false.
  for (std::string start : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\x1b\x1b", "\x1b\x1b[", "\xc3",
                            "\x1b\xe2\x82"}) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(start.data());
    EXPECT_EQ(DecodeTerminalKey(data, start.size(), true, keyboard), 0u) << start.size();
  }
  EXPECT_FALSE(keyboard.KeyWaiting());
  const std::string whole = "\x1b[1;5Ab";
  // The sequence is Esc, [, 1, ;, 5 and A, six bytes. The b stays for the next call, since one
  // call decodes one key even when more bytes are at hand.
  EXPECT_EQ(DecodeTerminalKey(reinterpret_cast<const std::uint8_t*>(whole.data()), whole.size(), true, keyboard), 6u);
  EXPECT_EQ(keyboard.ReadKey(), 0);
  EXPECT_EQ(keyboard.ReadKey(), kxCtrlUp);
}

}  // namespace
