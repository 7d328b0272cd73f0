#include "support/failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// -1: not armed; otherwise the allocations still to succeed.
std::atomic<long> countdown{-1};
std::atomic<bool> failed{false};

// Every form of new comes here and every delete goes to free, so that a
// sanitizer sees one allocator throughout.
void* Allocate(std::size_t size) {
  long left = countdown.load();
  while (left >= 0 && !countdown.compare_exchange_weak(left, left - 1)) {
  }
  if (left == 0) {
    failed = true;
    return nullptr;
  }
  return std::malloc(size ? size : 1);
}

void* AllocateOrThrow(std::size_t size) {
  void* p = Allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void FailAllocationAfter(std::size_t succeeding) {
  failed = false;
  countdown = static_cast<long>(succeeding);
}

bool AllocationFailed() {
  countdown = -1;
  return failed.exchange(false);
}

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
