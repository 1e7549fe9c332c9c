/*
 * Keeps a circle as a centre and a radius and derives its drawing, filing, grips, box and nearest
 * point from these two values. Edits through grips or a matrix first announce a graphics change
 * with AssertWrite, then write the new centre or radius directly. Listing and moving grips share
 * one helper for the quadrant points, so their numbering agrees. The nearest point is left to the
 * planar arc code, which gets the circle as an arc of one whole turn.
 */
#include "cadapi/entities/QyDbCircle.h"

#include <algorithm>
#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/KvPlanarArc.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/draw/KvWorldDrawInitOCS.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
// The factory handed to the class definition below, which is why the class needs a constructor
// without arguments.
QyRxObject* NewCircle() { return new QyDbCircle(); }

// The quadrant grip of the index: 1 -X, 2 +Y, 3 -Y, any other +X; the centre's z.
QyGePoint3d Quadrant(const QyDbCircleImp* imp, int index) {
  const double r = imp->m_radius;
  const QyGePoint3d& c = imp->m_center;
  // With centre (10, 5) and radius 2, indices 0 to 3 give (12, 5), (8, 5), (10, 7) and (10, 3).
  switch (index) {
    case 1:
      return QyGePoint3d(c.x - r, c.y, c.z);
    case 2:
      return QyGePoint3d(c.x, c.y + r, c.z);
    case 3:
      return QyGePoint3d(c.x, c.y - r, c.z);
    default:
      return QyGePoint3d(c.x + r, c.y, c.z);
  }
}
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbCircle, QyDbCurve, &NewCircle)

KvPlanarArc QyDbCircle::Planar(const QyDbCircleImp* imp) {
  KvPlanarArc arc;
  arc.cx = imp->m_center.x;
  arc.cy = imp->m_center.y;
  arc.radius = imp->m_radius;
  // A fixed start at +X and a whole turn leave no direction outside the arc.
  arc.start = 0;
  arc.sweep = KvBase::k2PI;
  return arc;
}

QyDbCircle::QyDbCircle() = default;

QyDbCircle::QyDbCircle(const QyGePoint3d& center, const QyGeVector3d&, double radius) {
  m_imp->m_center = center;
  m_imp->m_radius = radius;
}

QyDbCircle::~QyDbCircle() = default;

bool QyDbCircle::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  // The circle lies in its normal's plane through the centre, seen from +Z.
  KvWorldDrawInitOCS plane(normal(), worldDraw, m_imp->m_center);
  // The normal passed here is plain Z because the plane set up above already carries the circle's
  // own orientation.
  worldDraw->geometry().circle(m_imp->m_center, m_imp->m_radius, QyGeVector3d(0, 0, 1));
  // The drawing loop does not use the answer.
  return false;
}

ErrorStatus QyDbCircle::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbCurve::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  // Radius before centre, after the curve part: the order has to match dwgOutFields, or the values
  // would be read into the wrong fields.
  filer->readDouble(&m_imp->m_radius);
  filer->readPoint3d(&m_imp->m_center);
  return filer->filerStatus();
}

ErrorStatus QyDbCircle::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbCurve::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writeDouble(m_imp->m_radius);
  filer->writePoint3d(m_imp->m_center);
  return filer->filerStatus();
}

ErrorStatus QyDbCircle::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                      QyArray<int>&) const {
  assertReadEnabled();
  for (int i = 0; i < 4; ++i) points.append(Quadrant(m_imp, i));
  // The centre comes last and so has index 4, which moveGripPointsAt tests for. At radius 0 the
  // four quadrant points already coincide with it.
  if (m_imp->m_radius != 0) points.append(m_imp->m_center);
  return Qycore::eOk;
}

ErrorStatus QyDbCircle::moveGripPointsAt(const QyArray<int>& indices, const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  if (indices.isEmpty()) return Qycore::eOk;
  if (indices[0] == 4) {
    m_imp->m_center += offset;
  } else {
    // The centre stays and the moved grip only sets the distance. With the centre at the origin
    // and radius 5, moving grip 0 by (1, 8, 0) puts it at (6, 8) and makes the radius 10.
    m_imp->m_radius = (Quadrant(m_imp, indices[0]) + offset).distanceTo(m_imp->m_center);
  }
  return Qycore::eOk;
}

ErrorStatus QyDbCircle::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  const QyGePoint3d& c = m_imp->m_center;
  const double r = m_imp->m_radius;
  // Ordered, so that a negative radius still gives a proper box.
  return extents.set(QyGePoint3d(c.x - r, c.y - r, 0), QyGePoint3d(c.x + r, c.y + r, 0));
}

ErrorStatus QyDbCircle::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  // Taken before the centre is transformed, since it is built from the old centre. The new radius
  // follows the scaling along X alone: a radius of 3 scaled by 2 in X becomes 6, whatever the
  // factor in Y.
  QyGePoint3d onCircle = m_imp->m_center + QyGeVector3d(m_imp->m_radius, 0, 0);
  m_imp->m_center.transformBy(transform);
  onCircle.transformBy(transform);
  m_imp->m_radius = m_imp->m_center.distanceTo(onCircle);
  return Qycore::eOk;
}

ErrorStatus QyDbCircle::getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                          bool) const {
  assertReadEnabled();
  // The caller's extend flag makes no difference, as a full circle has nothing to extend. Only the
  // x and y of the point are used.
  Planar(m_imp).Nearest(point.x, point.y, true, closest);
  return Qycore::eOk;
}
