/*
 * Drives TFileStream through Init, reading or writing, Seek and Done against files in a fresh
 * TempFolder, and against devices and pipes. The outcome is judged by Status, by the bytes on disk
 * and often by how many names the folder holds afterwards. For an ordinary file, Create gathers
 * the output in a temporary file beside the target and gives it the target's name in Done, so the
 * old content has to outlive an abandoned stream, a signal or a failed write. Tests that change
 * signal handlers, user rights, resource limits or standard output do so in a child process, which
 * answers with its exit code or with the signal that ended it.
 */
#include <gtest/gtest.h>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/exit_chain.h"
#include "platform/file_stream.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

using Bytes = std::vector<unsigned char>;

TEST(FileStream, ReadsPastTheEndGiveZeroBytesAndAStickyStatus) {
  TempFolder dir;
  std::string file = dir.Write("f", Bytes{1, 2, 3, 4, 5});
  TFileStream s;
  s.Init(file, StreamMode::ReadExisting, 4);
  ASSERT_EQ(s.Status, stOk);
  unsigned char buf[4];
  s.Read(buf, 3);
  EXPECT_EQ(Bytes(buf, buf + 3), (Bytes{1, 2, 3}));
  // A read that meets the end fills the whole request with zeros.
  std::memset(buf, 0xAA, sizeof buf);
  // Two bytes, 4 and 5, are left for a request of four. They are not handed over either, and the
  // 0xAA fill proves that Read itself wrote the zeros.
  s.Read(buf, 4);
  EXPECT_EQ(Bytes(buf, buf + 4), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(s.Status, stReadError);
  // A 0 is also a legal data byte, so a caller has to look at Status to tell the end from real
  // content.
  EXPECT_EQ(s.ReadByte(), 0);
  // Seeking back to read the picture again works after the end was met.
  s.Seek(1);
  EXPECT_EQ(s.ReadByte(), 2);
  // A negative position counts as the start: after -7 the next byte is the first one, 1.
  s.Seek(-7);
  EXPECT_EQ(s.ReadByte(), 1);
  EXPECT_EQ(s.Status, stOk);
}

TEST(FileStream, LargeReadsAndSeeksAcrossTheBuffer) {
  TempFolder dir;
  Bytes data(10000);
  // 7 is odd, so any 256 neighbouring bytes all differ and a read that is off by one shows up.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7);
  TFileStream s;
  s.Init(dir.Write("f", data), StreamMode::ReadExisting, 4096);
  Bytes got(6001);
  // Taking one byte first leaves the buffer partly used, so the big read starts at offset 1 and
  // has to join buffered bytes with ones fetched later.
  s.ReadByte();
  s.Read(got.data(), got.size());
  EXPECT_EQ(got, Bytes(data.begin() + 1, data.begin() + 6002));
  // One jump goes beyond the 6002 bytes consumed so far, the next goes back to the first block.
  // The expected values are 63000 mod 256 = 24 and 896 mod 256 = 128.
  s.Seek(9000);
  EXPECT_EQ(s.ReadByte(), data[9000]);
  s.Seek(128);
  EXPECT_EQ(s.ReadByte(), data[128]);
}

TEST(FileStream, OpeningFails) {
  TempFolder dir;
  TFileStream s;
  s.Init(dir / "missing", StreamMode::ReadExisting, 4096);
  EXPECT_EQ(s.Status, stInitError);
  // The same stream object goes through four failing Inits in a row, so a failure must leave it
  // fit for the next Init.
  s.Init(dir.Path().string(), StreamMode::ReadExisting, 4096);  // a folder
  EXPECT_EQ(s.Status, stInitError);
  s.Init(std::string(kMaxFileName + 1, 'a'), StreamMode::Create, 2048);
  EXPECT_EQ(s.Status, stInitError);
  // Create makes a file but no folders on the way to it.
  s.Init(dir / "no/such/folder.gra", StreamMode::Create, 2048);
  EXPECT_EQ(s.Status, stInitError);
}

TEST(FileStream, ReadOnlyFileCanBeRead) {
  TempFolder dir;
  std::string file = dir.Write("ro", Bytes{9});
  chmod(file.c_str(), 0444);
  // The child may run under another user id, which has to pass through the folder to reach the
  // file.
  chmod(dir.Path().c_str(), 0755);
  // As a user without root's rights, for whom the file's mode binds.
  int status = RunInChild([&] {
    // Exit code 2 keeps a child that could not drop its rights apart from one where the stream
    // failed (1). Both fail the test, and the printed wait status tells which it was.
    if (!DropRootRights()) return 2;
    TFileStream s;
    s.Init(file, StreamMode::ReadExisting, 4096);
    return s.Status == stOk && s.ReadByte() == 9 ? 0 : 1;
  });
  EXPECT_TRUE(ExitedWith(status, 0)) << "wait status " << status;
}

// Replacing a name by a rename needs write permission on the folder, not on the old file. The
// stream therefore has to look at the target's own mode to refuse here.
TEST(FileStream, ExistingOutputThatMayNotBeWrittenIsRefused) {
  TempFolder dir;
  std::string file = dir.Write("out.gra", "old");
  chmod(file.c_str(), 0444);
  // The folder may be written: only the file's own mode refuses.
  chmod(dir.Path().c_str(), 0777);
  int status = RunInChild([&] {
    if (!DropRootRights()) return 2;
    TFileStream s;
    s.Init(file, StreamMode::Create, 2048);
    if (s.Status != stInitError) {
      // If the stream is wrongly accepted, the write is carried through so that the content check
      // below shows the damage as well.
      s.Write("new", 3);
      s.Done();
      return 1;
    }
    return 0;
  });
  EXPECT_TRUE(ExitedWith(status, 0)) << "wait status " << status;
  EXPECT_EQ(TempFolder::Read(file), Bytes({'o', 'l', 'd'}));
  // A default-made iterator is the end, so this counts the folder's names: one means that no
  // temporary file stayed beside the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileStream, NewFileGetsTheModeTheUmaskLeaves) {
  TempFolder dir;
  for (mode_t mask : {022, 027, 077}) {
    std::string file = dir / ("new" + std::to_string(mask) + ".gra");
    // The umask belongs to the whole process, so it is put back before the assertion that could
    // leave the test early.
    mode_t saved = umask(mask);
    TFileStream s;
    s.Init(file, StreamMode::Create, 2048);
    s.Write("new", 3);
    s.Done();
    umask(saved);
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // For example 0666 under 027 gives 0640, and under 077 gives 0600. A temporary file made with
    // a private mode has to be widened to this.
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask) << "umask " << mask;
  }
}

TEST(FileStream, ASignalDuringWritingRemovesTheTemporaryFile) {
  for (int sig : {SIGINT, SIGTERM, SIGQUIT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    TempFolder dir;
    std::string file = dir.Write("out.gra", "old");
    int status = RunInChild([&] {
      // Installed in the child, so the test runner keeps its own signal handling.
      exitchain::InstallSignalHandlers();
      TFileStream s;
      s.Init(file, StreamMode::Create, 16);
      Bytes data(5000, 'x');
      s.Write(data.data(), data.size());  // well past the buffer: on the disk
      raise(sig);
      // Reached if the signal did not end the child; the plain exit then fails EndedBySignal. A
      // handler has to remove the file and still let the signal end the process.
      return 0;
    });
    EXPECT_TRUE(EndedBySignal(status, sig)) << "wait status " << status;
    EXPECT_EQ(TempFolder::Read(file), Bytes({'o', 'l', 'd'}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  }
}

TEST(FileStream, ASignalRemovesTheTemporaryFileOfEveryOpenOutput) {
  TempFolder dir;
  const std::vector<std::string> names = {"a.gra", "b.gra", "c.gra", "d.gra"};
  for (const std::string& name : names) dir.Write(name, "old");
  int status = RunInChild([&] {
    exitchain::InstallSignalHandlers();
    std::vector<std::unique_ptr<TFileStream>> streams;
    for (const std::string& name : names) {
      streams.push_back(std::make_unique<TFileStream>());
      streams.back()->Init(dir / name, StreamMode::Create, 16);
      Bytes data(5000, 'x');
      streams.back()->Write(data.data(), data.size());
    }
    // The third stream and then the first leave out of the order of opening, so b and d are the
    // ones still open at the signal. Whatever keeps track of open files has to survive such
    // removals without losing the others.
    streams[2].reset();   // abandoned: its temporary file goes at once
    streams[0]->Done();   // in place: it stays
    raise(SIGTERM);
    return 0;
  });
  EXPECT_TRUE(EndedBySignal(status, SIGTERM)) << "wait status " << status;
  EXPECT_EQ(TempFolder::Read(dir / "a.gra"), Bytes(5000, 'x'));
  for (const char* kept : {"b.gra", "c.gra", "d.gra"}) EXPECT_EQ(TempFolder::Read(dir / kept), Bytes({'o', 'l', 'd'}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 4) << "a temporary file was left";
}

TEST(FileStream, CreatedFileReplacesTheNameOnlyWhenDone) {
  TempFolder dir;
  std::string file = dir.Write("out.gra", "old");
  chmod(file.c_str(), 0640);
  TFileStream s;
  s.Init(file, StreamMode::Create, 2048);
  ASSERT_EQ(s.Status, stOk);
  // 5000 bytes are more than two buffers of 2048, so part of the output has left the buffer by the
  // time the name is checked.
  for (int i = 0; i < 5000; ++i) s.WriteByte('x');
  EXPECT_EQ(TempFolder::Read(file), Bytes({'o', 'l', 'd'}));
  s.Done();
  EXPECT_EQ(s.Status, stOk);
  EXPECT_EQ(TempFolder::Read(file), Bytes(5000, 'x'));
  struct stat st;
  stat(file.c_str(), &st);
  // The new file takes over the mode of the one it replaces, not the one the umask would give.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileStream, AbandonedFileLeavesNothingBehind) {
  TempFolder dir;
  std::string file = dir.Write("out.gra", "old");
  {
    // Done is not called: the destructor at the end of the block has to drop the temporary file.
    TFileStream s;
    s.Init(file, StreamMode::Create, 2048);
    s.Write("new", 3);
  }
  EXPECT_EQ(TempFolder::Read(file), Bytes({'o', 'l', 'd'}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileStream, AFailedRenameIsAnAccessErrorAndLeavesNothingBehind) {
  TempFolder dir;
  std::string file = dir / "out.gra";
  TFileStream s;
  s.Init(file, StreamMode::Create, 2048);
  ASSERT_EQ(s.Status, stOk);
  s.Write("new", 3);
  // Something else took the name meanwhile: a folder cannot be replaced by a file.
  std::filesystem::create_directories(dir / "out.gra/inside");
  // The name is taken in Done, so the clash first shows here, as stError and not as stWriteError.
  s.Done();
  EXPECT_EQ(s.Status, stError);
  EXPECT_TRUE(std::filesystem::is_directory(file));
  // The one name left is the folder out.gra; the iterator does not descend, so "inside" is not
  // counted.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileStream, SymbolicLinkIsFollowed) {
  TempFolder dir;
  std::string target = dir.Write("target.gra", "old");
  std::string link = dir / "link.gra";
  // A relative link is resolved from the folder it lies in, not from the current directory, and
  // the stream has to do the same.
  ASSERT_EQ(symlink("target.gra", link.c_str()), 0);
  TFileStream s;
  s.Init(link, StreamMode::Create, 2048);
  s.Write("new", 3);
  s.Done();
  EXPECT_EQ(TempFolder::Read(target), Bytes({'n', 'e', 'w'}));
  struct stat st;
  // lstat looks at the link itself. A rename onto the link's own name would have turned it into a
  // plain file.
  lstat(link.c_str(), &st);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(FileStream, LoopOfSymbolicLinksIsRefusedAsAnAccessError) {
  TempFolder dir;
  std::string a = dir / "a.gra", b = dir / "b.gra";
  ASSERT_EQ(symlink("b.gra", a.c_str()), 0);
  ASSERT_EQ(symlink("a.gra", b.c_str()), 0);
  for (StreamMode mode : {StreamMode::Create, StreamMode::Probe}) {
    TFileStream s;
    s.Init(a, mode, 2048);
    EXPECT_EQ(s.Status, stError);
    EXPECT_EQ(s.ErrorInfo, ELOOP);
    // Writing to and finishing a stream that failed to open must do no harm; the links are checked
    // for that below.
    s.Write("new", 3);
    s.Done();
  }
  struct stat st;
  for (const std::string& link : {a, b}) {
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

// A probe gives the status creating the name would, and leaves the folder as it was.
TEST(FileStream, ProbeTellsWhetherCreatingCanSucceedAndLeavesNothing) {
  TempFolder dir;
  const std::string old = dir.Write("old.gra", "old");
  chmod(old.c_str(), 0666);
  const std::string locked = dir / "locked";
  mkdir(locked.c_str(), 0555);
  const std::string readOnly = dir.Write("ro.gra", "ro");
  chmod(readOnly.c_str(), 0444);
  chmod(dir.Path().c_str(), 0777);
  struct Case {
    std::string name;
    std::int16_t status;
  } cases[] = {
      {old, stOk},
      {dir / "new.gra", stOk},
      {"/dev/null", stOk},
      {dir / "missing/out.gra", stInitError},
      {locked + "/out.gra", stInitError},
      {readOnly, stInitError},
  };
  // As a user without root's rights, for whom the modes bind.
  int status = RunInChild([&] {
    if (!DropRootRights()) return 2;
    for (const Case& c : cases) {
      TFileStream s;
      s.Init(c.name, StreamMode::Probe, 2048);
      // The exit code names the failing case: 13 is index 3, the missing folder. Starting at 10
      // keeps clear of the 2 above. The stream has to be closed after a probe even when the status
      // is stOk.
      if (s.Status != c.status || s.IsOpen()) return 10 + static_cast<int>(&c - cases);
    }
    return 0;
  });
  EXPECT_TRUE(ExitedWith(status, 0)) << "wait status " << status;
  EXPECT_EQ(TempFolder::Read(old), Bytes({'o', 'l', 'd'}));
  // old.gra, locked and ro.gra: the successful probe of new.gra left no file of that name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
  rmdir(locked.c_str());
}

TEST(FileStream, CreateNewNeverReplacesAName) {
  TempFolder dir;
  const std::string taken = dir.Write("taken.gra", "old");
  const std::string dangling = dir / "dangling.gra";
  // The link leads nowhere, yet its name is taken. A check that follows links would report the
  // name as free.
  ASSERT_EQ(symlink("nowhere.gra", dangling.c_str()), 0);
  for (const std::string& name : {taken, dangling}) {
    TFileStream s;
    s.Init(name, StreamMode::CreateNew, 2048);
    EXPECT_EQ(s.Status, stInitError) << name;
    EXPECT_EQ(s.ErrorInfo, EEXIST) << name;
  }
  // Taken while the file was written: the newcomer stays, the file goes.
  TFileStream s;
  const std::string late = dir / "late.gra";
  s.Init(late, StreamMode::CreateNew, 2048);
  ASSERT_EQ(s.Status, stOk);
  s.Write("new", 3);
  // The name was free at Init, so a check made there is not enough. Done has to take the name by a
  // step that fails if it exists, which a plain rename does not.
  dir.Write("late.gra", "first");
  s.Done();
  EXPECT_EQ(s.Status, stError);
  EXPECT_EQ(TempFolder::Read(late), Bytes({'f', 'i', 'r', 's', 't'}));
  EXPECT_EQ(TempFolder::Read(taken), Bytes({'o', 'l', 'd'}));
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere.gra"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
}

TEST(FileStream, DeviceIsWrittenInPlace) {
  TFileStream s;
  s.Init("/dev/null", StreamMode::Create, 2048);
  ASSERT_EQ(s.Status, stOk);
  s.Write("abc", 3);
  s.Done();
  EXPECT_EQ(s.Status, stOk);
  s.Init("/dev/full", StreamMode::Create, 16);
  // /dev/full refuses writes for lack of space. Three bytes fit in the buffer of 16, so the error
  // may first appear when Done flushes them.
  s.Write("abc", 3);
  s.Done();
  EXPECT_EQ(s.Status, stWriteError);
}

// Standard output on a pipe, by each of its names: /dev/stdout leads to
// "pipe:[...]", which no name opens, so it is written straight, never
// through a temporary file beside the name.
TEST(FileStream, StandardOutputOnAPipeIsWrittenStraightByEveryName) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const int status = RunInChild([&] {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    int failures = 0;
    for (const char* name : {"-", "/dev/stdout", "/proc/self/fd/1"}) {
      TFileStream s;
      s.Init(name, StreamMode::Probe, 16);
      failures += s.Status != stOk;
      s.Init(name, StreamMode::Create, 16);
      // Also "-": standard output, not a file of that name.
      failures += !s.IsSameFile("-");
      s.Write(name, std::strlen(name));
      s.WriteByte('\n');
      // Done must leave descriptor 1 open, or the next name in the loop would have nothing to
      // write to.
      s.Done();
      failures += s.Status != stOk;
    }
    return failures;
  });
  // The parent's own copy of the writing end has to go first, or the read loop would never see the
  // end of the pipe. The child has already ended; its 30 bytes waited in the pipe.
  close(pipeEnds[1]);
  std::string got;
  char buffer[256];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  EXPECT_TRUE(ExitedWith(status, 0));
  EXPECT_EQ(got, "-\n/dev/stdout\n/proc/self/fd/1\n");
}

// Standard output sent to a file (> out.gra, >> all.gra): a graphic that
// cannot be written whole is taken off again, what was there before stays.
TEST(FileStream, StandardOutputOnAFileLosesAGraphicNotWrittenWhole) {
  TempFolder dir;
  const std::string file = dir.Write("all.gra", "kept");
  for (const int flags : {O_WRONLY, O_WRONLY | O_APPEND}) {
    const int status = RunInChild([&] {
      // With the signal ignored, a write beyond the limit fails with an error instead of killing
      // the child.
      signal(SIGXFSZ, SIG_IGN);
      const int fd = open(file.c_str(), flags);
      lseek(fd, 0, SEEK_END);
      dup2(fd, STDOUT_FILENO);
      // "kept" takes 4 of the 1000 bytes allowed, so at most 996 of the 5000 can land in the file,
      // and those have to be cut off again.
      struct rlimit limit {1000, 1000};
      setrlimit(RLIMIT_FSIZE, &limit);
      TFileStream s;
      s.Init("/dev/stdout", StreamMode::Create, 256);
      const Bytes data(5000, 'x');
      s.Write(data.data(), data.size());
      s.Done();
      return s.Status == stWriteError ? 0 : 1;
    });
    EXPECT_TRUE(ExitedWith(status, 0)) << flags;
    EXPECT_EQ(TempFolder::Read(file), Bytes({'k', 'e', 'p', 't'})) << flags;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileStream, FileSizeLimitIsAWriteErrorAndKeepsTheOldFile) {
  TempFolder dir;
  std::string file = dir.Write("out.gra", "old");
  pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    TFileStream s;
    s.Init(file, StreamMode::Create, 2048);
    Bytes data(5000, 'x');
    s.Write(data.data(), data.size());
    s.Done();
    // _exit runs no destructors, so the temporary file has to be gone by the end of Done. It also
    // keeps the child from running the test runner's exit handlers.
    _exit(s.Status == stWriteError ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(TempFolder::Read(file), Bytes({'o', 'l', 'd'}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileStream, SameFileWhateverTheSpelling) {
  TempFolder dir;
  std::string file = dir.Write("pic.bmp", "BM");
  TFileStream s;
  s.Init(file, StreamMode::ReadExisting, 4096);
  // The spelling differs but the file is the same, so comparing the two names as text would not
  // do.
  EXPECT_TRUE(s.IsSameFile(dir / "./pic.bmp"));
  EXPECT_FALSE(s.IsSameFile(dir / "other.gra"));
}

}  // namespace

namespace {

TEST(FileStream, NothingIsReadAfterClosing) {
  TempFolder dir;
  TFileStream s;
  s.Init(dir.Write("f", std::vector<unsigned char>{7, 8, 9}), StreamMode::ReadExisting, 4096);
  EXPECT_EQ(s.ReadByte(), 7);  // the rest now sits in the buffer
  s.Done();
  // 8 and 9 were fetched before Done, so closing has to make the buffer unreachable as well as the
  // file.
  EXPECT_EQ(s.ReadByte(), 0);
  EXPECT_NE(s.Status, stOk);
}

}  // namespace
