// A text console for tests: records everything written and serves keys from
// a queue; an empty queue reads as Enter, like the end of standard input.
#pragma once

#include <deque>
#include <string>

#include "platform/text_console.h"

class RecordingConsole : public TextConsole {
 public:
  std::string Output;
  std::string Notes;  // every Note, each ended by "\n"
  std::deque<std::uint8_t> Keys;
  int Clears = 0;

  void Write(std::string_view text) override { Output += text; }
  void Note(std::string_view line) override {
    Notes += line;
    Notes += '\n';
  }
  void ClearScreen() override {
    ++Clears;
    Output.clear();
  }
  void SetWindow(int, int, int, int) override {}
  void GotoXY(int, int) override {}
  bool KeyPressed() override { return !Keys.empty(); }
  std::uint8_t ReadKey() override {
    if (Keys.empty()) return 13;
    std::uint8_t k = Keys.front();
    Keys.pop_front();
    return k;
  }
};
