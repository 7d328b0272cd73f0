#include "platform/standard_input_copy.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

bool WriteAll(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t n = write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

TStandardInputCopy::~TStandardInputCopy() {
  if (fd_ >= 0) close(fd_);
}

TCopyOutcome TStandardInputCopy::Make(int from, const std::string& folder, std::uint64_t limit) {
  std::string name = folder + (folder.ends_with('/') ? "" : "/") + "dudivizi-input-XXXXXX";
  // No signal may end the program between making the file and taking its
  // name away.
  sigset_t all, previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  const int error = errno;
  if (fd >= 0) unlink(name.c_str());
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (fd < 0) return {TCopyStep::Making, error};
  fd_ = fd;

  std::vector<char> buffer(1 << 16);
  std::uint64_t total = 0;
  for (;;) {
    const ssize_t n = read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {TCopyStep::Reading, errno};
    if (n == 0) break;
    total += static_cast<std::uint64_t>(n);
    if (total > limit) return {TCopyStep::TooLarge, EFBIG};
    if (!WriteAll(fd_, buffer.data(), static_cast<std::size_t>(n))) return {TCopyStep::Writing, errno};
  }
  // Data a full disk took back only at the end is a failure here too.
  if (fsync(fd_) != 0 && errno != EINVAL) return {TCopyStep::Writing, errno};

  // A file without a name in a folder still has one under /proc for as
  // long as it is open.
  std::string path = "/proc/self/fd/" + std::to_string(fd_);
  const int check = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (check < 0) return {TCopyStep::Opening, errno};
  close(check);
  path_ = std::move(path);
  return {};
}

std::string TStandardInputCopy::FirstBytes(std::size_t count) const {
  std::string bytes(count, '\0');
  std::size_t got = 0;
  while (fd_ >= 0 && got < count) {
    const ssize_t n = pread(fd_, bytes.data() + got, count - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}
