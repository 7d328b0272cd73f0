// The line that tells, on a terminal, how far a long run of many pictures
// has come ("Converted 12 of 200 pictures"). It goes to standard error only
// when that is a terminal, once the run has lasted kProgressAfter, and is
// written over in place; it is cleared before any other line is written and
// at the end, so that nothing of it stays on the screen or reaches a log.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

inline constexpr std::chrono::milliseconds kProgressAfter{1000};

class TProgressLine {
 public:
  // fd: the terminal to write to, or -1 for none (no line is ever shown).
  TProgressLine(std::size_t total, int fd) : total_(total), fd_(fd) {}
  ~TProgressLine() { Clear(); }

  // done pictures of the total after elapsed: the line shown or brought up
  // to date, when the run is long enough and pictures are left.
  void Update(std::size_t done, std::chrono::milliseconds elapsed);
  // The line taken off the screen, the cursor back at its row's start.
  void Clear();

 private:
  void Put(const std::string& text);

  std::size_t total_;
  int fd_;
  std::string shown_;  // what the line shows now; empty when it is not shown
};
