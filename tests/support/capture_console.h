// A text console for tests: keeps everything written and answers key reads
// from a queue (Enter once the queue is empty, as at the end of real input).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/text_console.h"

class CaptureConsole : public TextConsole {
 public:
  void Write(std::string_view text) override { Text.append(text); }
  void ClearScreen() override { ++Clears; }
  void SetWindow(int left, int top, int right, int bottom) override {
    WindowLeft = left;
    WindowTop = top;
    WindowRight = right;
    WindowBottom = bottom;
  }
  void GotoXY(int column, int row) override {
    CursorColumn = column;
    CursorRow = row;
  }
  bool KeyPressed() override { return !Keys.empty(); }
  std::uint8_t ReadKey() override {
    ++KeyReads;
    if (Keys.empty()) return 13;
    const std::uint8_t key = Keys.front();
    Keys.pop_front();
    return key;
  }
  void QueueKeys(std::string_view keys) {
    for (char c : keys) Keys.push_back(static_cast<std::uint8_t>(c));
  }

  std::string Text;
  std::deque<std::uint8_t> Keys;
  int Clears = 0;
  int KeyReads = 0;
  int WindowLeft = 1, WindowTop = 1, WindowRight = 80, WindowBottom = 25;
  int CursorColumn = 1, CursorRow = 1;
};
