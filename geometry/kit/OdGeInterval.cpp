#include "geometry/kit/OdGeInterval.h"

#include <cmath>

namespace {
// The curve library marks an open end with 1e30.
bool IsOpenEnd(double t) { return !std::isfinite(t) || std::fabs(t) >= 1e30; }
}  // namespace

OdGeInterval& OdGeInterval::setLower(double lower) {
  m_boundedBelow = !IsOpenEnd(lower);
  m_lower = lower;
  return *this;
}

OdGeInterval& OdGeInterval::setUpper(double upper) {
  m_boundedAbove = !IsOpenEnd(upper);
  m_upper = upper;
  return *this;
}
