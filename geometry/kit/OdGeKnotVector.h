#pragma once
// Knot vector of the geometry kit: the knot values and the tolerance within which two knots are
// the same.
#include <cstddef>
#include <vector>

class OdGeKnotVector {
 public:
  explicit OdGeKnotVector(double tol = 1e-9) : m_tol(tol) {}
  OdGeKnotVector(int size, const double* knots, double tol = 1e-9)
      : m_knots(knots, knots + (size > 0 ? size : 0)), m_tol(tol) {}
  OdGeKnotVector(const std::vector<double>& knots, double tol = 1e-9)
      : m_knots(knots), m_tol(tol) {}

  int length() const { return static_cast<int>(m_knots.size()); }
  bool isEmpty() const { return m_knots.empty(); }
  double operator[](int i) const { return m_knots[static_cast<std::size_t>(i)]; }
  double& operator[](int i) { return m_knots[static_cast<std::size_t>(i)]; }
  const double* getPtr() const { return m_knots.data(); }
  const std::vector<double>& values() const { return m_knots; }
  double tolerance() const { return m_tol; }
  OdGeKnotVector& setTolerance(double tol) {
    m_tol = tol;
    return *this;
  }
  int append(double knot) {
    m_knots.push_back(knot);
    return length();
  }
  // Same length and every pair of knots within the larger of the two tolerances.
  bool isEqualTo(const OdGeKnotVector& other) const;

 private:
  std::vector<double> m_knots;
  double m_tol;
};
