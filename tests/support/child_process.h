// Runs a piece of a test in a child process, for what cannot happen in the
// test program itself: a signal that ends the process, or a user without the
// rights of root.
#pragma once

#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs body in a child that ends with body's result as its exit code; returns
// the wait status. The child leaves no core file behind.
inline int RunInChild(const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) {
    struct rlimit noCore {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// Gives up the rights of root (to the user "nobody"), so that file modes bind
// as they do for everybody else. True when the process now has no such rights.
inline bool DropRootRights() {
  if (geteuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
}

inline bool ExitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
inline bool EndedBySignal(int status, int sig) { return WIFSIGNALED(status) && WTERMSIG(status) == sig; }
