#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/keyboard.h"
#include "platform/terminal_keys.h"

namespace {

class KeyboardFeed : public KeyEventSink {
 public:
  void KeyDown(std::uint8_t scanCode, bool grey, std::uint8_t shiftState) override {
    keyboard.KeyDown(scanCode, grey, shiftState);
  }
  void PutCode(std::uint16_t code) override { keyboard.PutCode(code); }
  PcKeyboard keyboard;
};

// Decodes the whole byte string as the end of the input and returns the key
// codes the program reads: a character, or 0 and then the extended code.
std::vector<int> ReadCodes(const std::string& bytes) {
  KeyboardFeed feed;
  std::vector<int> codes;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t used = DecodeTerminalKey(data + at, bytes.size() - at, false, feed);
    if (used == 0) {
      ADD_FAILURE() << "no byte taken at " << at;
      break;
    }
    at += used;
    while (feed.keyboard.KeyWaiting()) codes.push_back(feed.keyboard.ReadKey());
  }
  return codes;
}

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

TEST(TerminalKeys, CharactersAndControlBytes) {
  Check({
      {"a", {'a'}}, {"Z", {'Z'}}, {"7", {'7'}}, {"/", {'/'}}, {"\\", {'\\'}}, {":", {':'}},
      {".", {'.'}}, {"_", {'_'}}, {"-", {'-'}}, {" ", {' '}}, {"~", {'~'}}, {"\"", {'"'}},
      {"\r", {13}}, {"\n", {13}},        // CR and LF are Enter
      {"\x7f", {8}}, {"\b", {8}},        // DEL and BS are Backspace
      {"\t", {9}},
      {"\x1b", {27}},                    // a lone Esc
      {"\x1b\x1b", {27, 27}},
      {"\x01", {1}}, {"\x1a", {26}},     // Ctrl+A, Ctrl+Z
      {std::string(1, '\0'), {0, 3}},    // Ctrl+2
      {"\x1f", {31}},                    // Ctrl+-
      {"pic.bmp\r", {'p', 'i', 'c', '.', 'b', 'm', 'p', 13}},
  });
}

TEST(TerminalKeys, CursorAndEditingKeysInEveryForm) {
  Check({
      // xterm normal and application cursor keys, Linux console, tmux
      {"\x1b[A", {0, 72}}, {"\x1b[B", {0, 80}}, {"\x1b[C", {0, 77}}, {"\x1b[D", {0, 75}},
      {"\x1bOA", {0, 72}}, {"\x1bOB", {0, 80}}, {"\x1bOC", {0, 77}}, {"\x1bOD", {0, 75}},
      {"\x1b[H", {0, 71}}, {"\x1bOH", {0, 71}}, {"\x1b[1~", {0, 71}}, {"\x1b[7~", {0, 71}},
      {"\x1b[F", {0, 79}}, {"\x1bOF", {0, 79}}, {"\x1b[4~", {0, 79}}, {"\x1b[8~", {0, 79}},
      {"\x1b[5~", {0, 73}}, {"\x1b[6~", {0, 81}}, {"\x1b[2~", {0, 82}}, {"\x1b[3~", {0, 83}},
      {"\x1b[Z", {0, 15}},                               // Shift+Tab
      {"\x1b[E", {0, 76}}, {"\x1b[G", {0, 76}}, {"\x1bOE", {0, 76}},  // keypad 5
      {"\x1bOM", {13}},                                  // keypad Enter
  });
}

TEST(TerminalKeys, FunctionKeysInEveryForm) {
  Check({
      {"\x1bOP", {0, 59}}, {"\x1bOQ", {0, 60}}, {"\x1bOR", {0, 61}}, {"\x1bOS", {0, 62}},
      {"\x1b[11~", {0, 59}}, {"\x1b[12~", {0, 60}}, {"\x1b[13~", {0, 61}}, {"\x1b[14~", {0, 62}},
      {"\x1b[[A", {0, 59}}, {"\x1b[[B", {0, 60}}, {"\x1b[[C", {0, 61}}, {"\x1b[[D", {0, 62}},
      {"\x1b[[E", {0, 63}}, {"\x1b[15~", {0, 63}},
      {"\x1b[17~", {0, 64}}, {"\x1b[18~", {0, 65}}, {"\x1b[19~", {0, 66}}, {"\x1b[20~", {0, 67}},
      {"\x1b[21~", {0, 68}},
  });
}

TEST(TerminalKeys, ModifiersGiveTheBiosCombinations) {
  Check({
      {"\x1b[1;5A", {0, 0x8D}}, {"\x1b[1;5B", {0, 0x91}},   // Ctrl+Up, Ctrl+Down
      {"\x1b[1;5D", {0, 0x73}}, {"\x1b[1;5C", {0, 0x74}},   // Ctrl+Left, Ctrl+Right
      {"\x1bOa", {0, 0x8D}}, {"\x1bO5A", {0, 0x8D}},        // rxvt, old xterm
      {"\x1b[1;3A", {0, 0x98}}, {"\x1b\x1b[A", {0, 0x98}},  // Alt+Up
      {"\x1b[1;2A", {0, 72}}, {"\x1b[a", {0, 72}},          // Shift+Up is Up
      {"\x1b[1;5H", {0, 0x77}}, {"\x1b[4;5~", {0, 0x75}},   // Ctrl+Home, Ctrl+End
      {"\x1b[5;5~", {0, 0x84}}, {"\x1b[6^", {0, 0x76}},     // Ctrl+PgUp, Ctrl+PgDn
      {"\x1b[2;5~", {0, 0x92}}, {"\x1b[3;5~", {0, 0x93}},   // Ctrl+Ins, Ctrl+Del
      {"\x1b[1;2P", {0, 0x54}}, {"\x1b[1;5P", {0, 0x5E}}, {"\x1b[1;3P", {0, 0x68}},  // F1
      {"\x1bO2P", {0, 0x54}},
      {"\x1b[15;2~", {0, 0x58}}, {"\x1b[21;5~", {0, 0x67}}, {"\x1b[21;3~", {0, 0x71}},
      {"\x1bx", {0, 0x2D}}, {"\x1bX", {0, 0x2D}}, {"\x1b" "1", {0, 0x78}},  // Alt+X, Alt+1
      {"\x1b[", {0, 0x1A}},                                  // Alt+[ at the end of input
      {"\x1b\t", {0, 0xA5}},                                 // Alt+Tab
  });
}

TEST(TerminalKeys, OtherCharactersAndUnknownSequences) {
  Check({
      {"\xc3\xa9", {0x82}}, {"\xce\xb1", {0xE0}},  // in the PC character set
      {"\xe2\x82\xac", {}},                        // not in it
      {"\x80", {}}, {"\xc3", {}},                  // broken UTF-8
      {"\x1b[?1;2c", {}}, {"\x1b[200~", {}}, {"\x1b[I", {}}, {"\x1b[<0;1;2M", {}},
      {"\x1b[1;5", {}},                            // cut short at the end
      {"\x1b[Ax", {0, 72, 'x'}}, {"\x1b[?1cq", {'q'}},
  });
}

TEST(TerminalKeys, WaitsForTheRestOfASequence) {
  KeyboardFeed feed;
  for (std::string start : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\x1b\x1b", "\x1b\x1b[", "\xc3",
                            "\x1b\xe2\x82"}) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(start.data());
    EXPECT_EQ(DecodeTerminalKey(data, start.size(), true, feed), 0u) << start.size();
  }
  EXPECT_FALSE(feed.keyboard.KeyWaiting());
  const std::string whole = "\x1b[1;5Ab";
  EXPECT_EQ(DecodeTerminalKey(reinterpret_cast<const std::uint8_t*>(whole.data()), whole.size(), true, feed), 6u);
  EXPECT_EQ(feed.keyboard.ReadKey(), 0);
  EXPECT_EQ(feed.keyboard.ReadKey(), 0x8D);
}

}  // namespace
