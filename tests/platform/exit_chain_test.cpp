#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

#include "platform/exit_chain.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

// What a procedure of the chain leaves behind: a file (async-signal-safe).
char markerPath[512];
void MarkEnd() { close(open(markerPath, O_CREAT | O_WRONLY, 0600)); }

std::string order;
void First() { order += "1"; }
void Second() { order += "2"; }
void Third() { order += "3"; }

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

TEST(ExitChain, RunsTheLastPushedFirstAndOnlyOnce) {
  order.clear();
  exitchain::Push(First);
  exitchain::Push(Second);
  exitchain::Push(Third);
  exitchain::Remove(Second);
  exitchain::RunAll();
  exitchain::RunAll();
  EXPECT_EQ(order, "31");
}

TEST(ExitChain, ProceduresTakenOutFreeTheirPlaces) {
  // Every output file pushes and removes one; a long session must not fill the chain.
  order.clear();
  exitchain::Push(First);
  for (int i = 0; i < 100; ++i) {
    exitchain::Push(Second);
    exitchain::Remove(Second);
  }
  exitchain::Push(Third);
  exitchain::RunAll();
  EXPECT_EQ(order, "31");
}

TEST(ExitChain, EverySignalThatEndsTheProgramRunsTheChainFirst) {
  // Ctrl+C, Ctrl+\, kill, hang-up, a pipe without reader, an abort and the faults.
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
    SCOPED_TRACE(strsignal(sig));
    TempFolder dir;
    std::snprintf(markerPath, sizeof markerPath, "%s", (dir / "ended").c_str());
    int status = RunInChild([sig] {
      exitchain::InstallSignalHandlers();
      exitchain::InstallSignalHandlers();  // a second time changes nothing
      exitchain::Push(MarkEnd);
      raise(sig);
      return 0;
    });
    // Under a sanitizer the faults end through its report instead.
    struct sigaction before {};
    sigaction(sig, nullptr, &before);
    if (before.sa_handler == SIG_DFL) {
      EXPECT_TRUE(EndedBySignal(status, sig)) << "wait status " << status;
    } else {
      EXPECT_FALSE(ExitedWith(status, 0)) << "wait status " << status;
    }
    EXPECT_TRUE(Exists(markerPath));
  }
}

TEST(ExitChain, AHandlerThatWasThereBeforeStillGetsTheSignal) {
  // A tool watching the program (a sanitizer, a debugger's helper) keeps its report.
  TempFolder dir;
  std::snprintf(markerPath, sizeof markerPath, "%s", (dir / "ended").c_str());
  int status = RunInChild([] {
    signal(SIGSEGV, [](int) { _exit(5); });
    exitchain::InstallSignalHandlers();
    exitchain::Push(MarkEnd);
    raise(SIGSEGV);
    return 0;
  });
  EXPECT_TRUE(ExitedWith(status, 5)) << "wait status " << status;
  EXPECT_TRUE(Exists(markerPath));
}

TEST(ExitChain, ASignalIgnoredAtStartStaysIgnored) {
  // nohup and background jobs start the program with these ignored.
  for (int sig : {SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    TempFolder dir;
    std::snprintf(markerPath, sizeof markerPath, "%s", (dir / "ended").c_str());
    int status = RunInChild([sig] {
      signal(sig, SIG_IGN);
      exitchain::InstallSignalHandlers();
      exitchain::Push(MarkEnd);
      raise(sig);
      return 7;
    });
    EXPECT_TRUE(ExitedWith(status, 7)) << "wait status " << status;
    EXPECT_FALSE(Exists(markerPath));
  }
}

}  // namespace
