#pragma once
// The Windows run-time library's random sequence: state = state * 214013 + 2531011, value =
// bits 16 to 30 of the state (0 to 32767). The system reseeds and draws from it where fixed
// results depend on the exact sequence (the probes of curve tessellation and region tests among
// them), so the C library's rand is never used for it. Header-only and free of text and MFC
// types: the curve library, which sits above this layer in both families, includes it alone.
#include <atomic>
#include <cstdint>

#define WIN_RAND_MAX 0x7FFF

// One step of the sequence: advances the state and returns the value drawn.
inline int WinRandStep(uint32_t& state) {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFFu);
}

// A generator with its own state.
class KvWinRandom {
 public:
  explicit KvWinRandom(uint32_t seed = 1) : m_state(seed) {}
  void Seed(uint32_t seed) { m_state = seed; }
  int Next() { return WinRandStep(m_state); }

 private:
  uint32_t m_state;
};

namespace kv_detail {
// The process-wide state of WinSrand/WinRand; the run-time library starts it at 1.
inline std::atomic<uint32_t> g_winRandState{1};
}  // namespace kv_detail

// One process-wide state, as the run-time library keeps.
inline void WinSrand(unsigned int seed) {
  kv_detail::g_winRandState.store(seed, std::memory_order_relaxed);
}

inline int WinRand() {
  uint32_t old = kv_detail::g_winRandState.load(std::memory_order_relaxed);
  uint32_t next;
  int value;
  do {
    next = old;
    value = WinRandStep(next);
  } while (!kv_detail::g_winRandState.compare_exchange_weak(old, next, std::memory_order_relaxed));
  return value;
}
