#pragma once
// A parameter interval of the geometry kit. An interval is unbounded on a side whose flag is
// false; the library's open ends (-1e30, 1e30) come out unbounded.

class OdGeInterval {
 public:
  // Unbounded on both sides; tolerance 1e-12.
  explicit OdGeInterval(double tol = 1e-12) : m_tol(tol) {}
  OdGeInterval(double lower, double upper, double tol = 1e-12)
      : m_tol(tol), m_lower(lower), m_upper(upper), m_boundedBelow(true), m_boundedAbove(true) {}

  double lowerBound() const { return m_lower; }
  double upperBound() const { return m_upper; }
  double tolerance() const { return m_tol; }
  bool isBoundedBelow() const { return m_boundedBelow; }
  bool isBoundedAbove() const { return m_boundedAbove; }
  bool isBounded() const { return m_boundedBelow && m_boundedAbove; }
  double length() const { return m_upper - m_lower; }

  OdGeInterval& set(double lower, double upper) {
    m_lower = lower;
    m_upper = upper;
    m_boundedBelow = m_boundedAbove = true;
    return *this;
  }
  // Sets a bound; an infinite value (or one of the library's +-1e30) leaves that side open.
  OdGeInterval& setLower(double lower);
  OdGeInterval& setUpper(double upper);
  // Within the interval, tolerance included.
  bool contains(double t) const {
    return (!m_boundedBelow || t >= m_lower - m_tol) && (!m_boundedAbove || t <= m_upper + m_tol);
  }

 private:
  double m_tol;
  double m_lower = 0.0;
  double m_upper = 0.0;
  bool m_boundedBelow = false;
  bool m_boundedAbove = false;
};
