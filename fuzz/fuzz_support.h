// What the fuzz targets share: a scratch folder in memory-backed storage,
// whole-file reads and writes, a check that stops the run with a message, and
// an independent reading of the braille graphic file for checking the writer.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"

// A finding: the message goes to standard error and the run stops, so that
// libFuzzer keeps the input that caused it.
#define FUZZ_CHECK(cond, ...)                                                     \
  do {                                                                            \
    if (!(cond)) {                                                                \
      std::fprintf(stderr, "\nFUZZ CHECK FAILED at %s:%d: %s\n  ", __FILE__, __LINE__, #cond); \
      std::fprintf(stderr, __VA_ARGS__);                                          \
      std::fprintf(stderr, "\n");                                                 \
      std::abort();                                                               \
    }                                                                             \
  } while (0)

// The targets' own checking is not part of what is explored: leaving it
// uninstrumented keeps every run fast and the coverage about the program.
#ifdef __clang__
#define FUZZ_ORACLE __attribute__((no_sanitize("coverage")))
#else
#define FUZZ_ORACLE
#endif

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

// One folder per process, removed when the process ends: under
// DUDIVIZI_FUZZ_SCRATCH (scripts/fuzz removes that, also after a finding),
// else on tmpfs when there is one, as the targets write a file on every run.
inline const std::string& ScratchFolder() {
  static const std::string folder = [] {
    const char* given = std::getenv("DUDIVIZI_FUZZ_SCRATCH");
    std::string base = given && *given                       ? std::string(given)
                       : std::filesystem::exists("/dev/shm") ? std::string("/dev/shm")
                                                             : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/dudivizi-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    static std::string keep = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(keep, ignored);
    });
    return pattern;
  }();
  return folder;
}

inline std::string ScratchFile(const std::string& name) { return ScratchFolder() + "/" + name; }

inline void WriteWholeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  FUZZ_CHECK(fd >= 0, "cannot create %s", path.c_str());
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = write(fd, data + done, size - done);
    FUZZ_CHECK(n > 0, "cannot write %s", path.c_str());
    done += static_cast<std::size_t>(n);
  }
  close(fd);
}

// The whole file, or nothing when it does not exist.
inline bool ReadWholeFile(const std::string& path, Bytes& out) {
  out.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::uint8_t chunk[8192];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    out.insert(out.end(), chunk, chunk + n);
  }
  close(fd);
  return true;
}

// The names in the scratch folder: a run must leave no temporary file behind.
inline std::set<std::string> FolderEntries() {
  std::set<std::string> names;
  if (DIR* dir = opendir(ScratchFolder().c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(dir);
  }
  return names;
}

// The size of a braille graphic file for a paper of w x h dots: the opening,
// one line of w characters and CR LF per four dot rows (a shorter last one
// included), the closing.
inline std::size_t GraFileSize(int w, int h) {
  return 5 + static_cast<std::size_t>(h / 4) * (w + 2) + (h % 4 ? w + 2 : 0) + 3;
}

using DotGrid = TDotMatrix;

// The first cell in which two grids differ, as row * kMatrixCols + column, or -1.
FUZZ_ORACLE inline int FirstDifference(const DotGrid& a, const DotGrid& b) {
  if (std::memcmp(&a, &b, sizeof a) == 0) return -1;
  for (int y = 0; y < kMatrixRows; ++y)
    for (int x = 0; x < kMatrixCols; ++x)
      if (a[y][x] != b[y][x]) return y * kMatrixCols + x;
  return -1;
}

// Reads a file as the writer must have laid it out for paper w x h, checking
// every byte of the frame; returns the dots, or stops the run on a fault.
FUZZ_ORACLE inline DotGrid ParseWrittenGra(const Bytes& file, int w, int h) {
  FUZZ_CHECK(file.size() == GraFileSize(w, h), "output is %zu bytes, paper %dx%d needs %zu", file.size(), w, h,
             GraFileSize(w, h));
  static const std::uint8_t opening[] = {0x1B, 0x35, 0x00, 0x1B, 0x07};
  static const std::uint8_t closing[] = {0x1B, 0x06, 0x1A};
  for (int i = 0; i < 5; ++i) FUZZ_CHECK(file[i] == opening[i], "opening byte %d is %02X", i, file[i]);
  for (int i = 0; i < 3; ++i)
    FUZZ_CHECK(file[file.size() - 3 + i] == closing[i], "closing byte %d is %02X", i, file[file.size() - 3 + i]);
  DotGrid dots{};
  std::size_t at = 5;
  for (int top = 0; top < h; top += 4) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t c = file[at++];
      FUZZ_CHECK(c == 0x20 || (c >= 0x41 && c <= 0x4F), "byte %02X at %zu is no dot character", c, at - 1);
      int v = c == 0x20 ? 0 : c - 0x40;
      for (int j = 0; j < 4; ++j) {
        bool raised = (v >> j) & 1;
        if (top + j < h) {
          dots[top + j][x] = raised;
        } else {
          FUZZ_CHECK(!raised, "dot row %d beyond the paper height %d is raised", top + j, h);
        }
      }
    }
    FUZZ_CHECK(file[at] == 0x0D && file[at + 1] == 0x0A, "line of rows %d.. does not end with CR LF", top);
    at += 2;
  }
  return dots;
}

// The paper sizes of the switches -s1 to -s9, in dots.
// The shape two bits of an input ask for: 1 the light pixels (--negative),
// 2 every opaque one (--opaque), 0 and 3 the dark ones (no option).
enum class Shape { Dark, Light, Opaque };
FUZZ_ORACLE inline Shape ShapeOfBits(unsigned bits) {
  return bits == 1 ? Shape::Light : bits == 2 ? Shape::Opaque : Shape::Dark;
}
inline void AddShapeWord(Shape shape, std::vector<std::string>& words) {
  if (shape == Shape::Light) words.push_back("--negative");
  if (shape == Shape::Opaque) words.push_back("--opaque");
}

constexpr int kPaper[9][2] = {{76, 112}, {95, 140}, {118, 176}, {101, 80}, {126, 100},
                              {157, 124}, {101, 160}, {126, 200}, {157, 252}};

// The batch path as main runs it, with one conversion more before Run: the
// editor converts the same picture again for each reread, and the result must
// not depend on what an earlier conversion left behind. The first
// conversion's dots go to firstDots; initReturned tells whether Init
// finished; pictureWidth and pictureHeight, when given, the size of the
// picture read (kept, as Done lets go of the picture). Returns the exit code.
inline int RunBatchTwice(TGraphicApp& app, bool& initReturned, DotGrid& firstDots, int* pictureWidth = nullptr,
                         int* pictureHeight = nullptr) {
  return ExitCodeOf([&] {
    app.Init();
    initReturned = true;
    if (app.Picture && pictureWidth) *pictureWidth = app.Picture->Width();
    if (app.Picture && pictureHeight) *pictureHeight = app.Picture->Height();
    app.ConvertPicture();
    std::copy(app.Matrix.begin(), app.Matrix.end(), firstDots.begin());
    for (auto& row : app.Matrix) row.fill(0);
    app.Run();
    app.Done();
  });
}

}  // namespace fuzz
