#pragma once
// The dynamic array that the API passes in and out (ids, points, doubles, integers, pointers,
// colours...). Plug-ins are built against this same header, so its storage rules are part of
// the API: a block from array new (null when the physical length is 0), a physical length
// (allocated elements), a logical length (used elements) and a grow length (8 by default).
//
// An append on a full array grows it by the larger of the grow length and the logical length,
// the latter limited to 64 KiB worth of elements: the array doubles while it is small and then
// grows by at most 64 KiB per step.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

// Moves elements by plain memory copy. Element types that cannot be copied bit by bit are
// copied by assignment instead, which gives them the same values without sharing what they
// own.
template <class T>
class QyArrayMemCopyReallocator {
 public:
  static void Move(T* dst, const T* src, int32_t n) {
    if (n <= 0) return;
    if constexpr (std::is_trivially_copyable_v<T>) {
      std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src),
                  sizeof(T) * static_cast<size_t>(n));
    } else {
      for (int32_t i = 0; i < n; ++i) dst[i] = src[i];
    }
  }
  // Overlapping moves inside one block (insertion and removal).
  static void MoveOverlapping(T* dst, const T* src, int32_t n) {
    if (n <= 0) return;
    if constexpr (std::is_trivially_copyable_v<T>) {
      std::memmove(static_cast<void*>(dst), static_cast<const void*>(src),
                   sizeof(T) * static_cast<size_t>(n));
    } else if (dst < src) {
      for (int32_t i = 0; i < n; ++i) dst[i] = src[i];
    } else {
      for (int32_t i = n - 1; i >= 0; --i) dst[i] = src[i];
    }
  }
};

template <class T, class R = QyArrayMemCopyReallocator<T>>
class QyArray {
 public:
  static constexpr int32_t kDefaultGrowLength = 8;
  // The largest growth step in elements: 64 KiB worth of them (at least one).
  static constexpr int32_t kMaxGrowStep = static_cast<int32_t>(65536 / sizeof(T)) > 0
                                              ? static_cast<int32_t>(65536 / sizeof(T))
                                              : 1;

  QyArray() = default;
  // An empty array with room for physicalLength elements.
  explicit QyArray(int32_t physicalLength, int32_t growLength = kDefaultGrowLength)
      : m_growLength(growLength > 0 ? growLength : 1) {
    setPhysicalLength(physicalLength);
  }
  QyArray(const QyArray& other) : m_growLength(other.m_growLength) { CopyFrom(other); }
  QyArray& operator=(const QyArray& other) {
    if (this != &other) {
      Release();
      m_growLength = other.m_growLength;
      CopyFrom(other);
    }
    return *this;
  }
  ~QyArray() { Release(); }

  // --- Lengths ---
  int32_t logicalLength() const { return m_logicalLength; }
  int32_t length() const { return m_logicalLength; }
  int32_t physicalLength() const { return m_physicalLength; }
  int32_t growLength() const { return m_growLength; }
  bool isEmpty() const { return m_logicalLength == 0; }

  QyArray& setGrowLength(int32_t n) {
    m_growLength = n > 0 ? n : 1;
    return *this;
  }

  // A new block of n value-initialised elements holding the first min(n, logical length)
  // elements; 0 releases the storage. The logical length is cut to n. When the block cannot be
  // had the array keeps what it held.
  QyArray& setPhysicalLength(int32_t n) {
    if (n < 0) n = 0;
    if (n == m_physicalLength) return *this;
    if (n == 0) {
      Release();
      return *this;
    }
    T* fresh = new (std::nothrow) T[static_cast<size_t>(n)]();
    if (fresh == nullptr) return *this;
    const int32_t keep = std::min(n, m_logicalLength);
    R::Move(fresh, m_data, keep);
    delete[] m_data;
    m_data = fresh;
    m_physicalLength = n;
    if (m_logicalLength > n) m_logicalLength = n;
    return *this;
  }

  // Elements beyond the old logical length are value-initialised (the storage grows to n
  // when needed).
  QyArray& setLogicalLength(int32_t n) {
    if (n < 0) n = 0;
    if (n > m_physicalLength) {
      setPhysicalLength(n);
      if (n > m_physicalLength) return *this;  // no storage
    }
    for (int32_t i = m_logicalLength; i < n; ++i) m_data[i] = T();
    m_logicalLength = n;
    return *this;
  }

  // --- Elements ---
  T& operator[](int32_t i) {
    assert(i >= 0 && i < m_logicalLength);
    return m_data[i];
  }
  const T& operator[](int32_t i) const {
    assert(i >= 0 && i < m_logicalLength);
    return m_data[i];
  }
  T& at(int32_t i) { return (*this)[i]; }
  const T& at(int32_t i) const { return (*this)[i]; }
  QyArray& setAt(int32_t i, const T& value) {
    (*this)[i] = value;
    return *this;
  }
  T& first() { return (*this)[0]; }
  const T& first() const { return (*this)[0]; }
  T& last() { return (*this)[m_logicalLength - 1]; }
  const T& last() const { return (*this)[m_logicalLength - 1]; }
  T* asArrayPtr() { return m_data; }
  const T* asArrayPtr() const { return m_data; }
  T* begin() { return m_data; }
  T* end() { return m_data + m_logicalLength; }
  const T* begin() const { return m_data; }
  const T* end() const { return m_data + m_logicalLength; }

  // --- Changes ---
  // The value is copied first, so appending an element of the same array is safe. When the
  // storage cannot grow the array stays as it was.
  QyArray& append(const T& value) {
    const T copy = value;
    if (m_logicalLength >= m_physicalLength && !Grow()) return *this;
    m_data[m_logicalLength] = copy;
    ++m_logicalLength;
    return *this;
  }
  // Appends count elements (which may lie in this array) in order, growing the storage at most
  // once: to the larger of what they need and one append's step. When the storage cannot grow
  // the array stays as it was.
  QyArray& append(const T* items, int32_t count) {
    if (items == nullptr || count <= 0) return *this;
    const int64_t needed = static_cast<int64_t>(m_logicalLength) + count;
    if (needed > m_physicalLength) {
      const bool inside = items >= m_data && items < m_data + m_logicalLength;
      const int64_t offset = inside ? items - m_data : 0;
      const int64_t step = std::max(m_growLength, std::min(m_logicalLength, kMaxGrowStep));
      const int64_t wanted = std::max(needed, static_cast<int64_t>(m_logicalLength) + step);
      if (needed > INT32_MAX) return *this;
      setPhysicalLength(static_cast<int32_t>(std::min<int64_t>(wanted, INT32_MAX)));
      if (m_physicalLength < needed) return *this;
      if (inside) items = m_data + offset;
    }
    R::Move(m_data + m_logicalLength, items, count);
    m_logicalLength += count;
    return *this;
  }
  QyArray& append(const QyArray& other) { return append(other.m_data, other.m_logicalLength); }
  // Inserts before index (index == length appends); other indices are ignored.
  QyArray& insertAt(int32_t index, const T& value) {
    if (index < 0 || index > m_logicalLength) return *this;
    const T copy = value;
    if (m_logicalLength >= m_physicalLength && !Grow()) return *this;
    R::MoveOverlapping(m_data + index + 1, m_data + index, m_logicalLength - index);
    m_data[index] = copy;
    ++m_logicalLength;
    return *this;
  }
  QyArray& removeAt(int32_t index) {
    if (index < 0 || index >= m_logicalLength) return *this;
    R::MoveOverlapping(m_data + index, m_data + index + 1, m_logicalLength - index - 1);
    --m_logicalLength;
    return *this;
  }
  QyArray& removeLast() {
    if (m_logicalLength > 0) --m_logicalLength;
    return *this;
  }
  // Empties the array; the storage stays.
  QyArray& removeAll() {
    m_logicalLength = 0;
    return *this;
  }
  QyArray& reverse() {
    std::reverse(m_data, m_data + m_logicalLength);
    return *this;
  }
  // The index of the first element equal to value at or after start, -1 when none.
  int32_t find(const T& value, int32_t start = 0) const {
    for (int32_t i = start < 0 ? 0 : start; i < m_logicalLength; ++i)
      if (m_data[i] == value) return i;
    return -1;
  }
  bool contains(const T& value, int32_t start = 0) const { return find(value, start) >= 0; }

 private:
  bool Grow() {
    const int32_t step = std::max(m_growLength, std::min(m_logicalLength, kMaxGrowStep));
    const int64_t wanted = static_cast<int64_t>(m_logicalLength) + step;
    if (wanted > INT32_MAX) return false;
    setPhysicalLength(static_cast<int32_t>(wanted));
    return m_physicalLength > m_logicalLength;
  }
  void CopyFrom(const QyArray& other) {
    m_data = nullptr;
    m_physicalLength = 0;
    m_logicalLength = 0;
    if (other.m_physicalLength == 0) return;
    m_data = new (std::nothrow) T[static_cast<size_t>(other.m_physicalLength)]();
    if (m_data == nullptr) return;
    R::Move(m_data, other.m_data, other.m_logicalLength);
    m_physicalLength = other.m_physicalLength;
    m_logicalLength = other.m_logicalLength;
  }
  void Release() {
    delete[] m_data;
    m_data = nullptr;
    m_physicalLength = 0;
    m_logicalLength = 0;
  }

  T* m_data = nullptr;
  int32_t m_physicalLength = 0;
  int32_t m_logicalLength = 0;
  int32_t m_growLength = kDefaultGrowLength;
};
