/*
 * Grows a box from points, mapping them first when asked, and tests two boxes for overlap axis by
 * axis, stopping at the first separated axis.
 */
#include "geometry/curves/Extents.h"

#include "geometry/curves/Transform.h"

void CExtents::Reset() { *this = CExtents(); }

GeoStatus CExtents::AddTransformedPoint(const C3Point& p, const CTransform* transform) {
  if (transform == nullptr) {
    AddPoint(p);
    return kGeoOk;
  }
  C3Point q;
  const GeoStatus st = transform->MapPoint(p, q);
  if (st != kGeoOk) return st;
  AddPoint(q);
  return kGeoOk;
}

namespace {
bool IntervalsOverlap(double a0, double a1, double b0, double b1) {
  // Touching intervals count: [0, 1] and [1.0000005, 2] overlap because the gap of 5e-7 is under
  // the slack.
  return !(a1 < b0 - 1e-6 || a0 > b1 + 1e-6);
}
}  // namespace

bool CExtents::Overlaps(const CExtents& other, bool planarOnly) const {
  if (!IntervalsOverlap(m_minX, m_maxX, other.m_minX, other.m_maxX)) return false;
  if (!IntervalsOverlap(m_minY, m_maxY, other.m_minY, other.m_maxY)) return false;
  if (planarOnly) return true;
  return IntervalsOverlap(m_minZ, m_maxZ, other.m_minZ, other.m_maxZ);
}
