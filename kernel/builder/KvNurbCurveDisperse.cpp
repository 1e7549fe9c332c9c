/*
 * Trims at most one stray end point per call from a sampled curve, judging four consecutive points
 * by how sharply they turn and how long the outer chord is.
 */
#include "kernel/builder/KvNurbCurveDisperse.h"

#include <cmath>

#include "kernel/core/KvKernelPlatform.h"

namespace KvT {

bool ProcNurbCurveDispersePoint(int n, QyArray<QyGePoint2d>& points, QyArray<double>& params) {
  if (n < 0 || static_cast<int64_t>(n) + 3 >= points.length()) return false;
  const QyGePoint2d p0 = points[n];
  const QyGePoint2d p1 = points[n + 1];
  const QyGePoint2d p2 = points[n + 2];
  const QyGePoint2d p3 = points[n + 3];
  const QyGeVector2d a = p0 - p1;
  const QyGeVector2d b = p2 - p1;
  const QyGeVector2d c = p3 - p2;
  const QyGeVector2d d = p1 - p2;
  if (a.isZeroLength(QyGeContext::gTol) || b.isZeroLength(QyGeContext::gTol) ||
      c.isZeroLength(QyGeContext::gTol) || d.isZeroLength(QyGeContext::gTol))
    return false;
  // The vectors back and forward from a vertex are pi apart on a straight run, so an angle of 170
  // degrees is a bend of 10.
  const double bend1 = std::fabs(a.angleTo(b) - KvBase::kPI);
  const double bend2 = std::fabs(d.angleTo(c) - KvBase::kPI);
  const double middle = p1.distanceTo(p2);
  if (n != 0) {
    if (bend2 > 3.0 * bend1 && p2.distanceTo(p3) > 20.0 * middle) {
      // This drops the array's last point, which is the tested p3 only when n is length - 4.
      points.removeLast();
      if (params.length() > 0) params.removeLast();
      return true;
    }
    return false;
  }
  if (bend1 > 3.0 * bend2 && p0.distanceTo(p1) > 20.0 * middle) {
    points.removeAt(0);
    if (params.length() > 0) params.removeAt(0);
    return true;
  }
  return false;
}

}  // namespace KvT
