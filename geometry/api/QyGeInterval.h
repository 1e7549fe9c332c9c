#pragma once
// The parameter interval of a curve, one class for both families. The server family's interval
// offers no periodic test (a virtual member that always answers false), which also gives it a
// table pointer the desktop interval has not.

class QyGeInterval {
 public:
  // [0, 0]; the tolerance is the default equalPoint in force now; flags false.
  QyGeInterval();
  QyGeInterval(const QyGeInterval&) = default;
  QyGeInterval& operator=(const QyGeInterval&) = default;
  ~QyGeInterval() = default;

  // The two bounds; tolerance and flags stay.
  QyGeInterval& set(double lower, double upper);
  double lowerBound() const { return m_lower; }
  double upperBound() const { return m_upper; }
#ifdef KV_SERVER_FAMILY
  // Not offered: false, periodicValue not written.
  virtual bool isPeriodicallyOn(double period, double& periodicValue) const;
#else
  // Whether a periodic copy of value lies in the interval; value becomes that copy. A period
  // of 0 or less tests value as it is.
  bool isPeriodicallyOn(double period, double& value) const;
#endif

  // Written by the curve kit when it reports a curve's interval; read by nothing here.
  double m_tol;
  double m_upper = 0.0;
  double m_lower = 0.0;
  bool m_first = false;
  bool m_second = false;
};
