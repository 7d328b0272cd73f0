#include "platform/child_jobs.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/exit_chain.h"

namespace {

struct TRunning {
  std::size_t Job;
  pid_t Pid;
  int Pipe;  // the parent's end, to read from
};

// In the child: the job, then the end without anything the parent undoes.
[[noreturn]] void BeChild(const TChildJobs& jobs, std::size_t job, int pipe, pid_t parent) {
  exitchain::Forget();
  // A parent killed outright (SIGKILL) runs no handler that could end its
  // children; the system tells them instead.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(128 + SIGTERM);
  const int code = jobs.Run(job, pipe);
  exitchain::RunAll();
  _exit(code & 0xFF);
}

// Starts the job's child; false (errno set) when none could be had.
bool Start(const TChildJobs& jobs, std::size_t job, std::vector<TRunning>& running) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    const int error = errno;
    close(ends[0]);
    close(ends[1]);
    errno = error;
    return false;
  }
  if (pid == 0) {
    // The other children's pipes are theirs to read, not this one's.
    for (const TRunning& r : running) close(r.Pipe);
    close(ends[0]);
    BeChild(jobs, job, ends[1], parent);
  }
  close(ends[1]);
  running.push_back({job, pid, ends[0]});
  return true;
}

// Reads what the child sent; true once its pipe is closed and it has ended.
bool TakeOutput(TRunning& r, TChildEnd& end) {
  char buffer[65536];
  const ssize_t n = read(r.Pipe, buffer, sizeof buffer);
  if (n > 0) {
    end.Output.append(buffer, static_cast<std::size_t>(n));
    return false;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  close(r.Pipe);
  int status = 0;
  while (waitpid(r.Pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    end.Signal = WTERMSIG(status);
    end.ExitCode = 128 + end.Signal;
  } else {
    end.ExitCode = WEXITSTATUS(status);
  }
  return true;
}

}  // namespace

void RunChildJobs(const TChildJobs& jobs) {
  std::vector<TChildEnd> ends(jobs.Count);
  std::vector<bool> over(jobs.Count, false);
  std::vector<TRunning> running;
  const std::size_t atOnce = jobs.AtOnce < 1 ? 1 : jobs.AtOnce;
  std::size_t started = 0, told = 0, endedCount = 0;
  while (told < jobs.Count) {
    while (started < jobs.Count && running.size() < atOnce) {
      if (Start(jobs, started, running)) {
        ++started;
      } else if (running.empty()) {
        // Nothing to wait for that would free a process: this job fails.
        ends[started].StartError = errno;
        over[started++] = true;
        ++endedCount;
      } else {
        break;  // tried again when one of the running children has ended
      }
    }
    for (; told < jobs.Count && over[told]; ++told) jobs.Ended(told, std::move(ends[told]));
    if (told == jobs.Count) break;
    std::vector<pollfd> watched;
    for (const TRunning& r : running) watched.push_back({r.Pipe, POLLIN, 0});
    const int ready = poll(watched.data(), watched.size(), jobs.WaitEveryMs);
    for (std::size_t i = running.size(); ready > 0 && i-- > 0;) {
      if (watched[i].revents == 0) continue;
      TRunning& r = running[i];
      if (!TakeOutput(r, ends[r.Job])) continue;
      over[r.Job] = true;
      ++endedCount;
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (jobs.Waiting) jobs.Waiting(endedCount);
  }
}

std::size_t ProcessorCount() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
    return static_cast<std::size_t>(CPU_COUNT(&set));
  }
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<std::size_t>(online) : 1;
}
