#include "platform/file_stream.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/exit_chain.h"
#include "platform/standard_output.h"

namespace {

// The temporary output files not yet in place, as many as there are open
// output streams, listed where a signal handler can remove them. The handler
// interrupts this thread only, so every single pointer store leaves a list it
// can walk: a file is listed whole before the head points to it, and a node
// is unlinked before it is freed.
struct PendingTemp {
  std::atomic<PendingTemp*> Next{nullptr};
  char Name[kMaxFileName + 64];
};
std::atomic<PendingTemp*> pendingTemps{nullptr};

// On the exit chain while any file is listed.
void RemovePendingTemps() {
  for (PendingTemp* t = pendingTemps.exchange(nullptr); t; t = t->Next.load()) unlink(t->Name);
}

void RememberTemp(const std::string& name) {
  auto* temp = new PendingTemp;
  std::memcpy(temp->Name, name.c_str(), name.size() + 1);
  temp->Next.store(pendingTemps.load());
  if (!temp->Next.load()) exitchain::Push(RemovePendingTemps);
  pendingTemps.store(temp);
}

void ForgetTemp(const std::string& name) {
  for (std::atomic<PendingTemp*>* at = &pendingTemps; PendingTemp* t = at->load(); at = &t->Next) {
    if (name != t->Name) continue;
    at->store(t->Next.load());
    delete t;
    if (!pendingTemps.load()) exitchain::Remove(RemovePendingTemps);
    return;
  }
}

bool IsSpaceError(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// The file a name finally stands for: a symbolic link is followed to its target.
std::string FollowLinks(const std::string& name) {
  std::string current = name;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char target[PATH_MAX];
    ssize_t n = readlink(current.c_str(), target, sizeof target - 1);
    if (n < 0) return current;
    target[n] = '\0';
    if (target[0] == '/') {
      current = target;
    } else {
      std::size_t slash = current.rfind('/');
      current = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + target;
    }
  }
  return current;
}

// The finished file takes the name; without replacing what is there when
// noReplace, through a hard link where the file system cannot rename so.
bool PutInPlace(const std::string& from, const std::string& to, bool noReplace) {
  if (!noReplace) return rename(from.c_str(), to.c_str()) == 0;
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (link(from.c_str(), to.c_str()) != 0) return false;
  unlink(from.c_str());
  return true;
}

mode_t CurrentUmask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

}  // namespace

TFileStream::~TFileStream() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  DiscardCreatedFile();
}

bool TFileStream::IsSameFile(const std::string& name) const {
  struct stat mine, other;
  // "-" is standard output, not a file of that name.
  const bool standardOutput = name == kStandardStreamName;
  if (fd_ < 0 || fstat(fd_, &mine) != 0 ||
      (standardOutput ? fstat(STDOUT_FILENO, &other) : stat(name.c_str(), &other)) != 0)
    return false;
  return mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
}

void TFileStream::Fail(std::int16_t status, int error) {
  if (Status == stOk) {
    Status = status;
    ErrorInfo = error;
  }
}

void TFileStream::Init(const std::string& name, StreamMode mode, std::size_t bufferSize) {
  if (fd_ >= 0) Done();
  Status = stOk;
  ErrorInfo = 0;
  pos_ = end_ = 0;
  filePos_ = 0;
  inPlace_ = false;
  keepFrom_ = -1;
  noReplace_ = mode == StreamMode::CreateNew;
  writing_ = mode != StreamMode::ReadExisting;
  buffer_.assign(bufferSize ? bufferSize : 1, 0);
  if (name.empty() || name.size() > kMaxFileName) {
    Fail(stInitError, ENAMETOOLONG);
    return;
  }
  if (mode == StreamMode::ReadExisting) {
    fd_ = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd_ >= 0 && (fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode))) {
      close(fd_);
      fd_ = -1;
      errno = EISDIR;
    }
    if (fd_ < 0) Fail(stInitError, errno);
    return;
  }

  // Standard output, named "-" or by a name that leads to it: written
  // straight. Following /dev/stdout's links would end in "pipe:[...]",
  // which is no file's name.
  if (IsStandardOutput(name)) {
    WriteToStandardOutput(mode);
    return;
  }
  finalName_ = FollowLinks(name);
  struct stat st;
  mode_t fileMode = 0666 & ~CurrentUmask();
  // A name still a link after following is a loop (or a chain too long):
  // refused as a shell's redirection would, rather than replaced by a file.
  if (lstat(finalName_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    Fail(stError, ELOOP);
    return;
  }
  if (noReplace_ && lstat(name.c_str(), &st) == 0) {
    Fail(stInitError, EEXIST);
    return;
  }
  // A device, a pipe or a socket cannot be replaced: written straight,
  // through the name itself, whose links the system follows (those under
  // /proc/self/fd lead to no name that opens).
  if (stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    inPlace_ = true;
    // Opening a pipe to try it would wait for its reader.
    if (mode == StreamMode::Probe) {
      if (access(name.c_str(), W_OK) != 0) Fail(stInitError, errno);
      return;
    }
    fd_ = open(name.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) Fail(stInitError, errno);
    return;
  }
  if (stat(finalName_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      Fail(stInitError, EISDIR);
      return;
    }
    if (access(finalName_.c_str(), W_OK) != 0) {
      Fail(stInitError, errno);
      return;
    }
    fileMode = st.st_mode & 07777;
  }
  std::size_t slash = finalName_.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : finalName_.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? finalName_ : finalName_.substr(slash + 1);
  tempName_ = folder + "." + base.substr(0, 200) + ".XXXXXX";
  if (tempName_.size() > kMaxFileName) {
    Fail(stInitError, ENAMETOOLONG);
    tempName_.clear();
    return;
  }
  std::vector<char> pattern(tempName_.begin(), tempName_.end());
  pattern.push_back('\0');
  // No signal may end the program between making the file and noting it for removal.
  sigset_t all, previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  fd_ = mkostemp(pattern.data(), O_CLOEXEC);
  int error = errno;
  if (fd_ >= 0) RememberTemp(pattern.data());
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (fd_ < 0) {
    Fail(stInitError, error);
    tempName_.clear();
    return;
  }
  tempName_ = pattern.data();
  fchmod(fd_, fileMode);
  if (mode == StreamMode::Probe) {
    close(fd_);
    fd_ = -1;
    DiscardCreatedFile();
  }
}

void TFileStream::WriteToStandardOutput(StreamMode mode) {
  inPlace_ = true;
  if (mode == StreamMode::Probe) {
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    if (flags < 0) Fail(stInitError, errno);
    else if ((flags & O_ACCMODE) == O_RDONLY) Fail(stInitError, EBADF);
    return;
  }
  fd_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  if (fd_ < 0) {
    Fail(stInitError, errno);
    return;
  }
  // A file the shell opened for the program (> out.gra, >> all.gra): a
  // graphic that cannot be written whole is taken off it again. Appending,
  // it is written at the file's end whatever the offset.
  struct stat st;
  if (fstat(fd_, &st) == 0 && S_ISREG(st.st_mode))
    keepFrom_ = (fcntl(fd_, F_GETFL) & O_APPEND) ? st.st_size : lseek(fd_, 0, SEEK_CUR);
}

bool TFileStream::FillBuffer() {
  filePos_ += static_cast<std::int64_t>(end_);
  pos_ = end_ = 0;
  for (;;) {
    ssize_t n = read(fd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Fail(stError, errno);
      return false;
    }
    end_ = static_cast<std::size_t>(n);
    if (n == 0) Fail(stReadError, 0);
    return n > 0;
  }
}

void TFileStream::Read(void* buffer, std::size_t count) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  if (Status != stOk || fd_ < 0 || writing_) {
    std::memset(out, 0, count);
    Fail(stReadError, 0);
    return;
  }
  std::size_t done = 0;
  while (done < count) {
    if (pos_ == end_) {
      // A large request bypasses the buffer once it is drained.
      if (count - done >= buffer_.size()) {
        filePos_ += static_cast<std::int64_t>(end_);
        pos_ = end_ = 0;
        ssize_t n = read(fd_, out + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          Fail(n < 0 ? stError : stReadError, n < 0 ? errno : 0);
          break;
        }
        done += static_cast<std::size_t>(n);
        filePos_ += n;
        continue;
      }
      if (!FillBuffer()) break;
    }
    std::size_t take = std::min(end_ - pos_, count - done);
    std::memcpy(out + done, buffer_.data() + pos_, take);
    pos_ += take;
    done += take;
  }
  if (done < count) std::memset(out, 0, count);
}

bool TFileStream::Flush() {
  std::size_t done = 0;
  while (done < pos_) {
    ssize_t n = write(fd_, buffer_.data() + done, pos_ - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Fail(IsSpaceError(errno) ? stWriteError : stError, errno);
      return false;
    }
    if (n == 0) {
      Fail(stWriteError, ENOSPC);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  pos_ = 0;
  return true;
}

void TFileStream::Write(const void* buffer, std::size_t count) {
  if (Status != stOk || fd_ < 0 || !writing_) return;
  const auto* in = static_cast<const std::uint8_t*>(buffer);
  while (count > 0) {
    if (pos_ == buffer_.size() && !Flush()) return;
    std::size_t take = std::min(buffer_.size() - pos_, count);
    std::memcpy(buffer_.data() + pos_, in, take);
    pos_ += take;
    in += take;
    count -= take;
  }
}

std::int64_t TFileStream::Size() const {
  struct stat st;
  if (fd_ < 0 || fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return st.st_size;
}

void TFileStream::Seek(std::int64_t position) {
  if (fd_ < 0 || writing_) return;
  if (position < 0) position = 0;
  // Rereading a picture from its first line must work also after a read met
  // the end of a truncated file; other failures stay.
  if (Status == stReadError) Status = stOk;
  if (position >= filePos_ && position <= filePos_ + static_cast<std::int64_t>(end_)) {
    pos_ = static_cast<std::size_t>(position - filePos_);
    return;
  }
  if (lseek(fd_, position, SEEK_SET) < 0) {
    Fail(stError, errno);
    return;
  }
  filePos_ = position;
  pos_ = end_ = 0;
}

bool TFileStream::CommitCreatedFile() {
  if (fsync(fd_) != 0 && errno != EINVAL) Fail(IsSpaceError(errno) ? stWriteError : stError, errno);
  if (close(fd_) != 0) Fail(IsSpaceError(errno) ? stWriteError : stError, errno);
  fd_ = -1;
  if (Status != stOk) return false;
  if (!PutInPlace(tempName_, finalName_, noReplace_)) {
    Fail(stError, errno);
    return false;
  }
  ForgetTemp(tempName_);
  tempName_.clear();
  return true;
}

void TFileStream::DiscardCreatedFile() {
  if (tempName_.empty()) return;
  unlink(tempName_.c_str());
  ForgetTemp(tempName_);
  tempName_.clear();
}

void TFileStream::Done() {
  if (fd_ < 0) return;
  if (!writing_) {
    close(fd_);
    fd_ = -1;
    pos_ = end_ = 0;  // nothing buffered is handed out after closing
    return;
  }
  if (Status == stOk) Flush();
  if (inPlace_) {
    if (Status != stOk && keepFrom_ >= 0 && ftruncate(fd_, keepFrom_) != 0) Fail(stError, errno);
    if (close(fd_) != 0) Fail(stError, errno);
    fd_ = -1;
    return;
  }
  if (Status == stOk) {
    if (!CommitCreatedFile()) DiscardCreatedFile();
    return;
  }
  close(fd_);
  fd_ = -1;
  DiscardCreatedFile();
}
