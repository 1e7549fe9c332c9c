#include "geometry/api/QyGeKnotVector.h"

#ifdef KV_SERVER_FAMILY
QyGeKnotVector::QyGeKnotVector() = default;

QyGeKnotVector::QyGeKnotVector(const QyArray<double>& knots, double tol)
    : m_knots(knots), m_tol(tol) {}

QyGeKnotVector::QyGeKnotVector(const QyGeKnotVector& other)
    : m_knots(other.m_knots), m_tol(other.m_tol) {}

QyGeKnotVector& QyGeKnotVector::operator=(const QyGeKnotVector& other) {
  if (this == &other) return *this;
  const int32_t n = other.m_knots.logicalLength();
  if (m_knots.physicalLength() >= n) {
    m_knots.setLogicalLength(n);
    for (int32_t i = 0; i < n; ++i) m_knots[i] = other.m_knots[i];
  } else {
    m_knots = other.m_knots;
  }
  m_tol = other.m_tol;
  return *this;
}

QyGeKnotVector::~QyGeKnotVector() = default;
#endif  // KV_SERVER_FAMILY
