#pragma once
// Spatial point of the geometry API, one class for both families. The planes differ: the desktop
// family works with the planar entities of the kit, the server family with its own plane (the
// three coordinate planes).
#include <cmath>

#include "geometry/api/QyGeCompare.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/api/QyGeVector3d.h"
#ifdef KV_SERVER_FAMILY
#include "platform/win/KvPointTypes.h"
#endif

class QyGeMatrix3d;
class QyGePlane;
#ifdef KV_SERVER_FAMILY
using QyGePointPlane = QyGePlane;
#else
class QyGePlanarEnt;
using QyGePointPlane = QyGePlanarEnt;
#endif

class QyGePoint3d {
 public:
  constexpr QyGePoint3d() : x(0.0), y(0.0), z(0.0) {}
  constexpr QyGePoint3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
#ifdef KV_SERVER_FAMILY
  QyGePoint3d(const Kv3dPoint& p) : x(p.x), y(p.y), z(p.z) {}
  // (x, y, 0).
  QyGePoint3d(const Kv2dPoint& p) : x(p.x), y(p.y), z(0.0) {}
  constexpr QyGePoint3d(const QyGePoint2d& p) : x(p.x), y(p.y), z(0.0) {}
  // The point of the plane at the 2d coordinates (u, v): (u, v, 0) on the xy plane, (0, u, v)
  // on the yz plane, (v, 0, u) on the zx plane (the reverse of convert2d); any other plane
  // counts as the xy plane.
#else
  // The point of the plane at the 2d coordinates: origin + u first axis + v second axis.
#endif
  QyGePoint3d(const QyGePointPlane& plane, const QyGePoint2d& p);
  constexpr QyGePoint3d(const QyGePoint3d&) = default;
  QyGePoint3d& operator=(const QyGePoint3d&) = default;

  static const QyGePoint3d kOrigin;

  QyGePoint3d& set(double ax, double ay, double az) {
    x = ax;
    y = ay;
    z = az;
    return *this;
  }
  // Component i in x, y, z order; the caller keeps i below 3.
  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  QyGePoint3d operator+(const QyGeVector3d& v) const {
    return QyGePoint3d(x + v.x, y + v.y, z + v.z);
  }
  QyGePoint3d& operator+=(const QyGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  QyGePoint3d operator-(const QyGeVector3d& v) const {
    return QyGePoint3d(x - v.x, y - v.y, z - v.z);
  }
  QyGePoint3d& operator-=(const QyGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  QyGeVector3d operator-(const QyGePoint3d& p) const {
    return QyGeVector3d(x - p.x, y - p.y, z - p.z);
  }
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
  QyGePoint2d convert2d(const QyGePointPlane& plane) const;
  double distanceTo(const QyGePoint3d& p) const {
    const double dx = x - p.x, dy = y - p.y, dz = z - p.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }
#ifdef KV_SERVER_FAMILY
  // The distance of the projections onto the xy plane.
  double distanceToXY(const QyGePoint3d& p) const {
    const double dx = x - p.x, dy = y - p.y;
    return std::sqrt(dx * dx + dy * dy);
  }

  // The column (x, y, z, 1) times m; the bottom row of m is not used.
#else

  // The column (x, y, z, 1) times m, divided by the fourth coordinate without a test.
#endif
  QyGePoint3d& transformBy(const QyGeMatrix3d& m);
  QyGePoint3d& setToProduct(const QyGeMatrix3d& m, const QyGePoint3d& p);
  QyGePoint3d& rotateBy(double angle, const QyGeVector3d& axis,
                        const QyGePoint3d& center = kOrigin);
  // center + factor (p - center); the server family computes it as factor p - (factor - 1) center.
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
