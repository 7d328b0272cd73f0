#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <csignal>
#include <sched.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/child_jobs.h"
#include "platform/write_all.h"

namespace {

// Jobs that end in the reverse of their order (the first sleeps longest)
// are still told in job order, each with what its child wrote and how it
// ended: its job's result, or the signal that ended it.
TEST(ChildJobs, EndsAreToldInJobOrder) {
  constexpr std::size_t kJobs = 6;
  std::vector<std::size_t> told;
  std::vector<TChildEnd> ends;
  std::size_t lastEnded = 0;
  TChildJobs jobs;
  jobs.Count = kJobs;
  jobs.AtOnce = kJobs;
  jobs.Run = [](std::size_t job, int pipe) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40 * (kJobs - job)));
    WriteAll(pipe, "job " + std::to_string(job) + std::string(70000 * (job == 1), 'x'));
    if (job == 4) raise(SIGKILL);
    return static_cast<int>(job * 10);
  };
  jobs.Ended = [&](std::size_t job, TChildEnd end) {
    told.push_back(job);
    ends.push_back(std::move(end));
  };
  jobs.Waiting = [&](std::size_t ended) {
    EXPECT_GE(ended, lastEnded);
    lastEnded = ended;
  };
  jobs.WaitEveryMs = 10;
  RunChildJobs(jobs);
  ASSERT_EQ(told, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
  for (std::size_t job = 0; job < kJobs; ++job) {
    EXPECT_EQ(ends[job].Output.substr(0, 5), "job " + std::to_string(job)) << job;
    EXPECT_EQ(ends[job].StartError, 0) << job;
    if (job == 4) {
      EXPECT_EQ(ends[job].Signal, SIGKILL);
      EXPECT_EQ(ends[job].ExitCode, 128 + SIGKILL);
    } else {
      EXPECT_EQ(ends[job].Signal, 0) << job;
      EXPECT_EQ(ends[job].ExitCode, static_cast<int>(job * 10)) << job;
    }
  }
  // More than a pipe holds comes back whole.
  EXPECT_EQ(ends[1].Output.size(), 5u + 70000u);
}

// No more children run at once than asked for, and as many as that do: each
// child tells when it began and ended on the system's monotonic clock, and
// no beginning falls inside more than three children's times.
TEST(ChildJobs, AtMostAsManyAtOnceAsAsked) {
  const auto now = [] { return std::chrono::steady_clock::now().time_since_epoch().count(); };
  TChildJobs jobs;
  jobs.Count = 9;
  jobs.AtOnce = 3;
  jobs.Run = [&](std::size_t, int pipe) {
    const auto begun = now();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    WriteAll(pipe, std::to_string(begun) + " " + std::to_string(now()));
    return 0;
  };
  std::vector<std::pair<long long, long long>> times;
  jobs.Ended = [&](std::size_t, TChildEnd end) {
    const std::size_t space = end.Output.find(' ');
    times.emplace_back(std::stoll(end.Output.substr(0, space)), std::stoll(end.Output.substr(space + 1)));
  };
  RunChildJobs(jobs);
  ASSERT_EQ(times.size(), 9u);
  std::size_t most = 0;
  for (const auto& [begun, unused] : times) {
    std::size_t running = 0;
    for (const auto& [from, to] : times) running += from <= begun && begun < to;
    most = std::max(most, running);
  }
  EXPECT_EQ(most, 3u);
}

TEST(ChildJobs, ProcessorCountIsTheAffinity) {
  cpu_set_t set;
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  EXPECT_EQ(ProcessorCount(), static_cast<std::size_t>(CPU_COUNT(&set)));
}

}  // namespace
