// The terminal console on a pseudo-terminal put in place of standard input
// and output: its size, its mode, the keys it reads and what the terminal
// shows of its writing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "devices/keyboard.h"
#include "platform/key_codes.h"
#include "platform/terminal_console.h"

namespace {

// A pseudo-terminal as the process's standard input and output while it
// lives. Nothing may be printed meanwhile: check results after it is gone.
class PseudoTerminal {
 public:
  PseudoTerminal(int columns, int rows) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) return;
    struct winsize ws {};
    ws.ws_col = static_cast<unsigned short>(columns);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(slave_, TIOCSWINSZ, &ws);
    fcntl(master_, F_SETFL, O_NONBLOCK);
    savedIn_ = dup(STDIN_FILENO);
    savedOut_ = dup(STDOUT_FILENO);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    ok_ = true;
  }
  ~PseudoTerminal() { Restore(); }

  bool Ok() const { return ok_; }
  void Restore() {
    if (savedIn_ >= 0) dup2(savedIn_, STDIN_FILENO), close(savedIn_), savedIn_ = -1;
    if (savedOut_ >= 0) dup2(savedOut_, STDOUT_FILENO), close(savedOut_), savedOut_ = -1;
    if (slave_ >= 0) close(slave_), slave_ = -1;
    if (master_ >= 0) close(master_), master_ = -1;
  }
  // What a user types.
  void Type(const std::string& bytes) { (void)!write(master_, bytes.data(), bytes.size()); }
  // Everything the program wrote so far.
  std::string Drain() {
    std::string out;
    char buffer[4096];
    for (;;) {
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }
  // The terminal hangs up.
  void HangUp() {
    close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1, slave_ = -1, savedIn_ = -1, savedOut_ = -1;
  bool ok_ = false;
};

// Just enough of a terminal to show what the console drew: printable bytes,
// CR, LF, cursor positioning, clearing, and the wrap at the last column.
class ScreenOfTerminal {
 public:
  ScreenOfTerminal(int columns, int rows)
      : columns_(columns), rows_(rows), cells_(rows, std::string(columns, ' ')) {}

  void Feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char c = bytes[i];
      if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        std::size_t end = bytes.find_first_of("HJ", i + 2);
        if (end == std::string::npos) return;
        const std::string params = bytes.substr(i + 2, end - i - 2);
        if (bytes[end] == 'J') {
          for (auto& row : cells_) row.assign(columns_, ' ');
        } else {
          int r = 1, col = 1;
          if (!params.empty()) std::sscanf(params.c_str(), "%d;%d", &r, &col);
          row_ = r;
          column_ = col;
          pendingWrap_ = false;
        }
        i = end;
      } else if (c == '\r') {
        column_ = 1;
        pendingWrap_ = false;
      } else if (c == '\n') {
        LineFeed();
        pendingWrap_ = false;
      } else {
        if (pendingWrap_) {
          column_ = 1;
          LineFeed();
          pendingWrap_ = false;
        }
        cells_[row_ - 1][column_ - 1] = c;
        if (column_ == columns_) pendingWrap_ = true;
        else ++column_;
      }
    }
  }
  std::string Row(int row) const { return cells_[row - 1]; }
  int Column() const { return column_; }
  int RowOfCursor() const { return row_; }

 private:
  void LineFeed() {
    if (row_ < rows_) {
      ++row_;
      return;
    }
    cells_.erase(cells_.begin());
    cells_.push_back(std::string(columns_, ' '));
  }
  int columns_, rows_;
  int column_ = 1, row_ = 1;
  bool pendingWrap_ = false;
  std::vector<std::string> cells_;
};

TEST(TerminalConsole, ScreenSizeIsTheTerminalsCutTo255) {
  struct Case {
    int columns, rows, wantColumns, wantRows;
  } cases[] = {{100, 40, 100, 40}, {80, 24, 80, 24}, {300, 260, 255, 255}, {0, 0, 80, 25}};
  for (const Case& c : cases) {
    int columns = 0, rows = 0;
    {
      PseudoTerminal pty(c.columns, c.rows);
      ASSERT_TRUE(pty.Ok());
      PcKeyboard keys;
      TerminalConsole console(keys);
      columns = console.ScreenCols();
      rows = console.ScreenRows();
    }
    EXPECT_EQ(columns, c.wantColumns) << c.columns;
    EXPECT_EQ(rows, c.wantRows) << c.rows;
  }
}

TEST(TerminalConsole, CbreakOnlyWhileTheConsoleLives) {
  tcflag_t before = 0, during = 0, after = 0;
  {
    PseudoTerminal pty(80, 25);
    ASSERT_TRUE(pty.Ok());
    struct termios mode {};
    tcgetattr(STDIN_FILENO, &mode);
    before = mode.c_lflag;
    {
      PcKeyboard keys;
      TerminalConsole console(keys);
      tcgetattr(STDIN_FILENO, &mode);
      during = mode.c_lflag;
    }
    tcgetattr(STDIN_FILENO, &mode);
    after = mode.c_lflag;
  }
  EXPECT_TRUE(before & ICANON);
  EXPECT_TRUE(before & ECHO);
  EXPECT_FALSE(during & ICANON);
  EXPECT_FALSE(during & ECHO);
  EXPECT_TRUE(during & ISIG);  // Ctrl+C still ends the program
  EXPECT_EQ(after, before);
}

TEST(TerminalConsole, KeysAsThePcKeyboardGivesThem) {
  std::vector<int> codes;
  {
    PseudoTerminal pty(80, 25);
    ASSERT_TRUE(pty.Ok());
    PcKeyboard keys;
    TerminalConsole console(keys);
    // More keys than the keyboard's buffer holds: none may be lost.
    std::string typed = "abcdefghijklmnopqrstuvwxyz0123456789";
    pty.Type(typed + "\x1b[A\x1b[Z\x1bOP\r\x7f");
    for (std::size_t i = 0; i < typed.size() + 8; ++i) codes.push_back(console.ReadKey());
    // A lone Esc, once nothing follows it.
    pty.Type("\x1b");
    codes.push_back(console.ReadKey());
    EXPECT_FALSE(console.KeyPressed());
    pty.Type("q");
    codes.push_back(console.KeyPressed() ? console.ReadKey() : -1);
    // A terminal that hangs up: every key reads as Enter.
    pty.HangUp();
    codes.push_back(console.ReadKey());
    codes.push_back(console.ReadKey());
    codes.push_back(console.KeyPressed());
  }
  std::vector<int> want;
  for (char c : std::string("abcdefghijklmnopqrstuvwxyz0123456789")) want.push_back(c);
  for (int code : {0, int{kxUp}, 0, int{kxShiftTab}, 0, int{kxF1}, int{kEnter}, int{kBackspace}, int{kEsc},
                   int{'q'}, int{kEnter}, int{kEnter}, 1}) want.push_back(code);
  EXPECT_EQ(codes, want);
}

TEST(TerminalConsole, TheTerminalShowsWhatTheWindowHolds) {
  std::string drawn;
  {
    PseudoTerminal pty(20, 6);
    ASSERT_TRUE(pty.Ok());
    PcKeyboard keys;
    TerminalConsole console(keys);
    console.ClearScreen();
    for (int r = 1; r <= 5; ++r) {
      console.GotoXY(1, r);
      console.Write(std::string(20, static_cast<char>('0' + r)));  // fills the row, to its last column
    }
    // A window that scrolls inside its sides, columns outside it untouched.
    console.SetWindow(3, 2, 6, 4);
    console.Write("AAAA" "BBBB\nCC\rC" "\nDD\b");
    // The whole screen again: writing past its end scrolls the terminal.
    console.SetWindow(1, 1, 20, 6);
    console.GotoXY(1, 6);
    console.Write("end\nlast");
    console.GotoXY(10, 6);
    console.Write("\x1b[2J\t");  // control bytes from a name: one cell each
    drawn = pty.Drain();
  }
  ScreenOfTerminal screen(20, 6);
  screen.Feed(drawn);
  // The window scrolled twice, the screen once more at the end.
  EXPECT_EQ(screen.Row(1), "224444" + std::string(14, '2'));
  EXPECT_EQ(screen.Row(2), "33CC  " + std::string(14, '3'));
  EXPECT_EQ(screen.Row(3), "44DD  " + std::string(14, '4'));
  EXPECT_EQ(screen.Row(4), std::string(20, '5'));
  EXPECT_EQ(screen.Row(5), "end" + std::string(17, ' '));
  EXPECT_EQ(screen.Row(6), "last     ?[2J?" + std::string(6, ' '));
  EXPECT_EQ(screen.Column(), 15);
  EXPECT_EQ(screen.RowOfCursor(), 6);
}

TEST(TerminalConsole, RedirectedOutputIsPlainText) {
  // Standard output to a pipe: no escapes, bytes as written but for the
  // carriage returns, so that every line ends in "\n" alone.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const int savedOut = dup(STDOUT_FILENO);
  dup2(fds[1], STDOUT_FILENO);
  {
    PcKeyboard keys;
    TerminalConsole console(keys);
    console.ClearScreen();
    console.SetWindow(5, 5, 80, 25);
    console.GotoXY(3, 3);
    console.Write("Error!\r\r\n   x\b \b\n");
    EXPECT_EQ(console.ScreenCols(), 80);
    EXPECT_EQ(console.ScreenRows(), 25);
  }
  dup2(savedOut, STDOUT_FILENO);
  close(savedOut);
  close(fds[1]);
  char buffer[256];
  const ssize_t n = read(fds[0], buffer, sizeof buffer);
  close(fds[0]);
  EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "Error!\n   x\b \b\n");
}

}  // namespace
