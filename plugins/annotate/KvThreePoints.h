#pragma once
// The three points of the three-point dimensions (the two measured points and the point
// that places the dimension line) with what those dimensions share: their filing after the
// dimension base, their grips, their end-point snaps and their transformation.
#include "cadapi/runtime/QyDbEntityTypes.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class KvCADDimension;
class QyDbDwgFiler;
class QyGeMatrix3d;

struct KvThreePoints {
  QyGePoint3d point1;
  QyGePoint3d point2;
  QyGePoint3d point3;

  // The base record (its status not checked), version 1 and the three points.
  Qycore::ErrorStatus fileOut(const KvCADDimension& dim, QyDbDwgFiler* filer) const;
  Qycore::ErrorStatus fileIn(KvCADDimension& dim, QyDbDwgFiler* filer);
  // point1, point2, point3.
  void grips(QyArray<QyGePoint3d>& points) const;
  // The first index only: 0, 1, 2 move that point; anything else moves nothing.
  void moveGrip(const QyArray<int>& indices, const QyGeVector3d& offset);
  // The three points in end-point mode, nothing in any other.
  void snaps(QyDb::OsnapMode mode, QyArray<QyGePoint3d>& points) const;
  void transform(const QyGeMatrix3d& transform);
};
