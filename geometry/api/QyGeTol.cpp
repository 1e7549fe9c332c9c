#include "geometry/api/QyGeTol.h"

#include <cmath>

#include "geometry/api/QyGeInterval.h"
#include "geometry/api/QyGeTolTmpSet.h"

QyGeTol QyGeContext::gTol;

#ifdef KV_SERVER_FAMILY
void QyGeContext::Init() {}
#else
// The scoped default and the interval of the desktop family (the server family keeps an interval
// of its own).

QyGeTolTmpSet::QyGeTolTmpSet(double equalVector, double equalPoint) {
  if (equalVector > 0) {
    m_savedEqualVector = QyGeContext::gTol.equalVector();
    QyGeContext::gTol.setEqualVector(equalVector);
  }
  if (equalPoint > 0) {
    m_savedEqualPoint = QyGeContext::gTol.equalPoint();
    QyGeContext::gTol.setEqualPoint(equalPoint);
  }
}

QyGeTolTmpSet::~QyGeTolTmpSet() {
  if (m_savedEqualVector > 0) QyGeContext::gTol.setEqualVector(m_savedEqualVector);
  if (m_savedEqualPoint > 0) QyGeContext::gTol.setEqualPoint(m_savedEqualPoint);
}

QyGeInterval::QyGeInterval() : m_tol(QyGeContext::gTol.equalPoint()) {}

QyGeInterval& QyGeInterval::set(double lower, double upper) {
  m_lower = lower;
  m_upper = upper;
  return *this;
}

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
#endif  // KV_SERVER_FAMILY
