#include "platform/terminal_console.h"

#include <cerrno>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "platform/exit_chain.h"

namespace {

struct termios savedMode;
bool modeSaved = false;

void RestoreTerminal() {
  if (modeSaved) tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
}

void WriteAll(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

TerminalConsole::TerminalConsole() {
  outputIsTerminal_ = isatty(STDOUT_FILENO);
  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &savedMode) == 0) {
    modeSaved = true;
    exitchain::Push(RestoreTerminal);
    struct termios raw = savedMode;
    // Keys one at a time without echo; Ctrl+C still interrupts.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
}

TerminalConsole::~TerminalConsole() {
  RestoreTerminal();
  exitchain::Remove(RestoreTerminal);
}

void TerminalConsole::Write(std::string_view text) { WriteAll(text); }

void TerminalConsole::ClearScreen() {
  if (outputIsTerminal_) WriteAll("\x1b[2J\x1b[H");
}

void TerminalConsole::SetWindow(int left, int top, int, int) {
  windowLeft_ = left;
  windowTop_ = top;
}

void TerminalConsole::GotoXY(int column, int row) {
  if (!outputIsTerminal_) return;
  WriteAll("\x1b[" + std::to_string(row + windowTop_ - 1) + ";" +
           std::to_string(column + windowLeft_ - 1) + "H");
}

bool TerminalConsole::KeyPressed() {
  if (inputEnded_) return true;
  struct pollfd p {STDIN_FILENO, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

std::uint8_t TerminalConsole::ReadKey() {
  if (inputEnded_) return 13;
  unsigned char c;
  for (;;) {
    ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      inputEnded_ = true;
      return 13;
    }
    break;
  }
  if (c == '\n') return 13;
  if (c == 0x7F) return 8;
  return c;
}
