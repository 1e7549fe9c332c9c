#pragma once
// Growable array of owned curve-library objects. Null entries are allowed and skipped.
#include "geometry/curves/GeoArray.h"

class CGeoObjectArray : public CGeoArray {
 public:
  CGeoObjectArray();
  // count 0 with a buffer of that many pointers (0: no buffer).
  explicit CGeoObjectArray(int32_t capacity);
  // Deletes every element.
  ~CGeoObjectArray() override;

  CGeoObject** Data() { return static_cast<CGeoObject**>(m_buffer); }
  CGeoObject* const* Data() const { return static_cast<CGeoObject* const*>(m_buffer); }
  CGeoObject* GetAt(int32_t i) const { return Data()[i]; }
  CGeoObject* operator[](int32_t i) const { return Data()[i]; }

  // Deletes every non-null element and frees the buffer; count and capacity 0.
  virtual void RemoveAll();
  // Appends the pointer; the array owns the object from now on.
  virtual GeoStatus Add(CGeoObject* object);
  // -1 for a negative index; otherwise opens a slot at index and stores the pointer.
  virtual GeoStatus InsertAt(CGeoObject* object, int32_t index);
  // Reallocates to exactly count pointers; 2 when memory fails.
  virtual GeoStatus FreeExtra();

  // Deletes the element at index and leaves a null pointer in its place (count unchanged).
  void DeleteAt(int32_t index);
};
