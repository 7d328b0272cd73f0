// The text console on the program's own terminal (standard input and output).
// On a terminal: ANSI escapes for clearing and the cursor, keys read in cbreak
// mode, the terminal's mode restored on every way out. Redirected: plain text,
// keys read from standard input, its end reading as Enter.
#pragma once

#include "platform/text_console.h"

class TerminalConsole : public TextConsole {
 public:
  TerminalConsole();
  ~TerminalConsole() override;

  void Write(std::string_view text) override;
  void ClearScreen() override;
  void SetWindow(int left, int top, int right, int bottom) override;
  void GotoXY(int column, int row) override;
  bool KeyPressed() override;
  std::uint8_t ReadKey() override;

 private:
  bool outputIsTerminal_ = false;
  bool inputEnded_ = false;
  int windowLeft_ = 1, windowTop_ = 1;
};
