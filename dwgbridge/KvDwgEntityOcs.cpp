#include "dwgbridge/KvDwgEntityOcs.h"

#include <cmath>

#include "geometry/api/QyGePoint3d.h"

namespace {

QyGeVector3d Cross(const QyGeVector3d& a, const QyGeVector3d& b) {
  return QyGeVector3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

double Length(const QyGeVector3d& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

QyGeVector3d Unit(const QyGeVector3d& v) {
  const double length = Length(v);
  return QyGeVector3d(v.x / length, v.y / length, v.z / length);
}

}  // namespace

bool KvDwgEntityOcs::OcsToWorld(const QyGeVector3d& normal, QyGeMatrix3d& matrix) {
  if (!(Length(normal) > 0.0)) return false;
  matrix = Matrix(normal);
  return true;
}

QyGeMatrix3d KvDwgEntityOcs::Matrix(const QyGeVector3d& normal) {
  const double length = Length(normal);
  if (!(length > 0.0)) return QyGeMatrix3d();
  const QyGeVector3d z(normal.x / length, normal.y / length, normal.z / length);
  const double kPole = 1.0 / 64.0;
  const QyGeVector3d world = std::fabs(z.x) < kPole && std::fabs(z.y) < kPole
                                 ? QyGeVector3d(0, 1, 0)
                                 : QyGeVector3d(0, 0, 1);
  const QyGeVector3d x = Unit(Cross(world, z));
  const QyGeVector3d y = Unit(Cross(z, x));
  QyGeMatrix3d m;
  m.setCoordSystem(QyGePoint3d(0, 0, 0), x, y, z);
  return m;
}

KvDwgEntityOcs& KvDwgEntityOcs::Get() {
  static KvDwgEntityOcs service;
  return service;
}
