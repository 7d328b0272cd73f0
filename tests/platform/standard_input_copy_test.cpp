#include <gtest/gtest.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

#include "platform/standard_input_copy.h"
#include "support/temp_folder.h"

namespace {

// A pipe fed with `bytes` (by a thread of its own: more than the pipe holds
// may come) and then ended, as standard input is.
class TFedPipe {
 public:
  explicit TFedPipe(std::string bytes) {
    EXPECT_EQ(pipe(ends_), 0);
    writer_ = std::thread([this, bytes = std::move(bytes)] {
      // A reader that stops early makes the write fail, not the test end.
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
      for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(ends_[1], bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;  // the reader has gone
        done += static_cast<std::size_t>(n);
      }
      close(ends_[1]);
    });
  }
  ~TFedPipe() {
    close(ends_[0]);
    writer_.join();
  }
  int ReadEnd() const { return ends_[0]; }

 private:
  int ends_[2];
  std::thread writer_;
};

bool Empty(const TempFolder& folder) { return std::filesystem::is_empty(folder.Path()); }

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StandardInputCopy, HoldsEveryByteUnderAPathThatOpensAgainAndLeavesNoName) {
  TempFolder folder;
  std::string bytes(200000, '\0');  // more than one read's worth
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 251);
  TFedPipe in(bytes);
  TStandardInputCopy copy;
  const TCopyOutcome made = copy.Make(in.ReadEnd(), folder.Path().string(), bytes.size());
  ASSERT_EQ(made.Step, TCopyStep::Done);
  EXPECT_TRUE(Empty(folder));
  // Opened twice, as the editor's rereads open it.
  EXPECT_EQ(ReadWhole(copy.Path()), bytes);
  EXPECT_EQ(ReadWhole(copy.Path()), bytes);
  EXPECT_EQ(copy.FirstBytes(5), bytes.substr(0, 5));
  EXPECT_EQ(TStandardInputCopy().FirstBytes(5), "");
}

TEST(StandardInputCopy, ShortInputGivesWhatItHas) {
  TempFolder folder;
  TFedPipe in("BM");
  TStandardInputCopy copy;
  ASSERT_EQ(copy.Make(in.ReadEnd(), folder.Path().string() + "/", 100).Step, TCopyStep::Done);
  EXPECT_EQ(copy.FirstBytes(1024), "BM");
}

TEST(StandardInputCopy, RefusesWhatItCannotCopy) {
  TempFolder folder;
  {
    TFedPipe in("12345678901");
    TStandardInputCopy copy;
    EXPECT_EQ(copy.Make(in.ReadEnd(), folder.Path().string(), 10).Step, TCopyStep::TooLarge);
    EXPECT_EQ(copy.Path(), "");
  }
  {
    TFedPipe in("x");
    TStandardInputCopy copy;
    const TCopyOutcome made = copy.Make(in.ReadEnd(), folder / "missing", 10);
    EXPECT_EQ(made.Step, TCopyStep::Making);
    EXPECT_EQ(made.Error, ENOENT);
  }
  {
    TStandardInputCopy copy;
    const TCopyOutcome made = copy.Make(-1, folder.Path().string(), 10);
    EXPECT_EQ(made.Step, TCopyStep::Reading);
    EXPECT_EQ(made.Error, EBADF);
  }
  EXPECT_TRUE(Empty(folder));
}

}  // namespace
