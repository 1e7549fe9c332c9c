/*
 * Manages a raw malloc buffer of fixed-size elements that are moved as bytes, with no constructor
 * or destructor run. Insertion works out the needed size, grows through Reallocate when short,
 * then shifts the tail up; removal shifts it down and keeps the capacity. Derived arrays fill the
 * opened slots and look after whatever their elements own.
 */
#include "geometry/curves/GeoArray.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

CGeoArray::CGeoArray(int32_t elemSize, bool clearNew)
    : m_elemSize(elemSize), m_clearNew(clearNew) {}

CGeoArray::~CGeoArray() { std::free(m_buffer); }

GeoStatus CGeoArray::Reallocate(int32_t n) {
  if (n <= 0) {
    std::free(m_buffer);
    m_buffer = nullptr;
    m_capacity = 0;
    return kGeoOk;
  }
  const size_t bytes = static_cast<size_t>(n) * static_cast<size_t>(m_elemSize);
  char* fresh = static_cast<char*>(std::malloc(bytes));
  // Nothing has changed yet, so the old buffer and capacity survive a failure.
  if (fresh == nullptr) return kGeoNoMemory;
  const int32_t keep = std::min(n, m_count);
  const size_t kept = static_cast<size_t>(keep) * static_cast<size_t>(m_elemSize);
  if (keep > 0) std::memcpy(fresh, m_buffer, kept);
  // Elements past the kept ones are never read before they are stored, but a defined value
  // costs little and keeps a stray read harmless.
  std::memset(fresh + kept, 0, bytes - kept);
  std::free(m_buffer);
  m_buffer = fresh;
  m_capacity = n;
  return kGeoOk;
}

GeoStatus CGeoArray::InsertSlots(int32_t index, int32_t n) {
  if (index < 0 || n < 0) return kGeoNotAvailable;
  // Summed in 64 bits, since the total can pass the int32 range. Count 10, index 13 and n 1 need
  // 14.
  const int64_t needed = static_cast<int64_t>(std::max(m_count, index)) + n;
  if (needed > std::numeric_limits<int32_t>::max()) return kGeoNoMemory;
  if (needed > m_capacity) {
    // With count, capacity and increment all 10, one more element gives capacity 20, while 25 more
    // give 35.
    const int64_t grow = std::max<int64_t>(m_growBy, needed - m_capacity);
    const int64_t capacity = m_capacity + grow;
    if (capacity > std::numeric_limits<int32_t>::max()) return kGeoNoMemory;
    const GeoStatus st = Reallocate(static_cast<int32_t>(capacity));
    if (st != kGeoOk) return st;
  }
  char* base = static_cast<char*>(m_buffer);
  const size_t es = static_cast<size_t>(m_elemSize);
  if (index < m_count) {
    // The ranges can overlap, hence memmove. The opened slots keep their old bytes until the
    // caller stores into them.
    std::memmove(base + (static_cast<size_t>(index) + n) * es,
                 base + static_cast<size_t>(index) * es, static_cast<size_t>(m_count - index) * es);
  } else if (index > m_count) {
    std::memset(base + static_cast<size_t>(m_count) * es, 0,
                static_cast<size_t>(index - m_count) * es);
  }
  m_count = static_cast<int32_t>(needed);
  return kGeoOk;
}

void CGeoArray::RemoveSlots(int32_t index, int32_t n) {
  if (index < 0 || n <= 0 || index >= m_count) return;
  // Cuts a run at the end: count 5, index 3, n 4 removes 2.
  n = std::min(n, m_count - index);
  char* base = static_cast<char*>(m_buffer);
  const size_t es = static_cast<size_t>(m_elemSize);
  std::memmove(base + static_cast<size_t>(index) * es, base + (static_cast<size_t>(index) + n) * es,
               static_cast<size_t>(m_count - index - n) * es);
  m_count -= n;
}

void CGeoArray::RemoveAt(int32_t index) { RemoveSlots(index, 1); }

void CGeoArray::FreeBuffer() {
  std::free(m_buffer);
  m_buffer = nullptr;
  m_count = 0;
  m_capacity = 0;
}

GeoStatus CGeoArray::ShrinkToCount() {
  if (m_capacity == m_count) return kGeoOk;
  return Reallocate(m_count);
}
