#pragma once
// Growable array of 3d points. Point indices wrap: -1 is the last point and count the first.
#include <cstdint>

#include "geometry/curves/GeoArray.h"
#include "geometry/curves/GeoPoint.h"

class CControlPoints;
class CPlane;

class CPointArray : public CGeoArray {
 public:
  CPointArray();
  // Count and capacity equal the source's count; *status 2 when memory fails.
  CPointArray(const CPointArray& other, GeoStatus* status);
  // n points (0, 0, 0); *status 2 when memory fails.
  CPointArray(int32_t n, GeoStatus* status);
  ~CPointArray() override;
  CPointArray(const CPointArray&) = delete;
  CPointArray& operator=(const CPointArray&) = delete;

  C3Point* Data() { return static_cast<C3Point*>(m_buffer); }
  const C3Point* Data() const { return static_cast<const C3Point*>(m_buffer); }

  // Reference to the point at the wrapped index; the array must not be empty.
  C3Point& GetPoint(int32_t index) { return Data()[Wrap(index)]; }
  const C3Point& GetPoint(int32_t index) const { return Data()[Wrap(index)]; }
  void SetPoint(int32_t index, const C3Point& p) { GetPoint(index) = p; }
  // Opens a slot at the wrapped index and stores the point; nothing when memory fails.
  void InsertPoint(const C3Point& p, int32_t index);
  GeoStatus Append(const C3Point& p);
  // Moves the points from index on up by m (count + m); grows the buffer by the larger of the
  // growth increment and m when needed. -1 for an index outside 0..count or a negative m.
  GeoStatus OpenSlots(int32_t index, int32_t m);
  // Removes m points at index; the following points move down.
  void Remove(int32_t index, int32_t m);
  // Removes m points from the wrapped index; a range past the end continues at the front.
  void RemoveWrapped(int32_t index, int32_t m);
  // Moves the first point to the end, k (wrapped) times.
  void Rotate(int32_t k);
  void Reverse();
  // Frees the buffer; count and capacity 0.
  void Clear() { FreeBuffer(); }
  // Reallocates to exactly the count (frees the buffer at count 0); 2 when memory fails.
  virtual GeoStatus FreeExtra();

  // Whether the polygon lies in the plane of its first three points (within 1e-6 in angle).
  bool IsPlanar() const;
  // A new point array holding the points projected onto the plane (flag 1: in the plane's own
  // coordinates; 0: in space), along the direction or, when none is given, the plane's normal.
  // Null when a projection fails or memory is short.
  CControlPoints* ProjectToPlane(const CPlane& plane, const C3Point* direction, int flag) const;
  // 32-bit count, then three doubles per point.
  GeoStatus WriteTo(uint8_t*& cursor) const;
  int32_t WrittenSize() const { return 24 * m_count + 4; }

 protected:
  int32_t Wrap(int32_t index) const;
};
