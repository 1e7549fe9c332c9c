#include "geometry/api/QyGePoint3d.h"

#ifdef KV_SERVER_FAMILY
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePlane.h"
#else
#include "geometry/api/QyGeEntity3dImp.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePlane.h"
#include "geometry/kit/OdGePlane.h"
#endif

const QyGePoint3d QyGePoint3d::kOrigin(0.0, 0.0, 0.0);

#ifdef KV_SERVER_FAMILY
QyGePoint3d::QyGePoint3d(const QyGePlane& plane, const QyGePoint2d& p) {
  if (plane == QyGePlane::kXYPlane)
    set(p.x, p.y, 0.0);
  else if (plane == QyGePlane::kYZPlane)
    set(0.0, p.x, p.y);
  else if (plane == QyGePlane::kZXPlane)
    set(p.y, 0.0, p.x);
  else
    set(p.x, p.y, 0.0);
}

QyGePoint2d QyGePoint3d::convert2d(const QyGePlane& plane) const {
  if (plane == QyGePlane::kXYPlane) return QyGePoint2d(x, y);
  if (plane == QyGePlane::kYZPlane) return QyGePoint2d(y, z);
  if (plane == QyGePlane::kZXPlane) return QyGePoint2d(z, x);
  return QyGePoint2d(x, y);
}

QyGePoint3d& QyGePoint3d::setToProduct(const QyGeMatrix3d& m, const QyGePoint3d& p) {
  const double px = p.x, py = p.y, pz = p.z;
  const double(&e)[4][4] = m.entry;
  x = e[0][0] * px + e[0][1] * py + e[0][2] * pz + e[0][3];
  y = e[1][0] * px + e[1][1] * py + e[1][2] * pz + e[1][3];
  z = e[2][0] * px + e[2][1] * py + e[2][2] * pz + e[2][3];
  return *this;
}
#else
namespace QyGePlaneMatch {
const OdGePlane* KitPlane(const QyGePlanarEnt& plane);
int CoordinateChoice(const QyGePlanarEnt& plane);
}  // namespace QyGePlaneMatch

QyGePoint3d::QyGePoint3d(const QyGePlanarEnt& plane, const QyGePoint2d& p) : x(0), y(0), z(0) {
  const OdGePlane* k = QyGePlaneMatch::KitPlane(plane);
  if (k == nullptr) return;
  x = k->origin().x + p.x * k->uAxis().x + p.y * k->vAxis().x;
  y = k->origin().y + p.x * k->uAxis().y + p.y * k->vAxis().y;
  z = k->origin().z + p.x * k->uAxis().z + p.y * k->vAxis().z;
}

QyGePoint2d QyGePoint3d::convert2d(const QyGePlanarEnt& plane) const {
  switch (QyGePlaneMatch::CoordinateChoice(plane)) {
    case 1:
      return QyGePoint2d(y, z);
    case 2:
      return QyGePoint2d(z, x);
    default:
      return QyGePoint2d(x, y);
  }
}

QyGePoint3d& QyGePoint3d::setToProduct(const QyGeMatrix3d& m, const QyGePoint3d& p) {
  const double px = p.x, py = p.y, pz = p.z;
  const double(&e)[4][4] = m.entry;
  const double r0 = e[0][0] * px + e[0][1] * py + e[0][2] * pz + e[0][3];
  const double r1 = e[1][0] * px + e[1][1] * py + e[1][2] * pz + e[1][3];
  const double r2 = e[2][0] * px + e[2][1] * py + e[2][2] * pz + e[2][3];
  const double r3 = e[3][0] * px + e[3][1] * py + e[3][2] * pz + e[3][3];
  x = r0 / r3;
  y = r1 / r3;
  z = r2 / r3;
  return *this;
}
#endif

QyGePoint3d& QyGePoint3d::transformBy(const QyGeMatrix3d& m) { return setToProduct(m, *this); }

QyGePoint3d operator*(const QyGeMatrix3d& m, const QyGePoint3d& p) {
  QyGePoint3d r;
  return r.setToProduct(m, p);
}

QyGePoint3d& QyGePoint3d::rotateBy(double angle, const QyGeVector3d& axis,
                                   const QyGePoint3d& center) {
  return transformBy(QyGeMatrix3d::rotation(angle, axis, center));
}

QyGePoint3d& QyGePoint3d::scaleBy(double factor, const QyGePoint3d& center) {
#ifdef KV_SERVER_FAMILY
  x = factor * x - (factor - 1.0) * center.x;
  y = factor * y - (factor - 1.0) * center.y;
  z = factor * z - (factor - 1.0) * center.z;
#else
  x = center.x + factor * (x - center.x);
  y = center.y + factor * (y - center.y);
  z = center.z + factor * (z - center.z);
#endif
  return *this;
}

QyGePoint3d& QyGePoint3d::mirror(const QyGePlane&) { return *this; }
QyGePoint3d QyGePoint3d::orthoProject(const QyGePlane&) const { return QyGePoint3d(); }
QyGePoint3d QyGePoint3d::project(const QyGePlane&, const QyGeVector3d&) const {
  return QyGePoint3d();
}
