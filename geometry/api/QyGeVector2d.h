#pragma once
// Planar vector of the geometry API, one class for both families.
#include <cmath>

#include "base/core/KvNumeric.h"

#include "geometry/api/QyGe.h"
#include "geometry/api/QyGeCompare.h"
#include "geometry/api/QyGeTol.h"

class QyGeMatrix2d;

class QyGeVector2d {
 public:
  constexpr QyGeVector2d() : x(0.0), y(0.0) {}
  constexpr QyGeVector2d(double ax, double ay) : x(ax), y(ay) {}
  constexpr QyGeVector2d(const QyGeVector2d&) = default;
  QyGeVector2d& operator=(const QyGeVector2d&) = default;

  static const QyGeVector2d kIdentity;  // (0, 0): the zero vector
  static const QyGeVector2d kXAxis;
  static const QyGeVector2d kYAxis;

  QyGeVector2d& set(double ax, double ay) {
    x = ax;
    y = ay;
    return *this;
  }
  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  QyGeVector2d operator+(const QyGeVector2d& w) const { return QyGeVector2d(x + w.x, y + w.y); }
  QyGeVector2d& operator+=(const QyGeVector2d& w) {
    x += w.x;
    y += w.y;
    return *this;
  }
  QyGeVector2d operator-(const QyGeVector2d& w) const { return QyGeVector2d(x - w.x, y - w.y); }
  QyGeVector2d& operator-=(const QyGeVector2d& w) {
    x -= w.x;
    y -= w.y;
    return *this;
  }
  QyGeVector2d operator-() const { return QyGeVector2d(-x, -y); }
  QyGeVector2d& negate() {
    x = -x;
    y = -y;
    return *this;
  }
  QyGeVector2d operator*(double s) const { return QyGeVector2d(x * s, y * s); }
  QyGeVector2d& operator*=(double s) {
    x *= s;
    y *= s;
    return *this;
  }
  QyGeVector2d operator/(double s) const { return QyGeVector2d(x / s, y / s); }
  QyGeVector2d& operator/=(double s) {
    x /= s;
    y /= s;
    return *this;
  }
  QyGeVector2d& setToSum(const QyGeVector2d& v, const QyGeVector2d& w) {
    x = v.x + w.x;
    y = v.y + w.y;
    return *this;
  }
  QyGeVector2d& setToProduct(const QyGeVector2d& v, double s) {
    x = s * v.x;
    y = s * v.y;
    return *this;
  }
  // m times w; the translation column does not act on vectors.
  QyGeVector2d& setToProduct(const QyGeMatrix2d& m, const QyGeVector2d& w);
  QyGeVector2d& transformBy(const QyGeMatrix2d& m);

  // (-y, x): a quarter turn counter-clockwise.
  QyGeVector2d perpVector() const { return QyGeVector2d(-y, x); }
#ifdef KV_SERVER_FAMILY
  // This vector turned a quarter turn counter-clockwise in place.
  QyGeVector2d& turnLeft() {
    const double ox = x;
    x = -y;
    y = ox;
    return *this;
  }
#endif
  double dotProduct(const QyGeVector2d& w) const { return x * w.x + y * w.y; }
  double lengthSqrd() const { return x * x + y * y; }
  double length() const { return std::sqrt(x * x + y * y); }
  // Direction angle in [0, 2 pi); 0 for the zero vector.
  double angle() const;
  // Unsigned angle in [0, pi]; pi/2 to or from the zero vector.
  double angleTo(const QyGeVector2d& w) const;
  // x' = x cos a - y sin a, y' = x sin a + y cos a.
  QyGeVector2d& rotateBy(double angle);
  // The unit vector; (0, 0) when the length is within 1e-10 of 0. tol is not used.
  QyGeVector2d normal(const QyGeTol& tol = QyGeContext::gTol) const;
  QyGeVector2d& normalize(const QyGeTol& tol = QyGeContext::gTol);
  QyGeVector2d& normalize(const QyGeTol& tol, QyGe::ErrorCondition& flag);

  bool isUnitLength(const QyGeTol& tol = QyGeContext::gTol) const {
    return KvT::IsEqual(length(), 1.0, tol.equalVector());
  }
  bool isZeroLength(const QyGeTol& tol = QyGeContext::gTol) const {
    return KvT::IsEqual(length(), 0.0, tol.equalVector());
  }
  // angleTo within equalVector of 0: opposite vectors are not parallel.
  bool isParallelTo(const QyGeVector2d& w, const QyGeTol& tol = QyGeContext::gTol) const {
    return KvT::IsZero(angleTo(w), tol.equalVector());
  }
  bool isParallelTo(const QyGeVector2d& w, const QyGeTol& tol, QyGe::ErrorCondition&) const {
    return isParallelTo(w, tol);
  }
  bool isCodirectionalTo(const QyGeVector2d& w, const QyGeTol& tol = QyGeContext::gTol) const {
    return isParallelTo(w, tol);
  }
  bool isCodirectionalTo(const QyGeVector2d& w, const QyGeTol& tol, QyGe::ErrorCondition&) const {
    return isParallelTo(w, tol);
  }
  // The dot product, not normalised, within equalVector of 0.
  bool isPerpendicularTo(const QyGeVector2d& w, const QyGeTol& tol = QyGeContext::gTol) const {
    return KvT::IsZero(dotProduct(w), tol.equalVector());
  }
  bool isPerpendicularTo(const QyGeVector2d& w, const QyGeTol& tol, QyGe::ErrorCondition&) const {
    return isPerpendicularTo(w, tol);
  }

  bool isEqualTo(const QyGeVector2d& w, const QyGeTol& tol = QyGeContext::gTol) const {
    const double dx = x - w.x, dy = y - w.y;
    return QyGeCompare::SquaredWithin(dx * dx + dy * dy, tol.equalPoint());
  }
  bool operator==(const QyGeVector2d& w) const { return isEqualTo(w, QyGeContext::gTol); }
  bool operator!=(const QyGeVector2d& w) const { return !isEqualTo(w, QyGeContext::gTol); }

  // The translation by this vector.
  operator QyGeMatrix2d() const;
  // Left without behaviour: the vector is returned unchanged.
  QyGeVector2d& mirror(const QyGeVector2d& line);

  double x;
  double y;
};

inline QyGeVector2d operator*(double s, const QyGeVector2d& v) {
  return QyGeVector2d(s * v.x, s * v.y);
}
QyGeVector2d operator*(const QyGeMatrix2d& m, const QyGeVector2d& v);
