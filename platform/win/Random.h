#pragma once
// The Windows run-time library's random sequence: state = state * 214013 + 2531011, value =
// bits 16 to 30 of the state (0 to 32767). The system reseeds and draws from it where fixed
// results depend on the exact sequence, so the C library's rand is never used for it.
#include "platform/win/WinTypes.h"

#define WIN_RAND_MAX 0x7FFF

// One process-wide state, as the run-time library keeps; the initial seed is 1.
void WinSrand(unsigned int seed);
int WinRand();

// A generator with its own state.
class KvWinRandom {
 public:
  explicit KvWinRandom(unsigned int seed = 1) : m_state(seed) {}
  void Seed(unsigned int seed) { m_state = seed; }
  int Next() {
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & 0x7FFFu);
  }

 private:
  uint32_t m_state;
};
