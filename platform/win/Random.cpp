/*
 * Draws numbers from one process-wide state; the compare-and-swap loop retries with the fresh
 * state, so concurrent callers never share a step.
 */
#include "platform/win/Random.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_state{1};
}

void WinSrand(unsigned int seed) { g_state.store(seed, std::memory_order_relaxed); }

int WinRand() {
  uint32_t old = g_state.load(std::memory_order_relaxed);
  uint32_t next;
  do {
    next = old * 214013u + 2531011u;
  } while (!g_state.compare_exchange_weak(old, next, std::memory_order_relaxed));
  return static_cast<int>((next >> 16) & 0x7FFFu);
}
