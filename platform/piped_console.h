// The text console of a child process whose lines appear on its parent's
// console: every Write and Note goes, framed, down a pipe, and the parent
// plays the frames on its own console in the order they came. What the
// child writes then reaches the screen, a file or a pipe exactly as if the
// parent had written it (a terminal's line ends, the cursor it keeps track
// of, standard error on its own or on the screen).
//
// The child places no window and no cursor (a batch run does not) and reads
// no keys: a key reads as Enter, as at the end of standard input.
#pragma once

#include <string>
#include <string_view>

#include "platform/text_console.h"

class PipedConsole : public TextConsole {
 public:
  // fd: the pipe's end to write to; the screen's size is the parent's.
  PipedConsole(int fd, int columns, int rows) : fd_(fd), columns_(columns), rows_(rows) {}

  void Write(std::string_view text) override;
  void Note(std::string_view line) override;
  void ClearScreen() override {}
  void SetWindow(int, int, int, int) override {}
  void GotoXY(int, int) override {}
  bool KeyPressed() override { return false; }
  std::uint8_t ReadKey() override { return 13; }
  int ScreenCols() const override { return columns_; }
  int ScreenRows() const override { return rows_; }

 private:
  void Send(char kind, std::string_view text);

  int fd_;
  int columns_, rows_;
};

// Plays the frames a PipedConsole sent on the console `to`, in order. A last
// frame cut short (its child ended while writing it) is left out; false then.
bool PlayPipedFrames(std::string_view frames, TextConsole& to);
