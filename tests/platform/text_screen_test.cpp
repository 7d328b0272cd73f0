/*
 * Writes to a TextScreen held in memory and reads back its cells, cursor and window. SetWindow and
 * the cursor queries use screen coordinates counted from 1, while GotoXY counts from the window's
 * own corner. Wrapping, scrolling, backspace and clearing are confined to the current window, and
 * setting a window moves the cursor to its top left cell.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text_screen.h"

namespace {

std::string Trimmed(const TextScreen& screen, int row) {
  std::string text = screen.RowText(row);
  // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(TextScreen, WritingWrapsAndEndsLinesInsideTheWindow) {
  TextScreen screen(80, 25);
  screen.Write("left");
  screen.SetWindow(5, 5, 10, 7);  // 6 columns, 3 rows
  EXPECT_EQ(screen.CursorColumn(), 5);
  EXPECT_EQ(screen.CursorRow(), 5);
  // After abcdef the row is full and gh wraps. The line feed also returns to the window's first
  // column, where ij is written, and the carriage return lets k replace i.
  screen.Write("abcdefgh\nij\rk");
  EXPECT_EQ(Trimmed(screen, 1), "left");
  EXPECT_EQ(Trimmed(screen, 5), "    abcdef");
  EXPECT_EQ(Trimmed(screen, 6), "    gh");
  EXPECT_EQ(Trimmed(screen, 7), "    kj");
  EXPECT_EQ(screen.CursorColumn(), 6);
  EXPECT_EQ(screen.CursorRow(), 7);
}

TEST(TextScreen, ScrollingMovesOnlyTheWindow) {
  TextScreen screen(20, 6);
  for (int row = 1; row <= 6; ++row) {
    screen.GotoXY(1, row);
    screen.Write(std::string(20, static_cast<char>('0' + row)));
  }
  // The whole screen's last cell scrolled it once already.
  EXPECT_EQ(Trimmed(screen, 1), std::string(20, '2'));
  EXPECT_EQ(Trimmed(screen, 6), "");
  screen.SetWindow(3, 2, 6, 4);
  // CCCC fills the window's last cell, which scrolls AAAA out at once and leaves a blank row for
  // DD.
  screen.Write("AAAA" "BBBB" "CCCC" "DD");  // a fourth row in a window of three
  EXPECT_EQ(screen.RowText(1), std::string(20, '2'));
  EXPECT_EQ(screen.RowText(2), "33BBBB" + std::string(14, '3'));
  EXPECT_EQ(screen.RowText(3), "44CCCC" + std::string(14, '4'));
  EXPECT_EQ(screen.RowText(4), "55DD  " + std::string(14, '5'));
  EXPECT_EQ(screen.RowText(5), std::string(20, '6'));
}

TEST(TextScreen, CursorMovesStayInsideTheWindow) {
  TextScreen screen(80, 25);
  screen.SetWindow(5, 5, 80, 25);
  // Column 27 of a window starting at 5 is 5 + 27 - 1 = 31. The window has 76 columns and 21 rows,
  // so 77 and 22 are the first places outside.
  screen.GotoXY(27, 1);
  EXPECT_EQ(screen.CursorColumn(), 31);
  EXPECT_EQ(screen.CursorRow(), 5);
  for (auto [column, row] : {std::pair{77, 1}, {1, 22}, {0, 1}, {1, 0}}) {
    screen.GotoXY(column, row);  // outside: ignored
    EXPECT_EQ(screen.CursorColumn(), 31);
    EXPECT_EQ(screen.CursorRow(), 5);
  }
  screen.GotoXY(1, 2);
  // Backspace moves the cursor without erasing: X replaces a, and b remains.
  screen.Write("ab\b\b\b\bX");  // backspace stops at the window's first column
  EXPECT_EQ(Trimmed(screen, 6), "    Xb");
  screen.ClearWindow();
  EXPECT_EQ(Trimmed(screen, 6), "");
  EXPECT_EQ(screen.CursorColumn(), 5);
  EXPECT_EQ(screen.CursorRow(), 5);
}

TEST(TextScreen, WindowSidesAreCutToTheScreen) {
  TextScreen screen(60, 20);
  screen.SetWindow(5, 5, 80, 25);
  EXPECT_EQ(screen.WindowRight(), 60);
  EXPECT_EQ(screen.WindowBottom(), 20);
  screen.SetWindow(70, 1, 80, 25);  // no cell left: the old window stays
  EXPECT_EQ(screen.WindowLeft(), 5);
  screen.SetWindow(1, 1, 80, 25);
  EXPECT_TRUE(screen.WindowIsWholeScreen());
}

TEST(TextScreen, AUtf8CharacterTakesOneCell) {
  TextScreen screen(10, 2);
  // The literal is split before b because b is a hex digit and would join the escape.
  screen.Write("a\xc3\xa9" "b\xe2\x82\xac" "\xff");
  EXPECT_EQ(screen.Cell(2, 1), "\xc3\xa9");
  EXPECT_EQ(screen.Cell(3, 1), "b");
  EXPECT_EQ(screen.Cell(4, 1), "\xe2\x82\xac");
  EXPECT_EQ(screen.Cell(5, 1), "\xff");
  EXPECT_EQ(screen.CursorColumn(), 6);
}

}  // namespace
