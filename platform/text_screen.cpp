/*
 * Keeps the whole screen's cells in one vector, row after row, and changes them only inside the
 * current window. Write cuts text into characters, PutCell stores each at the cursor and steps on,
 * and LineFeed moves down or scrolls. The cursor is held in screen coordinates and stays inside
 * the window, so the cells can be indexed without a check. The listener is called after the cells
 * have changed and can read the new contents.
 */
#include "platform/text_screen.h"

#include <algorithm>

namespace {

const std::string kBlank = " ";

// Continuation bytes that a UTF-8 lead byte announces; 0 for any other byte.
int ContinuationBytes(unsigned char c) {
  if (c >= 0xC2 && c <= 0xDF) return 1;
  if (c >= 0xE0 && c <= 0xEF) return 2;
  if (c >= 0xF0 && c <= 0xF4) return 3;
  return 0;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// Members are initialised in the order they are declared, so right_, bottom_ and cells_ see sizes
// already raised to at least 1.
TextScreen::TextScreen(int columns, int rows)
    : columns_(std::max(columns, 1)),
      rows_(std::max(rows, 1)),
      right_(columns_),
      bottom_(rows_),
      cells_(static_cast<std::size_t>(columns_) * rows_, kBlank) {}

void TextScreen::SetWindow(int left, int top, int right, int bottom) {
  left = std::max(left, 1);
  top = std::max(top, 1);
  right = std::min(right, columns_);
  bottom = std::min(bottom, rows_);
  // Tested before any member changes, so a refused window leaves the cursor where it was.
  if (left > right || top > bottom) return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  cursorColumn_ = left_;
  cursorRow_ = top_;
}

void TextScreen::ClearWindow() {
  for (int row = top_; row <= bottom_; ++row)
    for (int column = left_; column <= right_; ++column) At(column, row) = kBlank;
  cursorColumn_ = left_;
  cursorRow_ = top_;
  if (listener_) listener_->WindowCleared();
}

void TextScreen::GotoXY(int column, int row) {
  // With a window on columns 11 to 20, column 10 becomes screen column 20 and column 11 is
  // ignored.
  if (column < 1 || row < 1 || column > right_ - left_ + 1 || row > bottom_ - top_ + 1) return;
  cursorColumn_ = left_ + column - 1;
  cursorRow_ = top_ + row - 1;
}

void TextScreen::Write(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\n':
        cursorColumn_ = left_;
        LineFeed();
        break;
      case '\r':
        cursorColumn_ = left_;
        break;
      case '\b':
        if (cursorColumn_ > left_) --cursorColumn_;
        break;
      case '\a':
        break;
      default: {
        std::string character(1, static_cast<char>(c));
        for (int more = ContinuationBytes(c); more > 0 && i + 1 < text.size() &&
                                              IsContinuation(static_cast<unsigned char>(text[i + 1]));
             --more)
          character += text[++i];
        PutCell(std::move(character));
      }
    }
  }
}

void TextScreen::PutCell(std::string character) {
  At(cursorColumn_, cursorRow_) = std::move(character);
  if (listener_) listener_->CellWritten(cursorColumn_, cursorRow_);
  // The wrap happens at once: a character in the window's last cell scrolls it, leaving the cursor
  // at the start of the blank last row.
  if (++cursorColumn_ > right_) {
    cursorColumn_ = left_;
    LineFeed();
  }
}

void TextScreen::LineFeed() {
  if (cursorRow_ < bottom_) {
    ++cursorRow_;
    return;
  }
  // Goes from the top down, so each row is copied before it is overwritten.
  for (int row = top_; row < bottom_; ++row)
    for (int column = left_; column <= right_; ++column) At(column, row) = At(column, row + 1);
  for (int column = left_; column <= right_; ++column) At(column, bottom_) = kBlank;
  if (listener_) listener_->WindowScrolled();
}

const std::string& TextScreen::Cell(int column, int row) const {
  if (column < 1 || row < 1 || column > columns_ || row > rows_) return kBlank;
  return cells_[(row - 1) * columns_ + (column - 1)];
}

std::string TextScreen::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) text += Cell(column, row);
  return text;
}
