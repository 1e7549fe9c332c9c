#pragma once
// The tolerance of every comparison of the geometry API and its process-wide default, one class
// for both families.
//
// Points compare by distance, vectors by the squared length of their difference; both with the
// absolute floor KvBase::kDblEpsilon (1e-10) below equalPoint:
//   points equal:  distance <= 1e-10 or distance <= equalPoint
//   vectors equal: |v - w|^2 <= 1e-10 or |v - w|^2 <= equalPoint
// Lengths, angles and matrix entries use equalVector.

class QyGeTol {
 public:
  // 1e-11 for both (these constants, not the current default).
  constexpr QyGeTol() = default;
  // One value sets both.
  constexpr explicit QyGeTol(double tol) : m_equalVector(tol), m_equalPoint(tol) {}
  constexpr QyGeTol(const QyGeTol&) = default;
  QyGeTol& operator=(const QyGeTol&) = default;
  QyGeTol& operator=(QyGeTol&&) = default;

  double equalPoint() const { return m_equalPoint; }
  void setEqualPoint(double t) { m_equalPoint = t; }
  double equalVector() const { return m_equalVector; }
  void setEqualVector(double t) { m_equalVector = t; }
#ifdef KV_SERVER_FAMILY
  // equalVector rounded to single precision, for the float comparisons of the kernel.
  float equalVectorF() const { return static_cast<float>(m_equalVector); }
#endif

 private:
  double m_equalVector = 1e-11;
  double m_equalPoint = 1e-11;
};

struct QyGeContext {
  // The process-wide default tolerance, (1e-11, 1e-11) at load. Writable by any module (the
  // server library itself never changes it); unguarded.
  static QyGeTol gTol;

  QyGeContext() = default;
  QyGeContext(const QyGeContext&) = default;
  // Nothing to copy.
  QyGeContext& operator=(const QyGeContext&) { return *this; }
  QyGeContext& operator=(QyGeContext&&) { return *this; }

#ifdef KV_SERVER_FAMILY
  // Nothing to prepare: the default is set when the library is loaded.
  static void Init();
#endif
};
