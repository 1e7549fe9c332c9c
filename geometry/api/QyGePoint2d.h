#pragma once
// Planar point of the geometry API, one class for both families.
#include <cmath>

#include "geometry/api/QyGeCompare.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/api/QyGeVector2d.h"
#ifdef KV_SERVER_FAMILY
#include "platform/win/KvPointTypes.h"
#endif

class QyGeMatrix2d;
class QyGeLine2d;
class QyGePoint3d;

class QyGePoint2d {
 public:
  constexpr QyGePoint2d() : x(0.0), y(0.0) {}
  constexpr QyGePoint2d(double ax, double ay) : x(ax), y(ay) {}
#ifdef KV_SERVER_FAMILY
  QyGePoint2d(const Kv2dPoint& p) : x(p.x), y(p.y) {}
#endif
  constexpr QyGePoint2d(const QyGePoint2d&) = default;
  QyGePoint2d& operator=(const QyGePoint2d&) = default;

  static const QyGePoint2d kOrigin;

  QyGePoint2d& set(double ax, double ay) {
    x = ax;
    y = ay;
    return *this;
  }
  // Component i: 0 is x, 1 is y; the caller keeps i below 2.
  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  QyGePoint2d operator+(const QyGeVector2d& v) const { return QyGePoint2d(x + v.x, y + v.y); }
  QyGePoint2d& operator+=(const QyGeVector2d& v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  QyGePoint2d operator-(const QyGeVector2d& v) const { return QyGePoint2d(x - v.x, y - v.y); }
  QyGePoint2d& operator-=(const QyGeVector2d& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  QyGeVector2d operator-(const QyGePoint2d& p) const { return QyGeVector2d(x - p.x, y - p.y); }
  QyGePoint2d operator*(double s) const { return QyGePoint2d(x * s, y * s); }
  QyGePoint2d& operator*=(double s) {
    x *= s;
    y *= s;
    return *this;
  }
  QyGePoint2d operator/(double s) const { return QyGePoint2d(x / s, y / s); }
  QyGePoint2d& operator/=(double s) {
    x /= s;
    y /= s;
    return *this;
  }
  QyGePoint2d& setToSum(const QyGePoint2d& p, const QyGeVector2d& v) {
    x = p.x + v.x;
    y = p.y + v.y;
    return *this;
  }
  QyGeVector2d asVector() const { return QyGeVector2d(x, y); }
  // (x, y, 0).
  QyGePoint3d Point3d() const;
  double distanceTo(const QyGePoint2d& p) const {
    const double dx = x - p.x, dy = y - p.y;
    return std::sqrt(dx * dx + dy * dy);
  }

  // The column (x, y, 1) times m; the bottom row of m is not used.
  QyGePoint2d& transformBy(const QyGeMatrix2d& m);
  QyGePoint2d& setToProduct(const QyGeMatrix2d& m, const QyGePoint2d& p);

  bool isEqualTo(const QyGePoint2d& p, const QyGeTol& tol = QyGeContext::gTol) const {
    const double dx = x - p.x, dy = y - p.y;
    return QyGeCompare::DistanceWithin(dx * dx + dy * dy, tol.equalPoint());
  }
  bool operator==(const QyGePoint2d& p) const { return isEqualTo(p, QyGeContext::gTol); }
  bool operator!=(const QyGePoint2d& p) const { return !isEqualTo(p, QyGeContext::gTol); }

#ifdef KV_SERVER_FAMILY
  // The reflection in the line through the two points of `line`; a line whose two points
  // coincide leaves the point alone.
  QyGePoint2d& mirror(const QyGeLine2d& line);
  // Counter-clockwise about the centre.
  QyGePoint2d& rotateBy(double angle, const QyGePoint2d& center = kOrigin);
  // center + factor (p - center).
  QyGePoint2d& scaleBy(double factor, const QyGePoint2d& center = kOrigin);
#else
  // Left without behaviour: the point is returned unchanged.
  QyGePoint2d& mirror(const QyGeLine2d& line);
  QyGePoint2d& rotateBy(double angle, const QyGePoint2d& center = kOrigin);
  QyGePoint2d& scaleBy(double factor, const QyGePoint2d& center = kOrigin);
#endif

  double x;
  double y;
};

QyGePoint2d operator*(const QyGeMatrix2d& m, const QyGePoint2d& p);
