#include "platform/exit_chain.h"

#include <atomic>
#include <csignal>

namespace exitchain {
namespace {

constexpr int kMaxProcedures = 16;
std::atomic<Procedure> chain[kMaxProcedures];
std::atomic<int> count{0};

void OnSignal(int sig) {
  RunAll();
  std::signal(sig, SIG_DFL);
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
}

void RunAll() {
  for (int i = count.exchange(0) - 1; i >= 0; --i) {
    Procedure p = chain[i].exchange(nullptr);
    if (p) p();
  }
}

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace exitchain
