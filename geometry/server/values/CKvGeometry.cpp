/*
 * Intersects lines and segments in the xy plane, with QyGeContext::gTol as the measure of
 * nearness. The 3d intersecLineAndLine does the work and the 2d one passes its points through it
 * with z = 0. Ends that coincide answer first; then both segments are lengthened a little, and the
 * mode chooses between a strict segment test and a crossing of the infinite lines that is filtered
 * by the end flags. The segment test gets its tolerance through a CKvExGeoTol scope, which must be
 * alive when KvSegmentTol::Get is called.
 */
#include "geometry/server/values/CKvGeometry.h"

#include <cmath>

#include "base/core/KvNumeric.h"
#include "geometry/server/values/CKvExGeoTol.h"
#include "geometry/server/values/KvSegmentTol.h"

namespace {

// The point's place relative to a segment of length len whose ends are d1 and d2 away.
enum class Place { kOn, kBeyondStart, kBeyondEnd };

// Expects a point already on the segment's line, because only distances to the ends are compared.
// With len = 10, d1 = 12 and d2 = 2 the point is farther from the start than the segment is long,
// and nearer to the end, so it lies beyond the end.
Place PlaceOn(double d1, double d2, double len, double tol) {
  const bool withinStart = len > d1 || std::fabs(d1 - len) <= tol;
  const bool withinEnd = len > d2 || std::fabs(d2 - len) <= tol;
  if (withinStart && withinEnd) return Place::kOn;
  return d1 > d2 ? Place::kBeyondEnd : Place::kBeyondStart;
}

double DistanceXY(double ax, double ay, double bx, double by) {
  const double dx = ax - bx, dy = ay - by;
  return std::sqrt(dx * dx + dy * dy);
}

// Moves a away from b and b away from a, each by c along the line through them (in 3d).
void Lengthen(QyGePoint3d& a, QyGePoint3d& b, double c) {
  double ux = a.x - b.x, uy = a.y - b.y, uz = a.z - b.z;
  const double len = std::sqrt(ux * ux + uy * uy + uz * uz);
  // Ends that coincide give no direction: the zero vector leaves both where they are and avoids a
  // division by zero.
  if (len <= KvBase::kDblEpsilon) {
    ux = uy = uz = 0.0;
  } else {
    ux /= len;
    uy /= len;
    uz /= len;
  }
  a.x += c * ux;
  a.y += c * uy;
  a.z += c * uz;
  b.x -= c * ux;
  b.y -= c * uy;
  b.z -= c * uz;
}

// The crossing of the segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) within eps; parallel and
// collinear segments give none.
bool SegmentCrossing(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4, double eps, double& ox, double& oy) {
  const double ax = x2 - x1, bx = x3 - x4;
  const double xlo = x1 < x2 ? x1 : x2, xhi = x1 < x2 ? x2 : x1;
  // The sign of bx tells which of x3 and x4 is larger. Boxes that do not overlap are rejected here
  // without any tolerance, so near misses pass only because the caller has lengthened the
  // segments.
  if (bx > 0) {
    if (xhi < x4 || x3 < xlo) return false;
  } else {
    if (xhi < x3 || x4 < xlo) return false;
  }
  const double ay = y2 - y1, by = y3 - y4;
  const double ylo = y1 < y2 ? y1 : y2, yhi = y1 < y2 ? y2 : y1;
  if (by > 0) {
    if (yhi < y4 || y3 < ylo) return false;
  } else {
    if (yhi < y3 || y4 < ylo) return false;
  }
  const double cx = x1 - x3, cy = y1 - y3;
  // d / f is the position of the crossing along the first segment and e / f along the second, both
  // from 0 to 1. They are compared with f undivided, so the signs of the tests turn with the sign
  // of f. For (0, 0)-(2, 0) and (1, -1)-(1, 1), f = 4, d = 2 and e = 2, so k = 0.5 and the point
  // is (1, 0).
  const double f = ay * bx - ax * by;
  const double d = by * cx - bx * cy;
  const double e = ax * cy - ay * cx;
  if (f > 0) {
    if (d < -eps || d - f > eps) return false;
    if (e < -eps || e - f > eps) return false;
  } else {
    if (d > eps || d - f < -eps) return false;
    if (e > eps || e - f < -eps) return false;
  }
  // Must come before the division: an f near zero means parallel segments.
  if (f >= -eps && f <= eps) return false;
  const double k = d / f;
  ox = x1 + k * ax;
  oy = y1 + k * ay;
  return true;
}

}  // namespace

bool CKvGeometry::intersecLineAndLine(QyGePoint3d p1, QyGePoint3d p2, QyGePoint3d p3,
                                      QyGePoint3d p4, Intersect mode, QyGePoint3d& result,
                                      int flags) {
  const double t = QyGeContext::gTol.equalPoint();
  // The segment test below works with the process tolerance for the whole call.
  const CKvExGeoTol scope(t);

  const double d13 = p1.distanceTo(p3);
  // Shared ends answer for every mode and all flags. They also have to be caught before the
  // segment test, which would refuse collinear segments that touch end to end.
  if (d13 <= KvBase::kDblEpsilon || d13 <= t) {
    result = p3;
    return true;
  }
  const double d23 = p2.distanceTo(p3);
  if (d23 <= KvBase::kDblEpsilon || d23 <= t) {
    result = p3;
    return true;
  }
  if (p1.isEqualTo(p4, QyGeContext::gTol) || p2.isEqualTo(p4, QyGeContext::gTol)) {
    result = p4;
    return true;
  }

  // Serves twice: as the lengthening of each end and later as the tolerance of PlaceOn. A point up
  // to 20 t past an original end therefore still counts as on the segment.
  const double c = 10.0 * t;
  Lengthen(p1, p2, c);
  Lengthen(p3, p4, c);

  // The flags are not read in this mode.
  if (mode == kOnBothOperands) {
    double x, y;
    if (!SegmentCrossing(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, KvSegmentTol::Get(), x, y))
      return false;
    result.x = x;
    result.y = y;
    return true;
  }
  // Intersect can hold any int, so an unlisted mode ends here with result untouched.
  if (mode != kExtendThis && mode != kExtendArg && mode != kExtendBoth) return false;

  const double ax = p1.x - p2.x, ay = p1.y - p2.y;
  const double bx = p3.x - p4.x, by = p3.y - p4.y;
  const double wx = p4.x - p2.x, wy = p4.y - p2.y;
  const double den = ay * bx - by * ax;
  if (std::fabs(den) <= t) {
    // Parallel: only one and the same line answers, with the second segment's end.
    if (std::fabs(wy * bx - by * wx) > t) return false;
    result.x = p4.x;
    result.y = p4.y;
    return true;
  }
  // s runs along the second line from p4 at 0 to p3 at 1. Leaving the lengthening aside, (0,
  // 0)-(2, 0) and (1, 3)-(1, 1) give den = 4 and s = -2 / 4 = -0.5, so the point is (1, 0), beyond
  // p4; kExtendArg accepts it only with flag 8.
  const double s = (wy * ax - ay * wx) / den;
  result.x = p4.x + s * bx;
  result.y = p4.y + s * by;
  // With all four flags set each place would be allowed, so the places need not be found.
  if (mode == kExtendBoth && flags == 15) return true;

  const Place first =
      PlaceOn(DistanceXY(result.x, result.y, p1.x, p1.y),
              DistanceXY(result.x, result.y, p2.x, p2.y), DistanceXY(p1.x, p1.y, p2.x, p2.y), c);
  const Place second =
      PlaceOn(DistanceXY(result.x, result.y, p3.x, p3.y),
              DistanceXY(result.x, result.y, p4.x, p4.y), DistanceXY(p3.x, p3.y, p4.x, p4.y), c);
  auto firstAllowed = [&]() {
    if (first == Place::kBeyondStart) return (flags & 1) != 0;
    if (first == Place::kBeyondEnd) return (flags & 2) != 0;
    return true;
  };
  auto secondAllowed = [&]() {
    if (second == Place::kBeyondStart) return (flags & 4) != 0;
    if (second == Place::kBeyondEnd) return (flags & 8) != 0;
    return true;
  };
  // The line that may not be extended must hold the point itself, whatever its own flags say.
  switch (mode) {
    case kExtendThis:
      return firstAllowed() && second == Place::kOn;
    case kExtendArg:
      return first == Place::kOn && secondAllowed();
    default:
      return firstAllowed() && secondAllowed();
  }
}

bool CKvGeometry::intersecLineAndLine(QyGePoint2d p1, QyGePoint2d p2, QyGePoint2d p3,
                                      QyGePoint2d p4, Intersect mode, QyGePoint2d& result,
                                      int flags) {
  QyGePoint3d r(0.0, 0.0, 0.0);
  if (!intersecLineAndLine(QyGePoint3d(p1.x, p1.y, 0.0), QyGePoint3d(p2.x, p2.y, 0.0),
                           QyGePoint3d(p3.x, p3.y, 0.0), QyGePoint3d(p4.x, p4.y, 0.0), mode, r,
                           flags))
    return false;
  result.x = r.x;
  result.y = r.y;
  return true;
}

bool CKvGeometry::IsAddIntersectPoint(const QyGePoint2d& p1, const QyGePoint2d& p2,
                                      const QyGePoint2d& r, int flags) {
  // Both bits are needed; one of them alone changes nothing here.
  if ((flags & 4) != 0 && (flags & 8) != 0) return true;
  const double t = QyGeContext::gTol.equalPoint();
  const double d1 = DistanceXY(r.x, r.y, p1.x, p1.y);
  const double d2 = DistanceXY(r.x, r.y, p2.x, p2.y);
  const double len = DistanceXY(p1.x, p1.y, p2.x, p2.y);
  const bool withinStart = len > d1 || std::fabs(d1 - len) <= t;
  const bool withinEnd = len > d2 || std::fabs(d2 - len) <= t;
  if (withinStart && withinEnd) return true;
  // Off the segment, the nearer end decides the side. For (0, 0)-(10, 0) and r = (-1, 0), d1 = 1
  // and d2 = 11, so flag 1 is required.
  if (d1 <= d2) return (flags & 1) != 0;
  return (flags & 2) != 0;
}

bool CKvGeometry::IsAddIntersectPoint(const QyGePoint3d& p1, const QyGePoint3d& p2,
                                      const QyGePoint3d& r, int flags) {
  return IsAddIntersectPoint(QyGePoint2d(p1.x, p1.y), QyGePoint2d(p2.x, p2.y),
                             QyGePoint2d(r.x, r.y), flags);
}

void CKvGeometry::ClosestPointOnLine(const double& x1, const double& y1, const double& x2,
                                     const double& y2, const double& px, const double& py,
                                     double& ox, double& oy) {
  const double a = x2 - x1, b = y2 - y1;
  const double s = a * a + b * b;
  // It is the squared length that is held against the tolerance, not the length.
  if (KvT::IsZero(s, QyGeContext::gTol.equalPoint())) {
    ox = x1;
    oy = y1;
    return;
  }
  // k is not limited to 0..1, so the foot may fall outside the two points: for (0, 0)-(4, 0) and
  // (6, 3), k = 24 / 16 = 1.5 gives (6, 0).
  const double k = ((px - x1) * a + (py - y1) * b) / s;
  ox = x1 + k * a;
  oy = y1 + k * b;
}

double CKvGeometry::distanceTo(const double& x1, const double& y1, const double& x2,
                               const double& y2) {
  return DistanceXY(x1, y1, x2, y2);
}
