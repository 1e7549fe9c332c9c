#pragma once
// A knot vector of the 2d API: the knots (growth length 8) and their tolerance (1e-9 by
// default).
#ifdef KV_SERVER_FAMILY
// The server family has a value type of its own under this name.
#include "server/geometry/values/QyGeKnotVector.h"
#else
#include "geometry/api/QyArray.h"

class QyGeKnotVector {
 public:
  QyGeKnotVector() = default;
  QyGeKnotVector(const QyArray<double>& knots, double tol) : m_knots(knots), m_tol(tol) {}
  // The array keeps its capacity and growth length.
  QyGeKnotVector(const QyGeKnotVector&) = default;
  QyGeKnotVector& operator=(const QyGeKnotVector&) = default;
  virtual ~QyGeKnotVector() = default;

  int length() const { return m_knots.length(); }
  // Knot i; the caller keeps i in 0 .. length - 1.
  double& operator[](int i) { return m_knots[i]; }
  double operator[](int i) const { return m_knots[i]; }
  // Appends a knot; the new length.
  int append(double knot) {
    m_knots.append(knot);
    return m_knots.length();
  }
  double tolerance() const { return m_tol; }
  const QyArray<double>& knots() const { return m_knots; }

 private:
  QyArray<double> m_knots;
  double m_tol = 1e-9;
};
#endif  // KV_SERVER_FAMILY
