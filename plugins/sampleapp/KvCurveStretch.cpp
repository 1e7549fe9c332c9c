/*
 * Classifies two points as lying at the start, at the end or inside a curve and picks the stretch
 * from that pair of places. Inside points are cut points for a split, from which one piece is
 * kept; points at the ends need no cut. The source is opened for reading, and the result is a new
 * entity that the caller owns.
 */
#include "plugins/sampleapp/KvCurveStretch.h"

#include <vector>

#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "geometry/api/QyGeTol.h"

namespace sampleapp {
namespace {

enum class Place { kStart, kEnd, kInside };

Place PlaceOn(const QyGePoint3d& point, const QyGePoint3d& start, const QyGePoint3d& end,
              const QyGeTol& tol) {
  // The start is tested first, so on a closed curve, where both ends coincide, a point there
  // counts as the start.
  if (point.isEqualTo(start, tol)) return Place::kStart;
  if (point.isEqualTo(end, tol)) return Place::kEnd;
  return Place::kInside;
}

// Stretch `keep` of the curve split at the points, the others deleted; null when there is none.
std::unique_ptr<QyDbEntity> SplitStretch(const QyDbCurve& curve, const std::vector<QyGePoint3d>& at,
                                         int keep) {
  QyArray<QyGePoint3d> points;
  for (const QyGePoint3d& point : at) points.append(point);
  QyArray<void*> splits;
  const bool split = curve.getSplitCurves(points, splits) == Qycore::eOk;
  std::unique_ptr<QyDbEntity> kept;
  // Each piece is a new object owned here, so those not kept are deleted, also when the split
  // reports failure.
  for (int i = 0; i < splits.length(); ++i) {
    auto* stretch = static_cast<QyDbEntity*>(splits[i]);
    if (split && i == keep)
      kept.reset(stretch);
    else
      delete stretch;
  }
  return kept;
}

std::unique_ptr<QyDbEntity> WholeCurve(const QyDbCurve& curve) {
  return std::unique_ptr<QyDbEntity>(QyDbEntity::cast(curve.clone()));
}

std::unique_ptr<QyDbEntity> Chord(const QyGePoint3d& a, const QyGePoint3d& b) {
  return std::make_unique<QyDbLine>(a, b);
}

}  // namespace

std::unique_ptr<QyDbEntity> CurveStretchBetween(const QyGePoint3d& a, const QyGePoint3d& b,
                                                const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbCurve> curve(id, QyDb::kForRead);
  if (curve.openStatus() != Qycore::eOk) return nullptr;
  QyGePoint3d start, end;
  if (curve->getStartPoint(start) != Qycore::eOk || curve->getEndPoint(end) != Qycore::eOk)
    return nullptr;
  const QyGeTol tol(kStretchEndTolerance);
  if (a.isEqualTo(b, tol)) return Chord(a, b);
  const Place pa = PlaceOn(a, start, end, tol), pb = PlaceOn(b, start, end, tol);
  if (pa == Place::kInside) {
    if (pb == Place::kInside) return SplitStretch(*curve.object(), {a, b}, 1);
    // One cut leaves piece 0 before it and piece 1 after it, so the other point's end decides
    // which to keep.
    return SplitStretch(*curve.object(), {a}, pb == Place::kStart ? 0 : 1);
  }
  if (pb == Place::kInside) return SplitStretch(*curve.object(), {b}, pa == Place::kStart ? 0 : 1);
  // Reached by points near the same end but over 1.0 apart, such as 0.9 to either side of a closed
  // curve's seam.
  if (pa == pb) return Chord(a, b);
  return WholeCurve(*curve.object());
}

}  // namespace sampleapp
