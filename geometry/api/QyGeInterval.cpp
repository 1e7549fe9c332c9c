#include "geometry/api/QyGeInterval.h"

#include <cmath>

#include "geometry/api/QyGeTol.h"

QyGeInterval::QyGeInterval() : m_tol(QyGeContext::gTol.equalPoint()) {}

QyGeInterval& QyGeInterval::set(double lower, double upper) {
  m_lower = lower;
  m_upper = upper;
  return *this;
}

#ifdef KV_SERVER_FAMILY
bool QyGeInterval::isPeriodicallyOn(double, double&) const { return false; }
#else
bool QyGeInterval::isPeriodicallyOn(double period, double& value) const {
  double v = value;
  if (period > 0 && std::isfinite(v)) {
    v -= std::floor((v - m_lower) / period) * period;
  }
  if (v >= m_lower - m_tol && v <= m_upper + m_tol) {
    value = v;
    return true;
  }
  return false;
}
#endif
