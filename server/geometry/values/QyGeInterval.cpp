/*
 * Starts an interval with the global point tolerance; set stores both bounds as given, without
 * ordering them.
 */
#include "server/geometry/values/QyGeInterval.h"

#include "server/geometry/values/QyGeTol.h"

QyGeInterval::QyGeInterval() : m_tol(QyGeContext::gTol.equalPoint()) {}

QyGeInterval& QyGeInterval::set(double lower, double upper) {
  m_lower = lower;
  m_upper = upper;
  return *this;
}

bool QyGeInterval::isPeriodicallyOn(double, double&) const { return false; }
