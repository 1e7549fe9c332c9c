#include "cadapi/global/KvGlobalGeometry.h"

#include <cmath>

#include "base/core/KvNumeric.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "geometry/api/QyGeVector2d.h"
#include "kernel/builder/KvArcBulge.h"

namespace Kv {

QyDbDatabase* qydbCurDwg() { return KvServices::ActiveDocument().workingDatabase(); }

bool qydbUcsMatrix(QyGeMatrix3d& matrix, QyDbDatabase* database) {
  if (database == nullptr) database = qydbCurDwg();
  if (database == nullptr) return false;
  matrix = database->getUcsMatrix();
  return true;
}

void setMdsMatrix(const QyGeMatrix3d& matrix, double array[4][4]) {
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned column = 0; column < 4; ++column) array[row][column] = matrix(row, column);
}

QyGeMatrix3d createMatrix3d(const double array[4][4]) {
  QyGeMatrix3d matrix;
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned column = 0; column < 4; ++column) matrix(row, column) = array[row][column];
  return matrix;
}

int qyedTrans(const double point[3], const resbuf* from, const resbuf* to, int /*unused*/,
              double result[3]) {
  if (from == nullptr || to == nullptr || from->restype != KvRb::kShort ||
      to->restype != KvRb::kShort)
    return KvRb::kRtNone;
  const int source = from->resval.rint, target = to->resval.rint;
  if ((source == 1 && target == 0) || (source == 0 && target == 1)) {
    QyGePoint3d p(point[0], point[1], point[2]);
    if (QyDbDatabase* database = qydbCurDwg()) {
      QyGeMatrix3d ucs;
      if (!qydbUcsMatrix(ucs, database)) ucs = QyGeMatrix3d();
      p.transformBy(source == 1 ? ucs : ucs.inverse());
    }
    result[0] = p.x;
    result[1] = p.y;
    result[2] = p.z;
  }
  return KvRb::kNormal;
}

void qyutCalcArc(const QyGePoint3d& first, const QyGePoint3d& second, const QyGePoint3d& third,
                 QyGePoint3d& centre, double& radius, double& startAngle, double& endAngle) {
  // The circle through the three points of the XY plane; the arc's reference direction points
  // at the first point, and it sweeps through the second to the third.
  const double ax = first.x, ay = first.y, bx = second.x, by = second.y, cx = third.x, cy = third.y;
  const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  if (d == 0 || !std::isfinite(d)) {
    centre = QyGePoint3d(0, 0, 0);
    radius = 0;
    startAngle = endAngle = 0;
    return;
  }
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  const double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
  centre = QyGePoint3d(ux, uy, 0.0);
  radius = std::hypot(ax - ux, ay - uy);
  const double reference = QyGeVector2d(ax - ux, ay - uy).angle();
  const double last = QyGeVector2d(cx - ux, cy - uy).angle();
  const bool clockwise = d < 0;
  double sweep = clockwise ? reference - last : last - reference;
  if (sweep <= 0) sweep += KvBase::k2PI;
  if (clockwise) {
    startAngle = reference - sweep;
    endAngle = reference;
  } else {
    startAngle = reference;
    endAngle = reference + sweep;
  }
}

bool qyutCalcBulge(const QyGePoint2d& start, const QyGePoint2d& middle, const QyGePoint2d& end,
                   double& bulge) {
  return KvT::GetArcBulge(start, middle, end, bulge);
}

int qydbInters(const double start1[3], const double end1[3], const double start2[3],
               const double end2[3], int /*unused*/, double result[3]) {
  const QyDbLine first(QyGePoint3d(start1[0], start1[1], start1[2]),
                       QyGePoint3d(end1[0], end1[1], end1[2]));
  const QyDbLine second(QyGePoint3d(start2[0], start2[1], start2[2]),
                        QyGePoint3d(end2[0], end2[1], end2[2]));
  QyArray<QyGePoint3d> points;
  first.intersectWith(&second, QyDb::kOnBothOperands, points);
  if (points.length() == 0) return 0;
  result[0] = points[0].x;
  result[1] = points[0].y;
  result[2] = points[0].z;
  return 1;
}

}  // namespace Kv
