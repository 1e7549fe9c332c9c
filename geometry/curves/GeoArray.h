#pragma once
// The growable array base shared by the real, object and point arrays of the curve library.
//
// The buffer lives here so that one body serves removal in every array kind. Growth is by the
// larger of the growth increment and what is missing; a failed allocation leaves the array as
// it was and answers 2.
#include <cstdint>

#include "geometry/curves/GeoObject.h"

class CGeoArray : public CGeoObject {
 public:
  // count 0, capacity 0, growth increment 10. elemSize is the size of one element in bytes;
  // clearNew: a grown buffer is cleared (object arrays: null pointers).
  explicit CGeoArray(int32_t elemSize = sizeof(double), bool clearNew = false);
  ~CGeoArray() override;

  CGeoArray(const CGeoArray&) = delete;
  CGeoArray& operator=(const CGeoArray&) = delete;

  int32_t Count() const { return m_count; }
  int32_t Capacity() const { return m_capacity; }
  int32_t GrowBy() const { return m_growBy; }
  void SetGrowBy(int32_t n) { m_growBy = n > 0 ? n : 1; }
  bool IsEmpty() const { return m_count == 0; }

  // Makes room for n elements at index; the new count is max(count, index) + n. Elements from
  // index on move up by n. Slots between the old count and index (index beyond the end) are
  // cleared. -1 for a negative index or n; 2 when memory fails.
  GeoStatus InsertSlots(int32_t index, int32_t n);

  // Removes the element at index without destroying it; the rest move down. Out-of-range
  // indices are ignored.
  void RemoveAt(int32_t index);

  // Frees the buffer without destroying any element; count and capacity 0.
  void FreeBuffer();

 protected:
  // Reallocates the buffer to exactly count elements (count 0 frees it); 2 when memory fails.
  GeoStatus ShrinkToCount();
  // Replaces the buffer by one of exactly n elements holding the first min(n, count) elements
  // (cleared beyond them); count is left alone. 2 when memory fails.
  GeoStatus Reallocate(int32_t n);
  // Removes n elements at index; the rest move down.
  void RemoveSlots(int32_t index, int32_t n);

  void* m_buffer = nullptr;
  int32_t m_count = 0;
  int32_t m_capacity = 0;
  int32_t m_growBy = 10;
  int32_t m_elemSize;
  bool m_clearNew;
};
