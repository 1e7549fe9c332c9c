#pragma once
// Spatial point of the geometry API.
#ifdef KV_SERVER_FAMILY
// The server family has a value type of its own under this name.
#include "server/geometry/values/QyGePoint3d.h"
#else
#include <cmath>

#include "geometry/api/QyGeCompare.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/api/QyGeVector3d.h"

class QyGeMatrix3d;
class QyGePlanarEnt;
class QyGePlane;

class QyGePoint3d {
public:
  QyGePoint3d() : x(0.0), y(0.0), z(0.0) {}
  QyGePoint3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
  // The point of the plane at the 2d coordinates: origin + u first axis + v second axis.
  QyGePoint3d(const QyGePlanarEnt& plane, const QyGePoint2d& p);
  QyGePoint3d(const QyGePoint3d&) = default;
  QyGePoint3d& operator=(const QyGePoint3d&) = default;

  static const QyGePoint3d kOrigin;

  QyGePoint3d& set(double ax, double ay, double az) {
    x = ax;
    y = ay;
    z = az;
    return *this;
  }
  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  QyGePoint3d operator+(const QyGeVector3d& v) const { return QyGePoint3d(x + v.x, y + v.y, z + v.z); }
  QyGePoint3d& operator+=(const QyGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  QyGePoint3d operator-(const QyGeVector3d& v) const { return QyGePoint3d(x - v.x, y - v.y, z - v.z); }
  QyGePoint3d& operator-=(const QyGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  QyGeVector3d operator-(const QyGePoint3d& p) const { return QyGeVector3d(x - p.x, y - p.y, z - p.z); }
  QyGePoint3d operator*(double s) const { return QyGePoint3d(x * s, y * s, z * s); }
  QyGePoint3d& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  QyGePoint3d operator/(double s) const { return QyGePoint3d(x / s, y / s, z / s); }
  QyGePoint3d& operator/=(double s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  QyGePoint3d& setToSum(const QyGePoint3d& p, const QyGeVector3d& v) {
    x = p.x + v.x;
    y = p.y + v.y;
    z = p.z + v.z;
    return *this;
  }
  QyGeVector3d asVector() const { return QyGeVector3d(x, y, z); }
  QyGePoint2d convertXYPlanar2d() const { return QyGePoint2d(x, y); }
  // (x, y), (y, z) or (z, x) for the xy, yz and zx planes; (x, y) for any other.
  QyGePoint2d convert2d(const QyGePlanarEnt& plane) const;
  double distanceTo(const QyGePoint3d& p) const {
    const double dx = x - p.x, dy = y - p.y, dz = z - p.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }

  // The column (x, y, z, 1) times m, divided by the fourth coordinate without a test.
  QyGePoint3d& transformBy(const QyGeMatrix3d& m);
  QyGePoint3d& setToProduct(const QyGeMatrix3d& m, const QyGePoint3d& p);
  QyGePoint3d& rotateBy(double angle, const QyGeVector3d& axis, const QyGePoint3d& center = kOrigin);
  // center + factor (p - center).
  QyGePoint3d& scaleBy(double factor, const QyGePoint3d& center = kOrigin);

  bool isEqualTo(const QyGePoint3d& p, const QyGeTol& tol = QyGeContext::gTol) const {
    const double dx = x - p.x, dy = y - p.y, dz = z - p.z;
    return QyGeCompare::DistanceWithin(dx * dx + dy * dy + dz * dz, tol.equalPoint());
  }
  bool operator==(const QyGePoint3d& p) const { return isEqualTo(p, QyGeContext::gTol); }
  bool operator!=(const QyGePoint3d& p) const { return !isEqualTo(p, QyGeContext::gTol); }

  // Left without behaviour: mirror returns the point unchanged, the projections (0, 0, 0).
  QyGePoint3d& mirror(const QyGePlane& plane);
  QyGePoint3d orthoProject(const QyGePlane& plane) const;
  QyGePoint3d project(const QyGePlane& plane, const QyGeVector3d& direction) const;

  double x;
  double y;
  double z;
};

QyGePoint3d operator*(const QyGeMatrix3d& m, const QyGePoint3d& p);
#endif  // KV_SERVER_FAMILY
