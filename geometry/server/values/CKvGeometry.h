#pragma once
// Static helpers for straight lines: the intersection of two lines or segments under the
// extension rules of the intersect modes, the test whether a point found on a line may be kept
// under those rules, the foot of the perpendicular on a line and the distance of two points.
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"

class CKvGeometry {
 public:
  // What may be extended to find the point. A caller may pass another number, which extends
  // nothing (the type holds every int).
  enum Intersect : int {
    kOnBothOperands = 0,  // the point lies on both segments
    kExtendThis = 1,      // the first line may be extended, the point lies on the second segment
    kExtendArg = 2,       // the point lies on the first segment, the second line may be extended
    kExtendBoth = 3,      // both lines may be extended
  };

  // End flags: 1 beyond the first line's start, 2 beyond its end, 4 beyond the second line's
  // start, 8 beyond its end; 15 extends everything the mode allows.

  CKvGeometry() = default;
  CKvGeometry(const CKvGeometry&) = default;
  // Nothing to copy.
  CKvGeometry& operator=(const CKvGeometry&) { return *this; }
  CKvGeometry& operator=(CKvGeometry&&) { return *this; }

  // The point where the line p1-p2 meets the line p3-p4 in the xy plane. True with the point in
  // result (its z kept, unless an end point answers at once) when it exists and the mode and
  // flags accept it. For the modes that extend a line, result holds the computed point also
  // when the answer is false.
  static bool intersecLineAndLine(QyGePoint3d p1, QyGePoint3d p2, QyGePoint3d p3, QyGePoint3d p4,
                                  Intersect mode, QyGePoint3d& result, int flags);
  // The same in the plane; result is written only when the answer is true.
  static bool intersecLineAndLine(QyGePoint2d p1, QyGePoint2d p2, QyGePoint2d p3, QyGePoint2d p4,
                                  Intersect mode, QyGePoint2d& result, int flags);
  // Whether r, found on the line p1-p2, may be kept: on the segment, or beyond the start with
  // flag 1, or beyond the end with flag 2; flags holding both 4 and 8 keep every point.
  static bool IsAddIntersectPoint(const QyGePoint2d& p1, const QyGePoint2d& p2,
                                  const QyGePoint2d& r, int flags);
  // The same with z ignored.
  static bool IsAddIntersectPoint(const QyGePoint3d& p1, const QyGePoint3d& p2,
                                  const QyGePoint3d& r, int flags);
  // The foot of the perpendicular from (px, py) on the infinite line (x1, y1)-(x2, y2); the
  // first point for a line of no length.
  static void ClosestPointOnLine(const double& x1, const double& y1, const double& x2,
                                 const double& y2, const double& px, const double& py, double& ox,
                                 double& oy);
  static double distanceTo(const double& x1, const double& y1, const double& x2, const double& y2);
};
