/*
 * Files, grips, snaps and transforms three points on behalf of the dimension that owns them.
 * Filing goes through the owner's base record first, and reading must take the fields in exactly
 * the order in which writing put them. The order of the grips is a second contract, between grips
 * and moveGrip.
 */
#include "plugins/annotate/KvThreePoints.h"

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "plugins/annotate/KvCADDimension.h"

// The base method is called by its qualified name: a virtual call would land in
// KvThreePointDimension::dwgOutFields, which calls this again without end. Reading does the same.
Qycore::ErrorStatus KvThreePoints::fileOut(const KvCADDimension& dim, QyDbDwgFiler* filer) const {
  (void)dim.KvCADDimension::dwgOutFields(filer);
  filer->writeInt(1);
  filer->writePoint3d(point1);
  filer->writePoint3d(point2);
  filer->writePoint3d(point3);
  return Qycore::eOk;
}

Qycore::ErrorStatus KvThreePoints::fileIn(KvCADDimension& dim, QyDbDwgFiler* filer) {
  (void)dim.KvCADDimension::dwgInFields(filer);
  int version = 0;
  // The number is read to step past it; the points follow it in the record.
  filer->readInt(&version);
  filer->readPoint3d(&point1);
  filer->readPoint3d(&point2);
  filer->readPoint3d(&point3);
  return Qycore::eOk;
}

void KvThreePoints::grips(QyArray<QyGePoint3d>& points) const {
  points.append(point1);
  points.append(point2);
  points.append(point3);
}

void KvThreePoints::moveGrip(const QyArray<int>& indices, const QyGeVector3d& offset) {
  if (indices.isEmpty()) return;
  switch (indices[0]) {
    case 0:
      point1 += offset;
      break;
    case 1:
      point2 += offset;
      break;
    case 2:
      point3 += offset;
      break;
    default:
      break;
  }
}

void KvThreePoints::snaps(QyDb::OsnapMode mode, QyArray<QyGePoint3d>& points) const {
  if (mode == QyDb::kOsModeEnd) grips(points);
}

void KvThreePoints::transform(const QyGeMatrix3d& transform) {
  point1.transformBy(transform);
  point2.transformBy(transform);
  point3.transformBy(transform);
}
