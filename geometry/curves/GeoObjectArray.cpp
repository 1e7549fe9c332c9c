/*
 * Holds heap objects by pointer and deletes them when emptied or destroyed, on top of slot
 * handling that treats the pointers as plain bytes.
 */
#include "geometry/curves/GeoObjectArray.h"

CGeoObjectArray::CGeoObjectArray() : CGeoArray(sizeof(CGeoObject*), true) {}

CGeoObjectArray::CGeoObjectArray(int32_t capacity) : CGeoObjectArray() {
  if (capacity > 0) Reallocate(capacity);
}

CGeoObjectArray::~CGeoObjectArray() { RemoveAll(); }

void CGeoObjectArray::RemoveAll() {
  CGeoObject** items = Data();
  for (int32_t i = 0; i < m_count; ++i) {
    delete items[i];
    items[i] = nullptr;
  }
  FreeBuffer();
}

GeoStatus CGeoObjectArray::Add(CGeoObject* object) {
  const GeoStatus st = InsertSlots(m_count, 1);
  // On failure the pointer is not stored, so the object stays with the caller.
  if (st != kGeoOk) return st;
  Data()[m_count - 1] = object;
  return kGeoOk;
}

GeoStatus CGeoObjectArray::InsertAt(CGeoObject* object, int32_t index) {
  if (index < 0) return kGeoNotAvailable;
  const GeoStatus st = InsertSlots(index, 1);
  if (st != kGeoOk) return st;
  Data()[index] = object;
  return kGeoOk;
}

GeoStatus CGeoObjectArray::FreeExtra() { return ShrinkToCount(); }

// Keeping the slot leaves the other indices valid; RemoveAll later meets the null, and deleting
// null does nothing.
void CGeoObjectArray::DeleteAt(int32_t index) {
  if (index < 0 || index >= m_count) return;
  delete Data()[index];
  Data()[index] = nullptr;
}
