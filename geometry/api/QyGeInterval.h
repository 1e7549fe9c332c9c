#pragma once
// A parameter interval.
#ifdef KV_SERVER_FAMILY
// The server family has a value type of its own under this name.
#include "server/geometry/values/QyGeInterval.h"
#else

class QyGeInterval {
 public:
  // [0, 0]; the tolerance is the current default equalPoint; flags false.
  QyGeInterval();
  QyGeInterval(const QyGeInterval&) = default;
  QyGeInterval& operator=(const QyGeInterval&) = default;
  ~QyGeInterval() = default;

  QyGeInterval& set(double lower, double upper);
  double lowerBound() const { return m_lower; }
  double upperBound() const { return m_upper; }
  // Whether a periodic copy of value lies in the interval; value becomes that copy. A period
  // of 0 or less tests value as it is.
  bool isPeriodicallyOn(double period, double& value) const;

  // Written by the curve kit when it reports a curve's interval; read by nothing here.
  double m_tol;
  double m_upper = 0.0;
  double m_lower = 0.0;
  bool m_first = false;
  bool m_second = false;
};
#endif  // KV_SERVER_FAMILY
