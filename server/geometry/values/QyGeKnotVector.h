#pragma once
// The knots of a spline: an array of doubles and a tolerance.
#include <cstdint>

#include "geometry/api/QyArray.h"

class QyGeKnotVector {
 public:
  // Empty, grow length 8, tolerance 1e-9.
  QyGeKnotVector();
  // A copy of the knots with the given tolerance.
  QyGeKnotVector(const QyArray<double>& knots, double tol = 1e-9);
  QyGeKnotVector(const QyGeKnotVector& other);
  // Reuses the own buffer when it holds the source's knots.
  QyGeKnotVector& operator=(const QyGeKnotVector& other);
  virtual ~QyGeKnotVector();

  int length() const { return m_knots.logicalLength(); }
  // Knot i; i in 0 .. length() - 1 (the caller keeps it there).
  double operator[](int i) const { return m_knots[i]; }
  double& operator[](int i) { return m_knots[i]; }
  // Appends x and answers the number of knots after the append.
  int append(double x);
  double tolerance() const { return m_tol; }
  const QyArray<double>& knots() const { return m_knots; }

 private:
  QyArray<double> m_knots;
  double m_tol = 1e-9;
};
