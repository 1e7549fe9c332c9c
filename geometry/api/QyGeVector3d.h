#pragma once
// Spatial vector of the geometry API, one class for both families. They differ in the planes
// (the planar entities of the kit on the desktop, the server's own plane of the three coordinate
// planes), in the angles, rotations and the parallel tests (see each).
#include <cmath>

#include "base/core/KvNumeric.h"
#include "geometry/api/QyGe.h"
#include "geometry/api/QyGeCompare.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/api/QyGeVector2d.h"

class QyGeMatrix3d;
class QyGePlane;
#ifdef KV_SERVER_FAMILY
using QyGeVectorPlane = QyGePlane;
#else
class QyGePlanarEnt;
using QyGeVectorPlane = QyGePlanarEnt;
#endif

class QyGeVector3d {
 public:
  constexpr QyGeVector3d() : x(0.0), y(0.0), z(0.0) {}
  constexpr QyGeVector3d(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
#ifdef KV_SERVER_FAMILY
  // (x, y, 0).
  constexpr QyGeVector3d(const QyGeVector2d& v) : x(v.x), y(v.y), z(0.0) {}
  // The vector of the plane at the 2d coordinates (u, v): (u, v, 0) on the xy plane, (0, u, v)
  // on the yz plane, (v, 0, u) on the zx plane (the reverse of convert2d); any other plane
  // counts as the xy plane.
#else
  // The vector of the plane at the 2d coordinates: u along its first axis, v along its second.
#endif
  QyGeVector3d(const QyGeVectorPlane& plane, const QyGeVector2d& v);
  constexpr QyGeVector3d(const QyGeVector3d&) = default;
  QyGeVector3d& operator=(const QyGeVector3d&) = default;

  static const QyGeVector3d kIdentity;  // (0, 0, 0): the zero vector
  static const QyGeVector3d kXAxis;
  static const QyGeVector3d kYAxis;
  static const QyGeVector3d kZAxis;

  QyGeVector3d& set(double ax, double ay, double az) {
    x = ax;
    y = ay;
    z = az;
    return *this;
  }
  // Component i in x, y, z order; the caller keeps i below 3.
  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  QyGeVector3d operator+(const QyGeVector3d& w) const {
    return QyGeVector3d(x + w.x, y + w.y, z + w.z);
  }
  QyGeVector3d& operator+=(const QyGeVector3d& w) {
    x += w.x;
    y += w.y;
    z += w.z;
    return *this;
  }
  QyGeVector3d operator-(const QyGeVector3d& w) const {
    return QyGeVector3d(x - w.x, y - w.y, z - w.z);
  }
  QyGeVector3d& operator-=(const QyGeVector3d& w) {
    x -= w.x;
    y -= w.y;
    z -= w.z;
    return *this;
  }
  QyGeVector3d operator-() const { return QyGeVector3d(-x, -y, -z); }
  QyGeVector3d& negate() {
    x = -x;
    y = -y;
    z = -z;
    return *this;
  }
  QyGeVector3d operator*(double s) const { return QyGeVector3d(x * s, y * s, z * s); }
  QyGeVector3d& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
#ifdef KV_SERVER_FAMILY
  // The dot product.
  double operator*(const QyGeVector3d& w) const { return dotProduct(w); }
#endif
  QyGeVector3d operator/(double s) const { return QyGeVector3d(x / s, y / s, z / s); }
  QyGeVector3d& operator/=(double s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  QyGeVector3d& setToSum(const QyGeVector3d& v, const QyGeVector3d& w) {
    x = v.x + w.x;
    y = v.y + w.y;
    z = v.z + w.z;
    return *this;
  }
  QyGeVector3d& setToProduct(const QyGeVector3d& v, double s) {
    x = s * v.x;
    y = s * v.y;
    z = s * v.z;
    return *this;
  }
  // The upper-left 3 by 3 block of m times w; the translation does not act on vectors.
  QyGeVector3d& setToProduct(const QyGeMatrix3d& m, const QyGeVector3d& w);
  QyGeVector3d& transformBy(const QyGeMatrix3d& m);

  double dotProduct(const QyGeVector3d& w) const { return x * w.x + y * w.y + z * w.z; }
  QyGeVector3d crossProduct(const QyGeVector3d& w) const {
    return QyGeVector3d(y * w.z - z * w.y, z * w.x - x * w.z, x * w.y - y * w.x);
  }
  double lengthSqrd() const { return x * x + y * y + z * z; }
  double length() const { return std::sqrt(x * x + y * y + z * z); }
#ifdef KV_SERVER_FAMILY
  // A vector perpendicular to this one, not normalised: (z, 0, -x) when |x| and |y| are both
  // below 1/64, otherwise (-y, x, 0).
  QyGeVector3d perpVector() const;
  // In [0, pi]; 0 when either length is within the default equalVector of 0.
  double angleTo(const QyGeVector3d& w) const;
  // In [0, 2 pi): from this vector to w counter-clockwise seen from the tip of reference.
  double angleTo(const QyGeVector3d& w, const QyGeVector3d& ref) const;
  // On the xy plane the angle from the x axis: for a vector in that plane its polar angle in
  // [0, 2 pi) counter-clockwise; a vector with a z component keeps its full angle to the x
  // axis. 0 on any other plane.
  double angleOnPlane(const QyGeVectorPlane& plane) const;
  // Right-hand rotation about the axis through the origin; the axis is used as given (a unit
  // axis is expected).
  QyGeVector3d& rotateBy(double angle, const QyGeVector3d& axis);
#else
  // (-y, x, z): the quarter turn in the xy plane, z kept.
  QyGeVector3d perpVector() const { return QyGeVector3d(-y, x, z); }

  // In [0, pi]; 0 when either vector is within 1e-10 of zero length.
  double angleTo(const QyGeVector3d& w) const;
  // In [0, 2 pi): measured from this vector to w counter-clockwise about ref.
  double angleTo(const QyGeVector3d& w, const QyGeVector3d& ref) const;
  // The angle from the x axis about z on the xy plane; 0 on any other plane.
  double angleOnPlane(const QyGeVectorPlane& plane) const;
  // Rotation about the axis through the origin; angles below 1e-10 leave the vector alone.
  QyGeVector3d& rotateBy(double angle, const QyGeVector3d& axis);
#endif

  // The unit vector; (0, 0, 0) when the length is within 1e-10 of 0. tol is not used and the
  // error condition is not written.
  QyGeVector3d normal(const QyGeTol& tol = QyGeContext::gTol) const;
  QyGeVector3d& normalize(const QyGeTol& tol = QyGeContext::gTol);
  QyGeVector3d& normalize(const QyGeTol& tol, QyGe::ErrorCondition& flag);
  bool isUnitLength(const QyGeTol& tol = QyGeContext::gTol) const {
    return KvT::IsEqual(length(), 1.0, tol.equalVector());
  }
  bool isZeroLength(const QyGeTol& tol = QyGeContext::gTol) const {
    return KvT::IsEqual(length(), 0.0, tol.equalVector());
  }
#ifdef KV_SERVER_FAMILY
  // As the 2d forms: the angle between the vectors within equalVector of 0 (opposite vectors
  // are not parallel); the error condition is not written. Perpendicular: the dot product, not
  // normalised, within equalVector of 0.
#else
  // Decided with the fixed tolerance 1e-10 on the unit vectors; tol is not consulted. The forms
  // with an error condition and isPerpendicularTo are left without behaviour (false).
#endif
  bool isParallelTo(const QyGeVector3d& w, const QyGeTol& tol = QyGeContext::gTol) const;
  bool isCodirectionalTo(const QyGeVector3d& w, const QyGeTol& tol = QyGeContext::gTol) const;

  bool isEqualTo(const QyGeVector3d& w, const QyGeTol& tol = QyGeContext::gTol) const {
    const double dx = x - w.x, dy = y - w.y, dz = z - w.z;
    return QyGeCompare::SquaredWithin(dx * dx + dy * dy + dz * dz, tol.equalPoint());
  }
  bool operator==(const QyGeVector3d& w) const { return isEqualTo(w, QyGeContext::gTol); }
  bool operator!=(const QyGeVector3d& w) const { return !isEqualTo(w, QyGeContext::gTol); }

  // (x, y), (y, z) or (z, x) for the xy, yz and zx planes; (x, y) for any other.
  QyGeVector2d convert2d(const QyGeVectorPlane& plane) const;

  // Left without behaviour: mirror returns the vector unchanged, the projections the zero
  // vector and rotateTo the identity.
  QyGeVector3d& mirror(const QyGeVector3d& normal);
  QyGeMatrix3d rotateTo(const QyGeVector3d& w, const QyGeVector3d& axis) const;
  QyGeVector3d orthoProject(const QyGeVector3d& normal) const;
  QyGeVector3d orthoProject(const QyGeVector3d& normal, const QyGeTol& tol, bool& ok) const;
  QyGeVector3d project(const QyGeVector3d& normal, const QyGeVector3d& direction) const;
  QyGeVector3d project(const QyGeVector3d& normal, const QyGeVector3d& direction,
                       const QyGeTol& tol, bool& ok) const;
  bool isParallelTo(const QyGeVector3d& w, const QyGeTol& tol, QyGe::ErrorCondition& flag) const;
  bool isCodirectionalTo(const QyGeVector3d& w, const QyGeTol& tol,
                         QyGe::ErrorCondition& flag) const;
  bool isPerpendicularTo(const QyGeVector3d& w, const QyGeTol& tol = QyGeContext::gTol) const;
  bool isPerpendicularTo(const QyGeVector3d& w, const QyGeTol& tol,
                         QyGe::ErrorCondition& flag) const;

  double x;
  double y;
  double z;
};

inline QyGeVector3d operator*(double s, const QyGeVector3d& v) {
  return QyGeVector3d(s * v.x, s * v.y, s * v.z);
}
QyGeVector3d operator*(const QyGeMatrix3d& m, const QyGeVector3d& v);
