#include "geometry/curves/NearestIntercept.h"

#include <cmath>

namespace {
// value := u when better says so, unless the value is kept at zero.
void Update(double* value, double u, bool better, bool keepZero) {
  if (value == nullptr || !better) return;
  if (keepZero && std::fabs(*value) <= kGeoZeroLength) return;
  *value = u;
}
}  // namespace

GeoStatus CNearestIntercept::Record(double u) {
  // A crossing within 1e-9 of the origin is at the origin: it counts on both sides.
  if (std::fabs(u) <= kGeoZeroLength) u = 0.0;
  const bool keep = m_keepZero != 0;
  if (u >= 0.0) {
    Update(m_minPos, u, m_minPos != nullptr && u < *m_minPos, keep);
    Update(m_maxPos, u, m_maxPos != nullptr && u > *m_maxPos, keep);
  }
  if (u <= 0.0) {
    Update(m_maxNeg, u, m_maxNeg != nullptr && u > *m_maxNeg, keep);
    Update(m_minNeg, u, m_minNeg != nullptr && u < *m_minNeg, keep);
  }
  return kGeoOk;
}
