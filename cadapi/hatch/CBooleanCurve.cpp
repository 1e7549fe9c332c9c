/*
 * Wraps one owned curve with a value, a box widened by the tolerance on all sides and a sorted
 * list of the parameters where it is to be cut.
 */
#include "cadapi/hatch/CBooleanCurve.h"

#include <algorithm>

#include "geometry/curves/Curve.h"
#include "geometry/curves/CurvePair.h"

CBooleanCurve::CBooleanCurve(CCurve* curve, double tolerance, int64_t value)
    : m_curve(curve), m_value(value) {
  UpdateExtents(tolerance);
}

CBooleanCurve::~CBooleanCurve() { delete m_curve; }

CCurve* CBooleanCurve::Detach() {
  // Ownership passes to the caller; the destructor then deletes null.
  CCurve* curve = m_curve;
  m_curve = nullptr;
  return curve;
}

void CBooleanCurve::UpdateExtents(double tolerance) {
  m_extents.Reset();
  if (m_curve == nullptr) return;
  if (m_curve->GetExtents(1, 0, &m_extents, nullptr) != kGeoOk || m_extents.IsEmpty()) return;
  m_extents.m_minX -= tolerance;
  m_extents.m_minY -= tolerance;
  m_extents.m_minZ -= tolerance;
  m_extents.m_maxX += tolerance;
  m_extents.m_maxY += tolerance;
  m_extents.m_maxZ += tolerance;
}

// Keeps the parameters ascending, which CBoolean::CutOnce needs to cut from the back. Only the two
// neighbours need comparing: a parameter giving the same point as either is dropped, and the call
// still succeeds.
GeoStatus CBooleanCurve::RecordSplit(double t, double tol) {
  const double* begin = m_splits.Data();
  const double* end = begin + m_splits.Count();
  const int32_t index = static_cast<int32_t>(std::lower_bound(begin, end, t) - begin);
  if (index > 0 && CCurvePair::IsSamePoint(m_curve, m_splits[index - 1], t, tol)) return kGeoOk;
  if (index < m_splits.Count() && CCurvePair::IsSamePoint(m_curve, m_splits[index], t, tol))
    return kGeoOk;
  return m_splits.InsertAt(t, index);
}
