// The text screen as the program uses it: an output window in which text is
// written at the cursor, and the keyboard read one code at a time (a key
// without a character gives 0, then its extended code on the next read).
#pragma once

#include <cstdint>
#include <string_view>

class TextConsole {
 public:
  virtual ~TextConsole() = default;

  // Writes text at the cursor; "\n" is a line end.
  virtual void Write(std::string_view text) = 0;
  void WriteLine(std::string_view text = {}) {
    Write(text);
    Write("\n");
  }
  // A line for the user apart from the screen (standard error): a reason
  // beside an error, a warning or a hint that does not stop the work.
  virtual void Note(std::string_view line) { (void)line; }
  virtual void ClearScreen() = 0;
  // The output window, in screen columns and rows counted from 1.
  virtual void SetWindow(int left, int top, int right, int bottom) = 0;
  // Cursor position inside the window, counted from 1.
  virtual void GotoXY(int column, int row) = 0;
  virtual bool KeyPressed() = 0;
  // Waits for a key. At the end of the keyboard input it reads as Enter (13).
  virtual std::uint8_t ReadKey() = 0;
  // The program writes its graphic to standard output: from now on the
  // screen's text goes to standard error, so that nothing else reaches it.
  virtual void KeepStandardOutputFree() {}
  // Standard input holds a picture, not keys: none is read from it, and
  // every wait for a key ends at once, as at the end of the input.
  virtual void KeepStandardInputFree() {}
  // The size of the text screen in character cells, as found at start-up
  // (80 x 25 when it cannot be known), at most 255 each.
  virtual int ScreenCols() const { return 80; }
  virtual int ScreenRows() const { return 25; }
};
