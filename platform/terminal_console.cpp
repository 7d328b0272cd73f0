#include "platform/terminal_console.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "platform/exit_chain.h"
#include "platform/key_codes.h"
#include "platform/terminal_keys.h"
#include "platform/write_all.h"

namespace {

// How long the rest of an escape sequence may take to arrive before its
// first bytes are taken as they stand: a lone Esc is Esc after this wait.
constexpr int kSequenceWaitMs = 40;

// Kept for the exit chain, which may run in a signal handler: the mode to
// restore, and the escape sequence that puts the terminal's cursor on the
// row below what the program drew (so that after Ctrl+C in the form the
// shell's prompt comes below the form, not over it). The sequence is made
// while the program runs, so that the handler only writes it.
struct termios savedMode;
bool modeSaved = false;
char leaveSequence[32];
volatile std::size_t leaveLength = 0;
volatile int leaveFd = STDOUT_FILENO;  // where the screen is

void RestoreTerminal() {
  if (modeSaved) tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
}

// The way out that does not come back to the program (a signal): below the
// screen's text, in the terminal's own mode.
void LeaveTerminal() {
  const std::size_t length = leaveLength;
  if (length > 0) WriteAll(leaveFd, std::string_view(leaveSequence, length));
  RestoreTerminal();
}

bool SameTerminal(int a, int b) {
  struct stat sa, sb;
  return isatty(a) && isatty(b) && fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_rdev == sb.st_rdev;
}

struct ScreenSize {
  int Columns = 80, Rows = 25;
};

ScreenSize TerminalSize(int fd) {
  ScreenSize size;
  struct winsize ws {};
  if (isatty(fd) && ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 &&
      ws.ws_row > 0) {
    size.Columns = std::min<int>(ws.ws_col, 255);
    size.Rows = std::min<int>(ws.ws_row, 255);
  }
  return size;
}

// A control byte (in a name, say) would move the terminal's cursor or start an
// escape sequence where the screen holds one cell: it is shown as "?".
std::string_view Shown(const std::string& cell) {
  const unsigned char first = static_cast<unsigned char>(cell[0]);
  return first < 0x20 || first == 0x7F ? std::string_view("?") : std::string_view(cell);
}

}  // namespace

TerminalConsole::TerminalConsole(KeyBuffer& keys)
    : outputIsTerminal_(isatty(STDOUT_FILENO)),
      errorsOnScreen_(SameTerminal(STDOUT_FILENO, STDERR_FILENO)),
      screen_(TerminalSize(STDOUT_FILENO).Columns, TerminalSize(STDOUT_FILENO).Rows),
      keyboard_(keys) {
  screen_.SetListener(this);
  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &savedMode) == 0) {
    modeSaved = true;
    exitchain::Push(LeaveTerminal);
    struct termios raw = savedMode;
    // Keys one at a time without echo; Ctrl+C still interrupts.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
}

TerminalConsole::~TerminalConsole() {
  // The program goes on past the console and places its own lines.
  leaveLength = 0;
  RestoreTerminal();
  exitchain::Remove(LeaveTerminal);
}

// --- output ---


void TerminalConsole::Write(std::string_view text) {
  if (!outputIsTerminal_) {
    // A file or a pipe is read line by line: a carriage return there only
    // leaves a stray byte in a log, so lines end in "\n" alone.
    std::string plain(text);
    std::erase(plain, '\r');
    WriteAll(outFd_, plain);
    if (!plain.empty()) atLineStart_ = plain.back() == '\n';
    return;
  }
  if (!tracked_) {
    WriteAll(outFd_, text);
    if (!text.empty()) atLineStart_ = text.back() == '\n';
    return;
  }
  screen_.Write(text);
  ShowCursor();
  Flush();
}

// A file or a pipe has no cursor to move: text the screen would place
// elsewhere (the options form's lines below its title) starts a line of its
// own, so that no line of a log runs into the next.
void TerminalConsole::EndLogLine() {
  if (atLineStart_) return;
  WriteAll(outFd_, "\n");
  atLineStart_ = true;
}

void TerminalConsole::Note(std::string_view text) {
  if (!errorsOnScreen_) {
    WriteAll(STDERR_FILENO, std::string(text) + "\n");
    return;
  }
  // On the screen's own terminal the line starts a row of its own, and what
  // the screen writes next comes below it.
  const bool atLineStart = tracked_ ? screen_.CursorColumn() == screen_.WindowLeft() : atLineStart_;
  const std::string line = (atLineStart ? "" : "\n") + std::string(text) + "\n";
  WriteAll(STDERR_FILENO, line);
  atLineStart_ = true;
  if (!tracked_) return;
  // The terminal has moved (and scrolled) by itself: the model only follows.
  screen_.SetListener(nullptr);
  for (char c : line)
    if (c == '\n') screen_.Write("\n");
  screen_.SetListener(this);
  terminalCursorKnown_ = false;
  NoteLowestRow();
}

void TerminalConsole::ClearScreen() {
  if (!outputIsTerminal_) return;
  tracked_ = true;
  screen_.ClearWindow();
  ShowCursor();
  Flush();
}

void TerminalConsole::SetWindow(int left, int top, int right, int bottom) {
  if (!outputIsTerminal_) {
    EndLogLine();
    return;
  }
  tracked_ = true;
  screen_.SetWindow(left, top, right, bottom);
  ShowCursor();
  Flush();
}

void TerminalConsole::GotoXY(int column, int row) {
  if (!outputIsTerminal_) {
    EndLogLine();
    return;
  }
  tracked_ = true;
  screen_.GotoXY(column, row);
  ShowCursor();
  Flush();
}

void TerminalConsole::CellWritten(int column, int row) {
  MoveTerminalCursor(column, row);
  out_ += Shown(screen_.Cell(column, row));
  terminalColumn_ = column + 1;
  // Past the last column the terminal's own wrap rules apply: place anew.
  if (terminalColumn_ > screen_.Columns()) terminalCursorKnown_ = false;
}

void TerminalConsole::WindowScrolled() {
  if (screen_.WindowIsWholeScreen()) {
    // The terminal scrolls the same way, and keeps the top row in its history.
    MoveTerminalCursor(1, screen_.Rows());
    out_ += "\n";
    terminalCursorKnown_ = false;
  } else {
    DrawWindowRows();
  }
}

void TerminalConsole::WindowCleared() {
  if (screen_.WindowIsWholeScreen()) {
    out_ += "\x1b[H\x1b[2J";
    terminalCursorKnown_ = true;
    terminalColumn_ = terminalRow_ = 1;
  } else {
    DrawWindowRows();
  }
}

void TerminalConsole::DrawWindowRows() {
  for (int row = screen_.WindowTop(); row <= screen_.WindowBottom(); ++row) {
    MoveTerminalCursor(screen_.WindowLeft(), row);
    for (int column = screen_.WindowLeft(); column <= screen_.WindowRight(); ++column)
      out_ += Shown(screen_.Cell(column, row));
  }
  terminalCursorKnown_ = false;
}

void TerminalConsole::MoveTerminalCursor(int column, int row) {
  if (terminalCursorKnown_ && column == terminalColumn_ && row == terminalRow_) return;
  out_ += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  terminalCursorKnown_ = true;
  terminalColumn_ = column;
  terminalRow_ = row;
}

void TerminalConsole::ShowCursor() { MoveTerminalCursor(screen_.CursorColumn(), screen_.CursorRow()); }

void TerminalConsole::Flush() {
  WriteAll(outFd_, out_);
  out_.clear();
  NoteLowestRow();
}

void TerminalConsole::NoteLowestRow() {
  if (!tracked_) return;
  // The row after the last one with text, or the cursor's when it stands
  // lower (after a line on standard error, which the model does not hold).
  int leave = 1;
  for (int row = screen_.Rows(); row >= 1 && leave == 1; --row)
    if (screen_.RowText(row).find_first_not_of(' ') != std::string::npos) leave = row + 1;
  const bool cursorInLine = screen_.CursorColumn() > screen_.WindowLeft();
  leave = std::max(leave, screen_.CursorRow() + (cursorInLine ? 1 : 0));
  if (leave == leaveRow_) return;
  leaveRow_ = leave;
  // Below the last row the terminal scrolls by a line end.
  const std::string sequence = leave <= screen_.Rows()
                                   ? "\x1b[" + std::to_string(leave) + ";1H"
                                   : "\x1b[" + std::to_string(screen_.Rows()) + ";1H\n";
  leaveLength = 0;
  sequence.copy(leaveSequence, sizeof leaveSequence);
  leaveLength = std::min(sequence.size(), sizeof leaveSequence);
}

void TerminalConsole::KeepStandardOutputFree() {
  if (outFd_ == STDERR_FILENO) return;
  outFd_ = STDERR_FILENO;
  leaveFd = STDERR_FILENO;
  outputIsTerminal_ = isatty(STDERR_FILENO);
  // The screen and the lines of standard error are one stream now.
  errorsOnScreen_ = true;
  // A screen not begun yet takes the size of its new terminal; one begun
  // (the form drawn before the output was known) keeps its model.
  if (!tracked_) {
    const ScreenSize size = TerminalSize(STDERR_FILENO);
    screen_ = TextScreen(size.Columns, size.Rows);
    screen_.SetListener(this);
  }
}

void TerminalConsole::KeepStandardInputFree() { inputEnded_ = true; }

// --- keys ---

bool TerminalConsole::ReadInput(int timeoutMs) {
  if (inputEnded_) return false;
  struct pollfd p {STDIN_FILENO, POLLIN, 0};
  int ready = poll(&p, 1, timeoutMs);
  if (ready < 0) {
    if (errno != EINTR) inputEnded_ = true;
    return false;
  }
  if (ready == 0) return false;
  if (p.revents & POLLNVAL) {
    inputEnded_ = true;
    return false;
  }
  std::uint8_t bytes[256];
  ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
  if (n > 0) {
    input_.insert(input_.end(), bytes, bytes + n);
    return true;
  }
  // The input's end, or a terminal that hung up.
  if (n == 0 || (errno != EINTR && errno != EAGAIN)) inputEnded_ = true;
  return false;
}

bool TerminalConsole::DecodeKey(bool wait) {
  for (;;) {
    if (!input_.empty()) {
      std::size_t used = DecodeTerminalKey(input_.data(), input_.size(), !inputEnded_, keyboard_);
      if (used == 0) {
        // Perhaps the start of an escape sequence: give the rest a moment.
        if (ReadInput(kSequenceWaitMs)) continue;
        used = DecodeTerminalKey(input_.data(), input_.size(), false, keyboard_);
      }
      input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(used));
      return true;
    }
    if (inputEnded_) return false;
    if (!ReadInput(wait ? -1 : 0) && !(wait && !inputEnded_)) return false;
  }
}

bool TerminalConsole::KeyPressed() {
  // One key is decoded at a time, so that typed-ahead keys wait in the input
  // rather than overflow the keyboard's buffer.
  while (!keyboard_.KeyWaiting())
    if (!DecodeKey(false)) return inputEnded_;
  return true;
}

std::uint8_t TerminalConsole::ReadKey() {
  while (!keyboard_.KeyWaiting())
    if (!DecodeKey(true)) return kEnter;
  return keyboard_.ReadKey();
}
