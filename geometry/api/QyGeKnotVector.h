#pragma once
// The knots of a spline: an array of doubles (growth length 8) and their tolerance (1e-9 by
// default), one class for both families. The server family's copies are written out of line:
// an assignment reuses the own buffer when it holds the source's knots.
#include <cstdint>

#include "geometry/api/QyArray.h"

class QyGeKnotVector {
 public:
#ifdef KV_SERVER_FAMILY
  // Empty, grow length 8, tolerance 1e-9.
  QyGeKnotVector();
  // A copy of the knots with the given tolerance.
  QyGeKnotVector(const QyArray<double>& knots, double tol = 1e-9);
  QyGeKnotVector(const QyGeKnotVector& other);
  QyGeKnotVector& operator=(const QyGeKnotVector& other);
  virtual ~QyGeKnotVector();
#else
  QyGeKnotVector() = default;
  QyGeKnotVector(const QyArray<double>& knots, double tol) : m_knots(knots), m_tol(tol) {}
  // The array keeps its capacity and growth length.
  QyGeKnotVector(const QyGeKnotVector&) = default;
  QyGeKnotVector& operator=(const QyGeKnotVector&) = default;
  virtual ~QyGeKnotVector() = default;
#endif

  int length() const { return m_knots.logicalLength(); }
  // Knot i; the caller keeps i in 0 .. length() - 1.
  double& operator[](int i) { return m_knots[i]; }
  double operator[](int i) const { return m_knots[i]; }
  // Appends a knot; the number of knots after the append.
  int append(double knot) {
    m_knots.append(knot);
    return m_knots.logicalLength();
  }
  double tolerance() const { return m_tol; }
  const QyArray<double>& knots() const { return m_knots; }

 private:
  QyArray<double> m_knots;
  double m_tol = 1e-9;
};
