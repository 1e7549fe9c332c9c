#pragma once
// The parameter interval of a curve.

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
  // Not offered: false, periodicValue not written.
  virtual bool isPeriodicallyOn(double period, double& periodicValue) const;

  // Written by the kit-based 2d curves when they report their kit's interval; read by nothing
  // here.
  double m_tol;
  double m_upper = 0.0;
  double m_lower = 0.0;
  bool m_first = false;
  bool m_second = false;
};
