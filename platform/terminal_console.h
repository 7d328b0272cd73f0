// The text console on the program's own terminal (standard input and output).
//
// On a terminal: the screen is kept as a model of cells (its size taken at
// start-up) so that the output window wraps, ends lines and scrolls inside
// its own sides; the terminal follows the model through cursor positioning.
// The terminal's normal screen is used, so what the program wrote stays
// readable after it ends. Keys are read in cbreak mode (Ctrl+C still
// interrupts), their escape sequences decoded into PC key presses, which go
// into the key buffer the console is given (the PC keyboard's translation
// and buffer, in the program). The terminal's mode is restored on every way
// out.
//
// Redirected: plain text without escapes or carriage returns (every line ends
// in "\n" alone), keys read from standard input, its end reading as Enter.
//
// With the graphic on standard output, the screen moves to standard error
// (a terminal there, or plain text as above); with a picture on standard
// input, no key is read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/key_buffer.h"
#include "platform/text_console.h"
#include "platform/text_screen.h"

class TerminalConsole : public TextConsole, private TextScreen::Listener {
 public:
  // keys: where decoded key presses wait until ReadKey takes them; it must
  // outlive the console.
  explicit TerminalConsole(KeyBuffer& keys);
  ~TerminalConsole() override;

  void Write(std::string_view text) override;
  void Note(std::string_view line) override;
  void ClearScreen() override;
  void SetWindow(int left, int top, int right, int bottom) override;
  void GotoXY(int column, int row) override;
  bool KeyPressed() override;
  std::uint8_t ReadKey() override;
  void KeepStandardOutputFree() override;
  void KeepStandardInputFree() override;
  int ScreenCols() const override { return screen_.Columns(); }
  int ScreenRows() const override { return screen_.Rows(); }

 private:
  // TextScreen::Listener
  void CellWritten(int column, int row) override;
  void WindowScrolled() override;
  void WindowCleared() override;

  void MoveTerminalCursor(int column, int row);
  void ShowCursor();
  void EndLogLine();
  void DrawWindowRows();
  void Flush();
  // Keeps, for an end by a signal, where the row below the screen's text is.
  void NoteLowestRow();

  // Reads what standard input holds, waiting up to timeoutMs (-1: until
  // something comes). False when nothing came; the input's end is noted.
  bool ReadInput(int timeoutMs);
  // Decodes one key from the input into the keyboard. False when there was
  // nothing to decode (and, when wait is false, nothing had come yet).
  bool DecodeKey(bool wait);

  // The screen's text goes here: standard output, or standard error when
  // the graphic goes to standard output.
  int outFd_ = 1;
  bool outputIsTerminal_ = false;
  // Standard error shows on the same terminal as the screen.
  bool errorsOnScreen_ = false;
  // What was last written before the screen is tracked ended a line.
  bool atLineStart_ = true;
  // Whether the terminal's cursor position is known: not before the program
  // first clears the screen or places the cursor.
  bool tracked_ = false;
  bool terminalCursorKnown_ = false;
  int terminalColumn_ = 1, terminalRow_ = 1;
  int leaveRow_ = -1;  // the lowest row with text when last noted
  TextScreen screen_;
  std::string out_;

  bool inputEnded_ = false;
  std::vector<std::uint8_t> input_;
  KeyBuffer& keyboard_;
};
