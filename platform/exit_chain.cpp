#include "platform/exit_chain.h"

#include <atomic>
#include <csignal>

namespace exitchain {
namespace {

constexpr int kMaxProcedures = 16;
std::atomic<Procedure> chain[kMaxProcedures];
std::atomic<int> count{0};

// What each signal did before the chain took it over (the system's default,
// or a handler of a tool that watches the program): done once the chain has run.
struct sigaction previous[NSIG];

void OnSignal(int sig) {
  RunAll();
  sigaction(sig, &previous[sig], nullptr);
  std::raise(sig);
}

}  // namespace

void Push(Procedure procedure) {
  int n = count.load();
  if (n < kMaxProcedures) {
    chain[n].store(procedure);
    count.store(n + 1);
  }
}

void Remove(Procedure procedure) {
  int n = count.load();
  for (int i = 0; i < n; ++i) {
    if (chain[i].load() == procedure) chain[i].store(nullptr);
  }
  // Free the places at the head, so that opening and closing files one after
  // the other never fills the chain.
  while (n > 0 && chain[n - 1].load() == nullptr) --n;
  count.store(n);
}

void RunAll() {
  for (int i = count.exchange(0) - 1; i >= 0; --i) {
    Procedure p = chain[i].exchange(nullptr);
    if (p) p();
  }
}

void Forget() {
  for (int i = count.exchange(0) - 1; i >= 0; --i) chain[i].store(nullptr);
}

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // Ctrl+C and Ctrl+\ in the terminal, a kill or a hang-up, output into a pipe
  // whose reader has gone, and the run-time faults: each ends the program, and
  // none of them may leave the terminal without echo or a temporary file.
  // A signal the program was started with ignored (nohup, a background job)
  // stays ignored: it does not end the program, so there is nothing to undo.
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
    struct sigaction current {};
    if (sigaction(sig, nullptr, &current) != 0) continue;
    if (current.sa_handler == SIG_IGN || current.sa_handler == OnSignal) continue;
    previous[sig] = current;
    sigaction(sig, &action, nullptr);
  }
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace exitchain
