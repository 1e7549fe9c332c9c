#include "geometry/kit/OdGeKnotVector.h"

#include <algorithm>
#include <cmath>

bool OdGeKnotVector::isEqualTo(const OdGeKnotVector& other) const {
  if (m_knots.size() != other.m_knots.size()) return false;
  const double tol = std::max(m_tol, other.m_tol);
  for (size_t i = 0; i < m_knots.size(); ++i)
    if (!(std::fabs(m_knots[i] - other.m_knots[i]) <= tol)) return false;
  return true;
}
