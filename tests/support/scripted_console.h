// A text console for tests: an 80 x 25 screen of cells with the window and
// cursor rules of the real one, and keys taken from a queue. When the queue
// is used up a key reads as Enter, as at the end of real input.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_console.h"
#include "platform/text_screen.h"

class ScriptedConsole : public TextConsole {
 public:
  explicit ScriptedConsole(int columns = 80, int rows = 25) : screen_(columns, rows) {}

  // Queues typed characters, one key each.
  void Type(std::string_view text);
  // Queues raw key codes (an extended key is 0 and then its code).
  void Keys(std::initializer_list<std::uint8_t> codes);
  void Extended(std::uint8_t code) { Keys({0, code}); }
  bool KeysLeft() const { return !keys_.empty(); }
  int KeysRead() const { return keysRead_; }
  // Where the cursor stood (screen column, row) when each key was read.
  struct Position {
    int Column, Row;
    bool operator==(const Position&) const = default;
  };
  const std::vector<Position>& CursorAtKey() const { return cursorAtKey_; }

  // Screen row (from 1) as text, trailing blanks removed.
  std::string Row(int row) const;
  const TextScreen& Screen() const { return screen_; }
  // Everything written, in order.
  const std::string& Output() const { return output_; }

  void Write(std::string_view text) override;
  void ClearScreen() override { screen_.ClearWindow(); }
  void SetWindow(int left, int top, int right, int bottom) override {
    screen_.SetWindow(left, top, right, bottom);
  }
  void GotoXY(int column, int row) override { screen_.GotoXY(column, row); }
  bool KeyPressed() override { return true; }
  std::uint8_t ReadKey() override;
  int ScreenCols() const override { return screen_.Columns(); }
  int ScreenRows() const override { return screen_.Rows(); }

 private:
  TextScreen screen_;
  std::deque<std::uint8_t> keys_;
  int keysRead_ = 0;
  std::vector<Position> cursorAtKey_;
  std::string output_;
};
