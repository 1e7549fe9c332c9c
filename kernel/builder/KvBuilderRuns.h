#pragma once
// What the builders share inside the kernel: pool records released with the size they were
// allocated with, truncation of logic coordinates, and the gathering of integer points into
// linked runs of at most the scratch capacity.
#include <cmath>
#include <cstdint>
#include <new>

#include "base/core/MemPoolAlloc.h"

namespace KvBuilder {

// A zeroed record from the memory pool.
template <class T>
T* PoolNew() {
  void* memory = MemPoolAlloc::allocate(sizeof(T));
  return new (memory) T{};
}

// An uninitialised array of `count` values from the memory pool.
template <class T>
T* PoolArray(uint32_t count) {
  return static_cast<T*>(MemPoolAlloc::allocate(sizeof(T) * static_cast<size_t>(count)));
}

template <class T>
void PoolFree(T* p, uint32_t count = 1) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, sizeof(T) * static_cast<size_t>(count));
}

// Truncation toward zero through a signed 64-bit value, so that negative values wrap as the
// integer stores expect and values beyond any integer (or no number) give 0 instead of
// undefined behaviour.
inline int64_t TruncToI64(double v) {
  if (!(v > -9.2e18 && v < 9.2e18)) return 0;
  return static_cast<int64_t>(v);
}
inline uint32_t TruncToU32(double v) { return static_cast<uint32_t>(TruncToI64(v)); }
inline int32_t TruncToI32(double v) { return static_cast<int32_t>(TruncToI64(v)); }

// Gathers points in the caller's scratch arrays and moves them into runs (records laid out as
// count, x array, y array, next) appended to a list. A run never holds more than the scratch
// capacity.
template <class Run>
class RunGatherer {
 public:
  RunGatherer(uint32_t* xs, uint32_t* ys, uint32_t capacity)
      : m_xs(xs), m_ys(ys), m_capacity(capacity) {}
  RunGatherer(const RunGatherer&) = delete;
  RunGatherer& operator=(const RunGatherer&) = delete;

  uint32_t Count() const { return m_count; }
  Run* First() const { return m_first; }
  Run* Last() const { return m_last; }
  // Hands the list over; the gatherer forgets it.
  Run* Release() {
    Run* first = m_first;
    m_first = m_last = nullptr;
    return first;
  }

  // The two ends of one piece; a full scratch is moved into a run first.
  void AddPair(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2) {
    if (m_count + 2 > m_capacity) Close();
    m_xs[m_count] = x1;
    m_ys[m_count] = y1;
    m_xs[m_count + 1] = x2;
    m_ys[m_count + 1] = y2;
    m_count += 2;
  }
  void AddPair(double x1, double y1, double x2, double y2) {
    AddPair(TruncToU32(x1), TruncToU32(y1), TruncToU32(x2), TruncToU32(y2));
  }

  // One more point of a run of consecutive points; a full scratch continues in a new run that
  // starts with the last point, so no piece is lost.
  void AddPoint(uint32_t x, uint32_t y) {
    if (m_count + 1 > m_capacity) {
      const uint32_t lx = m_xs[m_count - 1];
      const uint32_t ly = m_ys[m_count - 1];
      Close();
      m_xs[0] = lx;
      m_ys[0] = ly;
      m_count = 1;
    }
    m_xs[m_count] = x;
    m_ys[m_count] = y;
    ++m_count;
  }

  // Moves the gathered points into a new run at the end of the list; nothing when empty.
  Run* Close() {
    if (m_count == 0) return nullptr;
    Run* run = PoolNew<Run>();
    run->count = m_count;
    run->x = PoolArray<uint32_t>(m_count);
    run->y = PoolArray<uint32_t>(m_count);
    for (uint32_t i = 0; i < m_count; ++i) {
      run->x[i] = m_xs[i];
      run->y[i] = m_ys[i];
    }
    run->next = nullptr;
    if (m_last != nullptr)
      m_last->next = run;
    else
      m_first = run;
    m_last = run;
    m_count = 0;
    return run;
  }

  // Releases every run still held (a list nobody took).
  ~RunGatherer() { FreeRuns(m_first); }

  static void FreeRuns(Run* run) {
    while (run != nullptr) {
      Run* next = run->next;
      PoolFree(run->x, run->count);
      PoolFree(run->y, run->count);
      PoolFree(run);
      run = next;
    }
  }

 private:
  uint32_t* m_xs;
  uint32_t* m_ys;
  uint32_t m_capacity;
  uint32_t m_count = 0;
  Run* m_first = nullptr;
  Run* m_last = nullptr;
};

}  // namespace KvBuilder
