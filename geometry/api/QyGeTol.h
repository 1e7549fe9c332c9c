#pragma once
// The tolerance of every comparison of the geometry API and its process-wide default.
//
// Points compare by distance, vectors by the squared length of their difference; both with the
// absolute floor KvBase::kDblEpsilon (1e-10) below equalPoint:
//   points equal:  distance <= 1e-10 or distance <= equalPoint
//   vectors equal: |v - w|^2 <= 1e-10 or |v - w|^2 <= equalPoint
// Lengths, angles and matrix entries use equalVector.
#ifdef KV_SERVER_FAMILY
// The server family has a value type of its own under this name.
#include "server/geometry/values/QyGeTol.h"
#else

class QyGeTol {
public:
  // 1e-11 for both (these constants, not the current default).
  constexpr QyGeTol() = default;
  constexpr explicit QyGeTol(double tol) : m_equalVector(tol), m_equalPoint(tol) {}
  constexpr QyGeTol(const QyGeTol&) = default;
  QyGeTol& operator=(const QyGeTol&) = default;
  QyGeTol& operator=(QyGeTol&&) = default;

  double equalPoint() const { return m_equalPoint; }
  void setEqualPoint(double t) { m_equalPoint = t; }
  double equalVector() const { return m_equalVector; }
  void setEqualVector(double t) { m_equalVector = t; }

private:
  double m_equalVector = 1e-11;
  double m_equalPoint = 1e-11;
};

struct QyGeContext {
  // The process-wide default tolerance (1e-11, 1e-11). Writable by any module; unguarded.
  static QyGeTol gTol;

  QyGeContext() = default;
  QyGeContext(const QyGeContext&) = default;
  // Nothing to copy.
  QyGeContext& operator=(const QyGeContext&) { return *this; }
  QyGeContext& operator=(QyGeContext&&) { return *this; }
};
#endif  // KV_SERVER_FAMILY
