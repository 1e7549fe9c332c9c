/*
 * Builds a right-handed orthonormal frame from a normal and moves points between that frame and
 * the world. Both point conversions return the point unchanged for the world normal and otherwise
 * build the matrix anew on each call.
 */
#include "cadapi/draw/KvOcs.h"

#include <cmath>

namespace {

constexpr double kAxis = 1e-6;
// Within this of the Z axis in x and y the object X axis is taken from world Y.
constexpr double kPole = 1.0 / 64.0;

QyGeVector3d Unit(const QyGeVector3d& v) {
  const double length = v.length();
  return QyGeVector3d(v.x / length, v.y / length, v.z / length);
}

}  // namespace

QyGeMatrix3d KvOcs::ToWorld(const QyGeVector3d& normal) {
  // Written as a negation so that a NaN length also yields the identity.
  if (!(normal.length() > 0.0)) return QyGeMatrix3d();
  const QyGeVector3d z = Unit(normal);
  // Near the pole world Z crossed with the normal would shrink towards zero length, and Unit would
  // divide by it. For normal (0,0,-1) world Y gives x = (-1,0,0) and y = (0,1,0), so object point
  // (1,2,3) lands at (-1,2,-3).
  const QyGeVector3d world = std::fabs(z.x) < kPole && std::fabs(z.y) < kPole
                                 ? QyGeVector3d(0, 1, 0)
                                 : QyGeVector3d(0, 0, 1);
  const QyGeVector3d x = Unit(world.crossProduct(z));
  const QyGeVector3d y = Unit(z.crossProduct(x));
  QyGeMatrix3d m;
  m.setCoordSystem(QyGePoint3d(0, 0, 0), x, y, z);
  return m;
}

QyGePoint3d KvOcs::PointToWorld(const QyGePoint3d& point, const QyGeVector3d& normal) {
  if (IsWorld(normal)) return point;
  return ToWorld(normal) * point;
}

QyGePoint3d KvOcs::PointToObject(const QyGePoint3d& point, const QyGeVector3d& normal) {
  if (IsWorld(normal)) return point;
  // The matrix is orthonormal: its inverse is its transpose.
  const QyGeMatrix3d m = ToWorld(normal);
  return QyGePoint3d(m(0, 0) * point.x + m(1, 0) * point.y + m(2, 0) * point.z,
                     m(0, 1) * point.x + m(1, 1) * point.y + m(2, 1) * point.z,
                     m(0, 2) * point.x + m(1, 2) * point.y + m(2, 2) * point.z);
}

bool KvOcs::IsWorld(const QyGeVector3d& normal) {
  return IsUpright(normal) && std::fabs(normal.z - 1.0) <= kAxis;
}

bool KvOcs::IsUpright(const QyGeVector3d& normal) {
  // z is not tested, so (0,0,-1) passes, and so does a zero vector.
  return std::fabs(normal.x) <= kAxis && std::fabs(normal.y) <= kAxis;
}
