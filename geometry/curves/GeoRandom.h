#pragma once
// The random sequence the curve library draws its probes from: the C run time's 15-bit
// generator of the Windows platform (state * 214013 + 2531011, value = bits 16 to 30). The
// emitted points of an adaptive stroke depend on exactly this sequence, so the library keeps
// its own generator instead of the C library's rand.
#include <cstdint>

class CGeoRandom {
 public:
  explicit CGeoRandom(uint32_t seed = 0) : m_state(seed) {}
  void Seed(uint32_t seed) { m_state = seed; }
  // 0 .. 32767.
  int32_t Next() {
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int32_t>((m_state >> 16) & 0x7FFFu);
  }

 private:
  uint32_t m_state;
};
