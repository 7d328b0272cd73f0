// A text screen of character cells with an output window and a cursor, as a
// PC text console keeps it: positions inside the window are counted from 1,
// writing wraps at the window's right edge, a line end goes to the window's
// first column on the next row, and a step past the window's last row scrolls
// the window (and only the window) up by one row.
//
// One cell holds one character: a single byte, or a UTF-8 lead byte with the
// continuation bytes that follow it, so that a name in UTF-8 takes as many
// cells as the terminal shows characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TextScreen {
 public:
  // Told of every change, so that a real screen can follow the model.
  class Listener {
   public:
    virtual ~Listener() = default;
    // One cell was written (screen column and row, from 1).
    virtual void CellWritten(int column, int row) = 0;
    // The window's cells moved up one row; its last row is now blank.
    virtual void WindowScrolled() = 0;
    // The window's cells became blank.
    virtual void WindowCleared() = 0;
  };

  TextScreen(int columns, int rows);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  // Screen columns and rows from 1. Sides beyond the screen are cut to it;
  // a window left with no cell keeps the old one.
  void SetWindow(int left, int top, int right, int bottom);
  int WindowLeft() const { return left_; }
  int WindowTop() const { return top_; }
  int WindowRight() const { return right_; }
  int WindowBottom() const { return bottom_; }
  bool WindowIsWholeScreen() const {
    return left_ == 1 && top_ == 1 && right_ == columns_ && bottom_ == rows_;
  }

  // Blanks the window and puts the cursor at its first cell.
  void ClearWindow();
  // Window coordinates; a position outside the window is ignored.
  void GotoXY(int column, int row);
  // Cursor in screen coordinates.
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }

  // "\n" is a line end (first column, next row), "\r" goes to the first
  // column, "\b" one column back but not out of the window, "\a" is ignored.
  void Write(std::string_view text);

  // The text of a cell (" " when blank) and of a whole screen row.
  const std::string& Cell(int column, int row) const;
  std::string RowText(int row) const;

  void SetListener(Listener* listener) { listener_ = listener; }

 private:
  void PutCell(std::string character);
  void LineFeed();
  std::string& At(int column, int row) { return cells_[(row - 1) * columns_ + (column - 1)]; }

  int columns_, rows_;
  int left_ = 1, top_ = 1, right_, bottom_;
  int cursorColumn_ = 1, cursorRow_ = 1;
  std::vector<std::string> cells_;
  Listener* listener_ = nullptr;
};
