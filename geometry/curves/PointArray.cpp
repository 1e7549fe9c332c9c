/*
 * Stores 3d points contiguously in the buffer of CGeoArray and edits, tests, projects and
 * serialises them. Insertion and appending go through OpenSlots, which grows the buffer if needed
 * and raises the count before the new point is written. Growth may move the buffer, so pointers
 * and references into it must be fetched again afterwards. ProjectToPlane uses plain coordinate
 * selection for the standard planes and CPlane::ProjectAlong for the rest.
 */
#include "geometry/curves/PointArray.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/curves/ControlPoints.h"
#include "geometry/curves/Plane.h"
#include "geometry/curves/Vector.h"

CPointArray::CPointArray() : CGeoArray(sizeof(C3Point), true) {}

// When memory fails the array stays empty, and the optional status is the sign of it.
CPointArray::CPointArray(const CPointArray& other, GeoStatus* status) : CPointArray() {
  GeoStatus st = kGeoOk;
  if (other.m_count > 0) {
    st = Reallocate(other.m_count);
    if (st == kGeoOk) {
      std::memcpy(m_buffer, other.m_buffer, sizeof(C3Point) * static_cast<size_t>(other.m_count));
      m_count = other.m_count;
    }
  }
  if (status != nullptr) *status = st;
}

CPointArray::CPointArray(int32_t n, GeoStatus* status) : CPointArray() {
  GeoStatus st = kGeoOk;
  if (n > 0) {
    st = Reallocate(n);  // cleared: every point (0, 0, 0)
    if (st == kGeoOk) m_count = n;
  }
  if (status != nullptr) *status = st;
}

CPointArray::~CPointArray() = default;

// The remainder of a negative index is negative, hence the correction: with 5 points, -1 gives 4,
// -7 gives 3 and 5 gives 0. An empty array answers 0 to avoid dividing by zero.
int32_t CPointArray::Wrap(int32_t index) const {
  if (m_count <= 0) return 0;
  int32_t r = index % m_count;
  if (r < 0) r += m_count;
  return r;
}

// An index equal to the count wraps to 0 and inserts at the front; Append is the way to add at the
// end.
void CPointArray::InsertPoint(const C3Point& p, int32_t index) {
  const int32_t at = Wrap(index);
  if (OpenSlots(at, 1) == kGeoOk) Data()[at] = p;
}

GeoStatus CPointArray::Append(const C3Point& p) {
  const GeoStatus st = OpenSlots(m_count, 1);
  if (st == kGeoOk) Data()[m_count - 1] = p;
  return st;
}

// The opened slots keep stale contents, so the caller must fill them.
GeoStatus CPointArray::OpenSlots(int32_t index, int32_t m) {
  if (index < 0 || index > m_count || m < 0) return kGeoNotAvailable;
  if (m == 0) return kGeoOk;
  if (static_cast<int64_t>(m_count) + m > m_capacity) {
    // The larger step always suffices: capacity 8, count 8, growth 4 and m = 10 give 18. The
    // 64-bit sums keep the checks from overflowing.
    const int64_t capacity = static_cast<int64_t>(m_capacity) + std::max(m_growBy, m);
    if (capacity > INT32_MAX / static_cast<int64_t>(sizeof(C3Point))) return kGeoNoMemory;
    const GeoStatus st = Reallocate(static_cast<int32_t>(capacity));
    if (st != kGeoOk) return st;
  }
  C3Point* d = Data();
  // Source and target overlap when more than m points move, which memmove allows.
  std::memmove(d + index + m, d + index, sizeof(C3Point) * static_cast<size_t>(m_count - index));
  m_count += m;
  return kGeoOk;
}

void CPointArray::Remove(int32_t index, int32_t m) { RemoveSlots(index, m); }

void CPointArray::RemoveWrapped(int32_t index, int32_t m) {
  if (m_count <= 0 || m <= 0) return;
  if (m >= m_count) {
    m_count = 0;
    return;
  }
  const int32_t a = Wrap(index);
  const int32_t tail = std::min(m, m_count - a);
  // The tail goes first, while its index still holds. With 5 points, index 3 and m = 4, points 3
  // and 4 go, then points 0 and 1, leaving point 2.
  RemoveSlots(a, tail);
  if (m > tail) RemoveSlots(0, m - tail);
}

void CPointArray::Rotate(int32_t k) {
  if (m_count <= 1) return;
  C3Point* d = Data();
  // A negative k turns the other way: -1 wraps to count - 1 and brings the last point to the
  // front.
  std::rotate(d, d + Wrap(k), d + m_count);
}

void CPointArray::Reverse() {
  if (m_count > 1) std::reverse(Data(), Data() + m_count);
}

GeoStatus CPointArray::FreeExtra() { return ShrinkToCount(); }

bool CPointArray::IsPlanar() const {
  if (m_count < 4) return true;
  const C3Point* p = Data();
  C3Point n = CVector::Cross(p[0] - p[1], p[0] - p[2]);
  CVector::Normalize(n);
  // The edges among the first three points lie in the plane by construction, so testing starts at
  // the edge from point 2 to point 3. Edges are normalised to make the threshold independent of
  // their length.
  for (int32_t i = 2; i <= m_count - 2; ++i) {
    C3Point e = p[i] - p[i + 1];
    CVector::Normalize(e);
    if (std::fabs(CVector::Dot(e, n)) > 1e-6) return false;
  }
  return true;
}

// The caller owns the result. The coordinate shortcuts apply only without a direction, because a
// given one may be oblique.
CControlPoints* CPointArray::ProjectToPlane(const CPlane& plane, const C3Point* direction,
                                            int flag) const {
  GeoStatus st = kGeoOk;
  CControlPoints* out = new CControlPoints();
  const int kind = direction == nullptr ? plane.StandardKind() : 3;
  const C3Point along = direction != nullptr ? *direction : -plane.Normal();
  for (int32_t i = 0; i < m_count && st == kGeoOk; ++i) {
    const C3Point& q = Data()[i];
    C3Point r;
    switch (kind) {
      case 0:
        r = C3Point(q.x, q.y, 0.0);
        break;
      case 1:
        r = flag ? C3Point(q.y, q.z, 0.0) : C3Point(0.0, q.y, q.z);
        break;
      case 2:
        // The ZX plane has x axis Z and y axis X, so (1, 2, 3) becomes (3, 1, 0) in plane
        // coordinates and (1, 0, 3) in space.
        r = flag ? C3Point(q.z, q.x, 0.0) : C3Point(q.x, 0.0, q.z);
        break;
      default:
        st = plane.ProjectAlong(q, along, &r, flag != 0);
        break;
    }
    if (st == kGeoOk) st = out->Append(r);
  }
  if (st != kGeoOk) {
    delete out;
    return nullptr;
  }
  return out;
}

// Leaves cursor just past the data; the buffer must have room for WrittenSize() bytes, 76 for
// three points. Copying by memcpy matters because the doubles follow a 4-byte count and may be
// unaligned.
GeoStatus CPointArray::WriteTo(uint8_t*& cursor) const {
  std::memcpy(cursor, &m_count, sizeof(int32_t));
  cursor += sizeof(int32_t);
  for (int32_t i = 0; i < m_count; ++i) {
    const double xyz[3] = {Data()[i].x, Data()[i].y, Data()[i].z};
    std::memcpy(cursor, xyz, sizeof xyz);
    cursor += sizeof xyz;
  }
  return kGeoOk;
}
