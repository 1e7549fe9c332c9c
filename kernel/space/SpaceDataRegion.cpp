// Region tests and clipping against the logic space. The space is the root node's box:
// 0 .. 2^30 on every axis.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "kernel/space/KvClip.h"
#include "kernel/space/SpaceData.h"

namespace {

// A query bound clamped to the node [lo, hi] and truncated toward zero.
inline unsigned ClampTrunc(double q, unsigned lo, unsigned hi) {
  // The negated comparisons also catch a bound that is not a number, which becomes lo. What passes
  // both tests lies strictly between lo and hi, so the cast cannot overflow: with 0 and 1024, -5
  // gives 0, 300.7 gives 300 and 5000 gives 1024.
  if (!(q > lo)) return lo;
  if (!(q < hi)) return hi;
  return static_cast<unsigned>(q);
}

inline void QueryRange(double qa, double qb, unsigned lo, unsigned hi, unsigned s, unsigned& first,
                       unsigned& last) {
  // Turns a query interval into the first and last of eight cells, each 2^s wide. A bound on a
  // cell border takes in the cells on both sides of it. An interval that lies wholly beside the
  // node still yields an edge cell, so a result here is no proof that the two meet.
  const unsigned a = ClampTrunc(qa, lo, hi);
  const unsigned b = ClampTrunc(qb, lo, hi);
  // Example with lo 0, hi 1024 and s 7, so cells of 128: a query from 256 to 300.7 gives first =
  // 255 >> 7 = 1 and last = 300 >> 7 = 2. The test a > lo is needed because a - lo - 1 would wrap
  // around at a == lo and select cell 7.
  first = a > lo ? std::min((a - lo - 1) >> s, 7u) : 0u;
  last = b < hi ? std::min((b - lo) >> s, 7u) : 7u;
  if (a >= hi) first = 7;
  if (b <= lo) last = 0;
}

// 1 left of 0, else 2 right of X; 4 below 0, else 8 above Y; borders are inside.
inline unsigned char Outcode(double x, double y, unsigned X, unsigned Y) {
  unsigned char code = 0;
  // A coordinate that is not a number fails all comparisons and gets code 0, as if it were inside.
  // Callers that clip must therefore test for finite values separately.
  if (x < 0)
    code |= 1;
  else if (x > X)
    code |= 2;
  if (y < 0)
    code |= 4;
  else if (y > Y)
    code |= 8;
  return code;
}

inline bool Finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

}  // namespace

// --- Cell ranges of query rectangles ---

void SpaceData::CalcPosAtSearchSpace(double x1, double y1, double x2, double y2, unsigned nx1,
                                     unsigned ny1, unsigned nx2, unsigned ny2, unsigned shift,
                                     unsigned& ys, unsigned& xs, unsigned& ye, unsigned& xe) {
  // The outputs are passed with y ahead of x, unlike the bounds; the two are easily swapped in a
  // call because the types are the same.
  QueryRange(y1, y2, ny1, ny2, shift, ys, ye);
  QueryRange(x1, x2, nx1, nx2, shift, xs, xe);
}

void SpaceData::CalcPosAtSearchSpace(double x1, double y1, double z1, double x2, double y2,
                                     double z2, unsigned nx1, unsigned ny1, unsigned nz1,
                                     unsigned nx2, unsigned ny2, unsigned nz2, unsigned shift,
                                     unsigned& ys, unsigned& xs, unsigned& zs, unsigned& ye,
                                     unsigned& xe, unsigned& ze) {
  QueryRange(y1, y2, ny1, ny2, shift, ys, ye);
  QueryRange(x1, x2, nx1, nx2, shift, xs, xe);
  QueryRange(z1, z2, nz1, nz2, shift, zs, ze);
}

// --- Rectangle normalisation ---

void SpaceData::ProcRegionCoord(double& x1, double& y1, double& x2, double& y2) {
  bool descending;
  ProcRegionCoord(x1, y1, x2, y2, descending);
}

void SpaceData::ProcRegionCoord(unsigned& x1, unsigned& y1, unsigned& x2, unsigned& y2) {
  bool descending;
  ProcRegionCoord(x1, y1, x2, y2, descending);
}

// Orders the corners of a segment's box and keeps its slope. The ends (5,1) and (2,4) first swap
// to (2,4) and (5,1); y then falls, so descending is true and the box becomes (2,1) to (5,4). When
// it is true, the segment runs from (x1,y2) to (x2,y1).
void SpaceData::ProcRegionCoord(double& x1, double& y1, double& x2, double& y2, bool& descending) {
  if (x1 > x2) {
    std::swap(x1, x2);
    // The y values travel with their x, otherwise the direction read below would belong to the
    // other diagonal.
    std::swap(y1, y2);
  }
  descending = y2 < y1;
  if (descending) std::swap(y1, y2);
}

void SpaceData::ProcRegionCoord(unsigned& x1, unsigned& y1, unsigned& x2, unsigned& y2,
                                bool& descending) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  descending = y2 < y1;
  if (descending) std::swap(y1, y2);
}

void SpaceData::ProcRegionCoord(double& x1, double& y1, double& z1, double& x2, double& y2,
                                double& z2) {
  // The axes are sorted independently, so only the box remains and the direction of the original
  // diagonal is lost.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (z1 > z2) std::swap(z1, z2);
}

// --- Tests against the space ---

bool SpaceData::RectIswithinSpace(double x1, double y1, double x2, double y2) const {
  // Borders count as inside. A rectangle of zero width lying on x = 0 passes this test and
  // RectIswithoutSpace as well, so the two are not opposites.
  return x1 >= root.x1 && x2 <= root.x2 && y1 >= root.y1 && y2 <= root.y2;
}

bool SpaceData::RectIswithoutSpace(double x1, double y1, double x2, double y2) const {
  // Touching a border from outside counts as being without. For ordered corners that are numbers,
  // this is the exact opposite of RectIsCrossOrWithinSpace.
  return x2 <= root.x1 || x1 >= root.x2 || y2 <= root.y1 || y1 >= root.y2;
}

bool SpaceData::RectIswithoutSpace(double x1, double y1, double z1, double x2, double y2,
                                   double z2) const {
  return x2 <= root.x1 || x1 >= root.x2 || y2 <= root.y1 || y1 >= root.y2 || z2 <= root.z1 ||
         z1 >= root.z2;
}

bool SpaceData::RectIsCrossOrWithinSpace(double x1, double y1, double x2, double y2) const {
  // The corners must be in ascending order. A rectangle of zero width or height strictly inside
  // the space still passes, so points and axis-parallel lines can be tested too.
  return x2 > root.x1 && x1 < root.x2 && y2 > root.y1 && y1 < root.y2;
}

bool SpaceData::RectIsCrossOrWithinSpaceEx(double x1, double y1, double x2, double y2) const {
  // The parameters are copies, so sorting them leaves the caller's values alone.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return RectIsCrossOrWithinSpace(x1, y1, x2, y2);
}

bool SpaceData::RectIsCrossOrWithinSpace(unsigned bx1, unsigned by1, unsigned bx2, unsigned by2,
                                         double qx1, double qy1, double qx2, double qy2) {
  // The box comes first and the query second. Sharing just an edge is not a crossing.
  return qx1 < bx2 && qx2 > bx1 && qy1 < by2 && qy2 > by1;
}

bool SpaceData::RectIsCrossSpace(double x1, double y1, double x2, double y2) const {
  // True when the rectangle overlaps the space and sticks out on at least one side, which includes
  // one that covers the space completely.
  return RectIsCrossOrWithinSpace(x1, y1, x2, y2) &&
         (x1 < root.x1 || x2 > root.x2 || y1 < root.y1 || y2 > root.y2);
}

bool SpaceData::RectIntersectSpace(double x1, double y1, double x2, double y2, unsigned& ox1,
                                   unsigned& oy1, unsigned& ox2, unsigned& oy2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // This test must precede the casts: it rejects values that are not numbers and ensures that the
  // bounds not replaced by a border fit an unsigned. The outputs are left unset on a miss.
  if (!RectIsCrossOrWithinSpace(x1, y1, x2, y2)) return false;
  // Bounds outside are replaced by the border, the others lose their fraction: x from -3.5 to 10.9
  // becomes 0 to 10.
  ox1 = x1 < root.x1 ? root.x1 : static_cast<unsigned>(x1);
  oy1 = y1 < root.y1 ? root.y1 : static_cast<unsigned>(y1);
  ox2 = x2 > root.x2 ? root.x2 : static_cast<unsigned>(x2);
  oy2 = y2 > root.y2 ? root.y2 : static_cast<unsigned>(y2);
  return true;
}

// --- Tests between two boxes ---

namespace {

template <class A, class B>
inline bool Cross2(A ax1, A ay1, A ax2, A ay2, B bx1, B by1, B bx2, B by2) {
  // All comparisons are strict, so boxes that share only a border do not cross: 0 to 10 and 10 to
  // 20 are apart, 0 to 10 and 9 to 20 overlap. Both boxes need ascending corners.
  return bx1 < ax2 && ax1 < bx2 && by1 < ay2 && ay1 < by2;
}

template <class A, class B>
inline bool Cross3(A ax1, A ay1, A az1, A ax2, A ay2, A az2, B bx1, B by1, B bz1, B bx2, B by2,
                   B bz2) {
  return bx1 < ax2 && ax1 < bx2 && by1 < ay2 && ay1 < by2 && bz1 < az2 && az1 < bz2;
}

}  // namespace

bool SpaceData::RegionIsCross(unsigned ax1, unsigned ay1, unsigned ax2, unsigned ay2, unsigned bx1,
                              unsigned by1, unsigned bx2, unsigned by2) {
  return Cross2(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2);
}

bool SpaceData::RegionIsCross(unsigned ax1, unsigned ay1, unsigned ax2, unsigned ay2, double bx1,
                              double by1, double bx2, double by2) {
  // Widening to double is exact for 32-bit unsigned values, so the mixed forms give the same
  // answer as the integer one at whole coordinates.
  return Cross2<double, double>(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2);
}

bool SpaceData::RegionIsCross(double ax1, double ay1, double ax2, double ay2, unsigned bx1,
                              unsigned by1, unsigned bx2, unsigned by2) {
  return Cross2<double, double>(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2);
}

bool SpaceData::RegionIsCross(unsigned ax1, unsigned ay1, unsigned az1, unsigned ax2, unsigned ay2,
                              unsigned az2, unsigned bx1, unsigned by1, unsigned bz1, unsigned bx2,
                              unsigned by2, unsigned bz2) {
  return Cross3(ax1, ay1, az1, ax2, ay2, az2, bx1, by1, bz1, bx2, by2, bz2);
}

bool SpaceData::RegionIsCross(unsigned ax1, unsigned ay1, unsigned az1, unsigned ax2, unsigned ay2,
                              unsigned az2, double bx1, double by1, double bz1, double bx2,
                              double by2, double bz2) {
  return Cross3<double, double>(ax1, ay1, az1, ax2, ay2, az2, bx1, by1, bz1, bx2, by2, bz2);
}

bool SpaceData::RegionIsNoCross(unsigned ax1, unsigned ay1, unsigned ax2, unsigned ay2,
                                unsigned bx1, unsigned by1, unsigned bx2, unsigned by2) {
  return !RegionIsCross(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2);
}

bool SpaceData::RegionIsNoCross(unsigned ax1, unsigned ay1, unsigned ax2, unsigned ay2, double bx1,
                                double by1, double bx2, double by2) {
  // As a plain negation, this reports no crossing when a bound of the second box is not a number.
  return !RegionIsCross(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2);
}

bool SpaceData::RegionIsNoCross(double ax1, double ay1, double ax2, double ay2, unsigned bx1,
                                unsigned by1, unsigned bx2, unsigned by2) {
  return !RegionIsCross(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2);
}

bool SpaceData::RegionIsNoCross(unsigned ax1, unsigned ay1, unsigned az1, unsigned ax2,
                                unsigned ay2, unsigned az2, unsigned bx1, unsigned by1,
                                unsigned bz1, unsigned bx2, unsigned by2, unsigned bz2) {
  return !RegionIsCross(ax1, ay1, az1, ax2, ay2, az2, bx1, by1, bz1, bx2, by2, bz2);
}

bool SpaceData::RegionIsNoCross(unsigned ax1, unsigned ay1, unsigned az1, unsigned ax2,
                                unsigned ay2, unsigned az2, double bx1, double by1, double bz1,
                                double bx2, double by2, double bz2) {
  return !RegionIsCross(ax1, ay1, az1, ax2, ay2, az2, bx1, by1, bz1, bx2, by2, bz2);
}

bool SpaceData::RegionIswithin(unsigned ax1, unsigned ay1, unsigned ax2, unsigned ay2, double bx1,
                               double by1, double bx2, double by2) {
  // The first box must lie within the second, borders included, so equal boxes pass.
  return ax1 >= bx1 && ax2 <= bx2 && ay1 >= by1 && ay2 <= by2;
}

bool SpaceData::PointIswithin(unsigned x, unsigned y, double bx1, double by1, double bx2,
                              double by2) {
  return bx1 <= x && x <= bx2 && by1 <= y && y <= by2;
}

bool SpaceData::PointIswithin(double x, double y, double bx1, double by1, double bx2, double by2) {
  return bx1 <= x && x <= bx2 && by1 <= y && y <= by2;
}

// --- Clipping ---

void SpaceData::ClipCode(double x, double y, unsigned X, unsigned Y, unsigned char& code) {
  code = Outcode(x, y, X, Y);
}

namespace {

// Where the segment crosses the border that the code names first (left, right, below, above),
// computed in T; false when that is not a finite double.
template <class T = double>
bool CrossBorder(unsigned char c, T x1, T y1, T x2, T y2, unsigned X, unsigned Y, double& x,
                 double& y) {
  // The caller must have ruled out that both ends lie beyond the border named by c. The ends then
  // differ on that axis and the divisor is not zero. End 1 serves as the base of the formulas
  // whichever end is being moved, as both lie on the same line.
  T cx, cy;
  if (c & 1) {
    // Example: from (-10,0) to (10,20) the left border is met at y = 0 - 20 * -10 / 20 = 10.
    cx = 0;
    cy = y1 - (y2 - y1) * x1 / (x2 - x1);
  } else if (c & 2) {
    cx = X;
    cy = (X - x1) * (y2 - y1) / (x2 - x1) + y1;
  } else if (c & 4) {
    cy = 0;
    cx = x1 - (x2 - x1) * y1 / (y2 - y1);
  } else {
    cy = Y;
    cx = (Y - y1) * (x2 - x1) / (y2 - y1) + x1;
  }
  const T most = std::numeric_limits<double>::max();
  // The negated form rejects values that are not numbers as well as infinite ones. In a wider type
  // it also rejects what would not fit a double, before the casts. The outputs are then untouched,
  // so the caller can try again.
  if (!(std::fabs(cx) <= most) || !(std::fabs(cy) <= most)) return false;
  x = static_cast<double>(cx);
  y = static_cast<double>(cy);
  return true;
}

// Cohen-Sutherland to 0..X by 0..Y: the ends are clipped in place; the codes of the ends as
// given. Coordinates that are not finite have no place in the space and are rejected.
bool ClipToSpace(double& x1, double& y1, double& x2, double& y2, unsigned X, unsigned Y,
                 unsigned char& code1, unsigned char& code2) {
  // The codes are written before any rejection, so callers get them on failure too, except that
  // they say little for coordinates that are not numbers.
  code1 = Outcode(x1, y1, X, Y);
  code2 = Outcode(x2, y2, X, Y);
  if (!Finite(x1, y1, x2, y2)) return false;
  // The loop works on copies so that code1 and code2 keep describing the original ends; a nonzero
  // one tells the caller which end was cut.
  unsigned char c1 = code1, c2 = code2;
  // Each pass puts one end on a border, so a handful of passes settles any segment; a
  // segment that keeps bouncing between borders in rounding only grazes a corner.
  for (int pass = 0; (c1 | c2) != 0; ++pass) {
    // A shared bit means both ends lie beyond the same border, so nothing is visible. This check
    // also guards CrossBorder against a zero divisor.
    if ((c1 & c2) != 0 || pass >= 8) return false;
    const unsigned char c = c1 != 0 ? c1 : c2;
    double x = 0, y = 0;
    // The products overflow for ends far out (a line to y = 1e243): the wider type holds
    // them. What is still not finite has no place in the space.
    if (!CrossBorder(c, x1, y1, x2, y2, X, Y, x, y) &&
        !CrossBorder<long double>(c, x1, y1, x2, y2, X, Y, x, y))
      return false;
    // With X = Y = 100, the segment (-10,50) to (110,50) starts with codes 1 and 2. The first pass
    // moves end 1 to (0,50), the second moves end 2 to (100,50), and both codes are then 0.
    if (c == c1) {
      x1 = x;
      y1 = y;
      c1 = Outcode(x1, y1, X, Y);
    } else {
      x2 = x;
      y2 = y;
      c2 = Outcode(x2, y2, X, Y);
    }
  }
  return true;
}

}  // namespace

bool SpaceData::LineClip(double& x1, double& y1, double& x2, double& y2, unsigned X, unsigned Y,
                         unsigned& ox1, unsigned& oy1, unsigned& ox2, unsigned& oy2,
                         unsigned char& code1, unsigned char& code2) const {
  // The ends are clipped in place, and on failure they may already have been moved. The outputs
  // then all hold c_uiInvalid, so a caller can recognise the miss from them as well.
  if (!ClipToSpace(x1, y1, x2, y2, X, Y, code1, code2)) {
    ox1 = oy1 = ox2 = oy2 = c_uiInvalid;
    return false;
  }
  // After success the ends lie within 0..X and 0..Y, so the casts are in range and simply drop the
  // fraction.
  ox1 = static_cast<unsigned>(x1);
  oy1 = static_cast<unsigned>(y1);
  ox2 = static_cast<unsigned>(x2);
  oy2 = static_cast<unsigned>(y2);
  return true;
}

bool SpaceData::LineClipDouble(double& x1, double& y1, double& x2, double& y2, unsigned X,
                               unsigned Y, double& ox1, double& oy1, double& ox2, double& oy2,
                               unsigned char& code1, unsigned char& code2) const {
  if (!ClipToSpace(x1, y1, x2, y2, X, Y, code1, code2)) {
    ox1 = oy1 = ox2 = oy2 = static_cast<double>(c_uiInvalid);
    return false;
  }
  ox1 = x1;
  oy1 = y1;
  ox2 = x2;
  oy2 = y2;
  return true;
}

bool SpaceData::LineClip(double& x1, double& y1, double& x2, double& y2, unsigned& ox1,
                         unsigned& oy1, unsigned& ox2, unsigned& oy2, unsigned char& code1,
                         unsigned char& code2) const {
  // The root's upper corner can serve as the extent because the clipping assumes a lower corner at
  // 0.
  return LineClip(x1, y1, x2, y2, root.x2, root.y2, ox1, oy1, ox2, oy2, code1, code2);
}

bool SpaceData::LineClipNoModifyParam(double x1, double y1, double x2, double y2, unsigned& ox1,
                                      unsigned& oy1, unsigned& ox2, unsigned& oy2,
                                      unsigned char& code1, unsigned char& code2) const {
  // The parameters are taken by value, so the clipping in place alters only local copies.
  return LineClip(x1, y1, x2, y2, root.x2, root.y2, ox1, oy1, ox2, oy2, code1, code2);
}

// One border of a parametric clip. A negative p means the line enters across the border and raises
// t0; a positive p means it leaves and lowers t1. With p near zero the line runs parallel, and
// only the sign of q decides. An interval that has become empty is not reported here, so the
// caller must compare t0 with t1 at the end.
int SpaceData::CT(double p, double q, double& t0, double& t1) {
  if (p < -1e-10) {
    t0 = std::max(t0, q / p);
    return 1;
  }
  if (p > 1e-10) {
    t1 = std::min(t1, q / p);
    return 1;
  }
  return q >= 0 ? 1 : 0;
}

bool SpaceData::LB(double x1, double y1, double z1, double x2, double y2, double z2, double xmin,
                   double ymin, double zmin, double xmax, double ymax, double zmax, double& ox1,
                   double& oy1, double& oz1, double& ox2, double& oy2, double& oz2) {
  const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  double t0 = 0.0, t1 = 1.0;
  // Example on x alone, from -10 to 10 with limits 0 and 5: the first call gets p = -20 and q =
  // -10 and sets t0 to 0.5, the second gets p = 20 and q = 15 and sets t1 to 0.75. The results are
  // -10 + 20 * 0.5 = 0 and -10 + 20 * 0.75 = 5.
  if (!CT(-dx, x1 - xmin, t0, t1) || !CT(dx, xmax - x1, t0, t1) || !CT(-dy, y1 - ymin, t0, t1) ||
      !CT(dy, ymax - y1, t0, t1) || !CT(-dz, z1 - zmin, t0, t1) || !CT(dz, zmax - z1, t0, t1))
    return false;
  // Equal parameters are kept, so a line that touches the box in one point returns that point
  // twice. On rejection the outputs are not written.
  if (t1 < t0) return false;
  ox1 = x1 + dx * t0;
  oy1 = y1 + dy * t0;
  oz1 = z1 + dz * t0;
  ox2 = x1 + dx * t1;
  oy2 = y1 + dy * t1;
  oz2 = z1 + dz * t1;
  return true;
}

bool SpaceData::RegionClip(std::vector<QyGePoint2d>& polygon) const {
  // The polygon is passed on by reference and clipped against the plan rectangle of the space,
  // without regard to depth.
  return KvT::RegionClip(polygon, 0.0, 0.0, root.x2, root.y2);
}
