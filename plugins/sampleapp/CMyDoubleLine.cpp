/*
 * Keeps one owned polyline and an offset distance, and derives the second line from them whenever
 * the pieces are asked for. SidePoint picks the side from the first segment, and explode passes
 * that point to the offset. Drawing hands the entity to the shared helper for exploded pieces.
 * Grips, extents and transforms are passed on to the polyline, and the two filer methods must keep
 * the same field order.
 */
#include "plugins/sampleapp/CMyDoubleLine.h"

#include <cmath>
#include <memory>

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "plugins/common/KvExplodedDraw.h"

namespace sampleapp {

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
// A side vector with less X than this lies along the Y axis: the side point is then taken
// to the right instead.
constexpr double kNoSideways = 1e-10;
// Each filed vertex is a point and a bulge.
constexpr long long kItemsPerVertex = 2;

}  // namespace

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CMyDoubleLine)
void CMyDoubleLine::rxInit(LPCTSTR, short, LPCTSTR) {}

// The polyline is never null from here on: the other methods use it without a test, and
// SetBasePolyline puts an empty one in place of null.
CMyDoubleLine::CMyDoubleLine() : basePolyline(new QyDbPolyline(QyDbPolyline::kLwPolyline)) {}

CMyDoubleLine::~CMyDoubleLine() { delete basePolyline; }

QyRxObject* CMyDoubleLine::Create() { return new CMyDoubleLine(); }

void CMyDoubleLine::SetBasePolyline(QyDbPolyline* polyline) {
  // Without this return, setting the polyline already held would delete it and then keep the
  // dangling pointer.
  if (polyline == basePolyline) return;
  delete basePolyline;
  basePolyline = polyline != nullptr ? polyline : new QyDbPolyline(QyDbPolyline::kLwPolyline);
}

bool CMyDoubleLine::SidePoint(QyGePoint3d& side) const {
  if (basePolyline->numVerts() < 2) return false;
  QyGePoint3d first;
  QyGeVector3d along;
  if (basePolyline->getPointAt(0, first) != Qycore::eOk ||
      basePolyline->getFirstDeriv(first, along) != Qycore::eOk)
    return false;
  // A quarter turn clockwise seen from +Z, then pointed downwards or sideways.
  QyGeVector3d toSide = along;
  toSide.rotateBy(kQuarterTurn, QyGeVector3d(0, 0, -1));
  // Makes the side independent of the drawing direction: a segment from (0,0) to (10,10) gives
  // (10,-10) at once, and the reverse one gives (-10,10), which is turned round to (10,-10).
  if (toSide.dotProduct(QyGeVector3d::kYAxis) > 0) toSide = -toSide;
  if (KvDraw::IsZero(toSide.dotProduct(QyGeVector3d::kXAxis), kNoSideways))
    toSide = QyGeVector3d::kXAxis;
  // Only the direction of the side vector counts; its length is replaced by the offset distance.
  side = first + toSide.normal() * offsetDistance;
  return true;
}

Qycore::ErrorStatus CMyDoubleLine::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  std::unique_ptr<QyRxObject> copy(basePolyline->clone());
  auto* base = QyDbEntity::cast(copy.get());
  if (base == nullptr) return Qycore::eInvalidInput;
  // Until the cast has succeeded the smart pointer frees the clone on return; from here the array
  // carries it to the caller.
  copy.release();
  entitySet.append(base);
  QyGePoint3d side;
  if (!SidePoint(side)) return Qycore::eOk;
  // Whatever curves the offset made are kept, also when it reports a failure.
  QyArray<void*> curves;
  (void)basePolyline->getOffsetCurvesEx(offsetDistance, curves, side);
  for (void* curve : curves) entitySet.append(curve);
  return Qycore::eOk;
}

bool CMyDoubleLine::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  return KvExplodedDraw::DrawPieces(*this, worldDraw);
}

Qycore::ErrorStatus CMyDoubleLine::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  // A custom entity filer gets only this class's own fields. dwgInFields makes the same test, so
  // that both start at the version.
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const Qycore::ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
  }
  filer->writeInt(kVersion);
  filer->writeDouble(offsetDistance);
  const unsigned count = basePolyline->numVerts();
  // The count goes ahead of the vertices because the reader needs it to know how many pairs of
  // point and bulge follow.
  filer->writeInt(static_cast<int>(count));
  for (unsigned i = 0; i < count; ++i) {
    QyGePoint3d at;
    double bulge = 0.0;
    basePolyline->getPointAt(i, at);
    basePolyline->getBulgeAt(i, bulge);
    filer->writePoint3d(at);
    filer->writeDouble(bulge);
  }
  return Qycore::eOk;
}

Qycore::ErrorStatus CMyDoubleLine::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const Qycore::ErrorStatus status = QyDbEntity::dwgInFields(filer);
    if (status != Qycore::eOk) return status;
  }
  int version = kVersion;
  int count = 0;
  filer->readInt(&version);
  filer->readDouble(&offsetDistance);
  filer->readInt(&count);
  // Emptied before the first status test, so that a failed read does not leave old vertices beside
  // a new distance.
  SetBasePolyline(nullptr);
  if (filer->filerStatus() != Qycore::eOk) return filer->filerStatus();
  // The count comes from the data: a loop over more vertices than the data holds would read
  // defaults for as long as the count says.
  if (!Kv::FiledCountFits(filer, kItemsPerVertex * count)) return Qycore::eInvalidInput;
  for (int i = 0; i < count; ++i) {
    QyGePoint3d at;
    double bulge = 0.0;
    filer->readPoint3d(&at);
    filer->readDouble(&bulge);
    // Tested before the vertex is added, so a point or bulge that was only partly read never
    // enters the polyline.
    if (filer->filerStatus() != Qycore::eOk) return filer->filerStatus();
    basePolyline->addVertexAt(QyGePoint2d(at.x, at.y), bulge, -1.0, -1.0);
  }
  return Qycore::eOk;
}

Qycore::ErrorStatus CMyDoubleLine::getGripPoints(QyArray<QyGePoint3d>& points,
                                                 QyArray<int>& osnapModes,
                                                 QyArray<int>& geomIds) const {
  assertReadEnabled();
  // The grip indices are the polyline's own, which is why moveGripPointsAt can hand them back to
  // it unchanged.
  return basePolyline->getGripPoints(points, osnapModes, geomIds);
}

Qycore::ErrorStatus CMyDoubleLine::moveGripPointsAt(const QyArray<int>& indices,
                                                    const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  return basePolyline->moveGripPointsAt(indices, offset);
}

Qycore::ErrorStatus CMyDoubleLine::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  return basePolyline->getGeomExtents(extents);
}

Qycore::ErrorStatus CMyDoubleLine::transformBy(const QyGeMatrix3d& transform) {
  assertWriteEnabled(true, true, true);
  const Qycore::ErrorStatus status = basePolyline->transformBy(transform);
  if (status != Qycore::eOk) return status;
  // Scaled only after the polyline has accepted the matrix, so a refusal leaves the distance as it
  // was. A distance of 2 under a scale of 3 becomes 6.
  offsetDistance *= transform.scale();
  return Qycore::eOk;
}

}  // namespace sampleapp
