// Jobs done each in a child process of its own, several at once. What a
// job's child writes to the pipe it is given comes back to the parent, which
// takes the jobs' ends in job order, each as soon as it and every job before
// it have ended: the parent's output is the same whichever child is quicker.
//
// A child is forked from the calling process as it stands (so it must have no
// other threads) and shares nothing with it afterwards: a library's state, a
// failure or a crash stays in its own process. It leaves the parent's exit
// procedures to the parent (the terminal's mode, the mouse) and runs only its
// own; when the parent dies first it gets SIGTERM, whose handler removes the
// file it was writing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// How a job's child ended.
struct TChildEnd {
  std::string Output;  // what it wrote to its pipe
  int ExitCode = 0;    // what its job returned
  int Signal = 0;      // the signal that ended it, 0 when its job returned
  int StartError = 0;  // errno when no child could be started for the job
};

struct TChildJobs {
  std::size_t Count = 0;
  // At most this many children at a time (at least one).
  std::size_t AtOnce = 1;
  // In the child: the job's number and the pipe's end to write to. What it
  // returns (0 to 255) is the child's exit code.
  std::function<int(std::size_t job, int pipe)> Run;
  // In the parent, once for every job, in job order.
  std::function<void(std::size_t job, TChildEnd end)> Ended;
  // In the parent, while it waits, at least every WaitEveryMs, with the
  // number of jobs ended so far (told through Ended or not).
  std::function<void(std::size_t ended)> Waiting;
  int WaitEveryMs = 250;
};

void RunChildJobs(const TChildJobs& jobs);

// The processors this process may run on (its affinity, as taskset sets
// it), at least one.
std::size_t ProcessorCount();
