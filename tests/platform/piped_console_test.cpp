#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/piped_console.h"
#include "support/recording_console.h"

namespace {

std::string ReadAll(int fd) {
  std::string all;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, static_cast<std::size_t>(n));
  return all;
}

// What the child writes and notes comes out on the parent's console as the
// same calls in the same order, texts with every byte (a zero, a line end,
// a carriage return) as they were; a frame cut short is left out.
TEST(PipedConsole, FramesPlayAsTheCallsWereMade) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  {
    PipedConsole child(ends[1], 132, 43);
    EXPECT_EQ(child.ScreenCols(), 132);
    EXPECT_EQ(child.ScreenRows(), 43);
    EXPECT_EQ(child.ReadKey(), 13);
    child.Write("Error!\r\r\n   ");
    child.Note("dudivizi: a.png: damaged");
    child.WriteLine(std::string("zero \0 inside", 13));
    child.Write("");
  }
  close(ends[1]);
  const std::string frames = ReadAll(ends[0]);
  close(ends[0]);

  RecordingConsole parent;
  EXPECT_TRUE(PlayPipedFrames(frames, parent));
  EXPECT_EQ(parent.Output, "Error!\r\r\n   " + std::string("zero \0 inside", 13) + "\n");
  EXPECT_EQ(parent.Notes, "dudivizi: a.png: damaged\n");

  for (std::size_t cut : {frames.size() - 1, std::size_t{3}}) {
    RecordingConsole cutShort;
    EXPECT_FALSE(PlayPipedFrames(std::string_view(frames).substr(0, cut), cutShort)) << cut;
  }
  RecordingConsole firstOnly;
  EXPECT_FALSE(PlayPipedFrames(std::string_view(frames).substr(0, 5 + 12 + 2), firstOnly));
  EXPECT_EQ(firstOnly.Output, "Error!\r\r\n   ");
}

}  // namespace
