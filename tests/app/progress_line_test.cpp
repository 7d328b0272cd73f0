#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "app/progress_line.h"

namespace {

using std::chrono::milliseconds;

std::string Drain(int fd) {
  std::string all;
  char buffer[512];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<std::size_t>(n));
  return all;
}

// Nothing in a short run; in a long one the line written over in place as
// the count grows (not again while it stays), and cleared: off the row, the
// cursor at its start, nothing written when nothing shows.
TEST(ProgressLine, ShownInALongRunOnlyAndCleared) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
  {
    TProgressLine line(200, ends[1]);
    line.Update(3, milliseconds(999));
    EXPECT_EQ(Drain(ends[0]), "");
    line.Update(3, milliseconds(1000));
    line.Update(3, milliseconds(1200));
    line.Update(12, milliseconds(1500));
    EXPECT_EQ(Drain(ends[0]), "\rConverted 3 of 200 pictures\rConverted 12 of 200 pictures");
    line.Clear();
    line.Clear();
    EXPECT_EQ(Drain(ends[0]), "\r\x1b[K");
    // Back after a clear (another line was written), and gone with the run.
    line.Update(12, milliseconds(1600));
    // All done: nothing left to tell.
    line.Update(200, milliseconds(1700));
  }
  EXPECT_EQ(Drain(ends[0]), "\rConverted 12 of 200 pictures\r\x1b[K");
  // Without a terminal nothing is ever written.
  TProgressLine none(200, -1);
  none.Update(1, milliseconds(5000));
  none.Clear();
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
