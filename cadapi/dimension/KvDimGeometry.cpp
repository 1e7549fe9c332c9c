/*
 * Stateless plane and space geometry on arrays of doubles, so the functions may be called in any
 * order. Angles are brought into one turn before they are compared or ordered. Crossings and feet
 * of perpendiculars are found as a parameter along a line, 0 at its start and 1 at its end, which
 * then gives the point. Points go to caller-supplied arrays, and some failing cases leave these
 * unwritten, so the return value has to be checked first.
 */
#include "cadapi/dimension/KvDimGeometry.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace KvDim {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;

// Whole turns come off the magnitude and the sign is applied last: -5 pi/2 is cut to pi/2 and
// returned as 3 pi/2.
double ReduceAngle(double angle) {
  double r = std::fabs(angle);
  if (r >= kTwoPi) r -= static_cast<int32_t>(r / kTwoPi) * kTwoPi;
  return angle >= 0 ? r : kTwoPi - r;
}
}  // namespace

void PolarPoint(const double base[3], double angle, double distance, double out[3]) {
  out[0] = base[0] + distance * std::cos(angle);
  out[1] = base[1] + distance * std::sin(angle);
  out[2] = base[2];
}

bool IsValueEqual(double a, double b, double tolerance) {
  const double d = a - b;
  return d >= -tolerance && tolerance >= d;
}

double AngleOfTwoPoints(const double from[3], const double to[3]) {
  if (from == nullptr || to == nullptr) return 0;
  const double dx = to[0] - from[0], dy = to[1] - from[1];
  // For coincident points atan2 would return the direction of rounding noise. Both differences
  // must be tiny, since an offset in one coordinate alone still gives a direction.
  if (dx >= -1e-11 && dx <= 1e-11 && dy >= -1e-11 && dy <= 1e-11) return 0;
  const double angle = std::atan2(dy, dx);
  // atan2 answers within -pi to pi; straight down comes back as -pi/2 and is raised to 3 pi/2.
  return angle < 0 ? angle + kTwoPi : angle;
}

bool IsAngleEqual(double first, double second, double tolerance) {
  // Angles on either side of the zero direction stay far apart: 0.001 and 2 pi - 0.001 differ by
  // nearly a whole turn and are unequal under a small tolerance.
  const double d = ReduceAngle(first) - ReduceAngle(second);
  return -tolerance <= d && d <= tolerance;
}

bool IsSameSideOnMainAxis(const double p1[3], const double p2[3], const double p3[3],
                          const double q[3]) {
  const double ax = std::fabs(p2[0] - p1[0]), ay = std::fabs(p2[1] - p1[1]),
               az = std::fabs(p2[2] - p1[2]);
  int axis;
  if (ax > ay)
    axis = az > ax ? 2 : 0;
  else
    axis = az > ay ? 2 : 1;
  // A zero product gives false, so coinciding p1 and p2, or q level with p3 on this axis, never
  // count as the same side.
  return (p2[axis] - p1[axis]) * (q[axis] - p3[axis]) > 0;
}

int CompareRelative(double a, double b, double tolerance) {
  const double m = std::fmax(std::fabs(a), std::fabs(b));
  // This must precede the division: with a tolerance above 0 it catches two zeros. For 100 and
  // 101, m is 101 and d about -0.0099, so a tolerance of 0.02 gives 0 and 0.001 gives -1.
  if (tolerance > m) return 0;
  const double d = (a - b) / m;
  if (tolerance > std::fabs(d)) return 0;
  return d < 0 ? -1 : 1;
}

double DistanceOfTwoPoints(const double first[3], const double second[3]) {
  if (first == nullptr || second == nullptr) return 0;
  const double dx = second[0] - first[0], dy = second[1] - first[1], dz = second[2] - first[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void ToLocalFrame(const double origin[3], const double world[3], double out[3], double sine,
                  double cosine) {
  // Both differences are taken before anything is written, so out may be the same array as world.
  const double dx = world[0] - origin[0], dy = world[1] - origin[1];
  out[0] = dx * cosine + dy * sine;
  out[1] = dy * cosine - dx * sine;
}

void FromLocalFrame(const double origin[3], const double local[3], double out[3], double sine,
                    double cosine) {
  // Copied first so that out may be the same array as local; otherwise the new x would spoil the y
  // computed after it.
  const double x = local[0], y = local[1];
  out[0] = cosine * x - sine * y + origin[0];
  out[1] = cosine * y + sine * x + origin[1];
  out[2] = origin[2];
}

double SafeSqrt(double x) {
  // The magnitude is used so that a slightly negative rounding result does not become NaN.
  const double a = std::fabs(x);
  if (std::fabs(1 - a) < 1e-16) return 1;
  if (a < 1e-16) return 0;
  return std::sqrt(a);
}

double SafeAtan2(double y, double x) {
  const double ax = std::fabs(x), ay = std::fabs(y);
  if (ax < 1e-300 && ay < 1e-300) return 0;
  // Comparing logarithms keeps y / x from overflowing: for y = 1e200 and x = 1e-200 they differ by
  // 400. The check on ay keeps log10 away from zero.
  if (ax < 1e-300 || (ay >= 1e-300 && std::log10(ay) - std::log10(ax) > 300))
    return y > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
  const double angle = std::atan(y / x);
  // atan covers only the right half plane. For x = -1, y = 1 it gives -pi/4, moved to 3 pi/4;
  // results run from -pi to pi, unlike AngleOfTwoPoints.
  if (x < 0) return y >= 0 ? angle + std::numbers::pi : angle - std::numbers::pi;
  return angle;
}

bool CompareGreaterEqual(const double* first, const double* second) { return *first >= *second; }

bool IsEqualPointRelative(const double p[3], const double q[3], double tolerance) {
  for (int i = 0; i < 3; ++i) {
    // A vanishing q cannot be a divisor, so it is tested absolutely. The ratio is taken against q,
    // which makes the order matter: with tolerance 0.6, p = 1 and q = 2 match but p = 2 and q = 1
    // do not.
    if (std::fabs(q[i]) <= tolerance) {
      if (std::fabs(p[i]) > tolerance) return false;
    } else if (!(std::fabs(p[i] / q[i] - 1) < tolerance)) {
      return false;
    }
  }
  return true;
}

double AngleAtVertex(const double vertex[2], const double a[2], const double b[2]) {
  const double ux = a[0] - vertex[0], uy = a[1] - vertex[1];
  const double vx = b[0] - vertex[0], vy = b[1] - vertex[1];
  const double lengths = std::sqrt(ux * ux + uy * uy) * std::sqrt(vx * vx + vy * vy);
  // A side of zero length yields cosine 1 and thus angle 0.
  double cosine = lengths > 0 ? (ux * vx + uy * vy) / lengths : 1;
  // Rounding can carry the quotient just past 1 for collinear sides, where acos would return NaN.
  if (cosine > 1) cosine = 1;
  if (cosine < -1) cosine = -1;
  return std::acos(cosine);
}

short ProjectPointToSegment(const double p[3], const double a[3], const double b[3],
                            double* distance, double foot[3]) {
  if (p == nullptr || a == nullptr || b == nullptr || distance == nullptr || foot == nullptr) {
    if (foot != nullptr) foot[0] = foot[1] = foot[2] = 0;
    if (distance != nullptr) *distance = 0;
    return 254;
  }
  const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double length2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  auto distanceTo = [p](const double* x) {
    const double e[3] = {p[0] - x[0], p[1] - x[1], p[2] - x[2]};
    // SafeSqrt returns 0 for a square below 1e-16, so a distance under 1e-8 is reported as exactly
    // 0.
    return SafeSqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
  };
  // Through the same cutoff in SafeSqrt, segments shorter than 1e-8 already count as degenerate.
  // The exit also protects the division by length2.
  if (SafeSqrt(length2) <= 1e-11) {
    for (int i = 0; i < 3; ++i) foot[i] = a[i];
    *distance = distanceTo(a);
    return 255;
  }
  // t is not clamped. For a = (0,0,0), b = (10,0,0) and p = (3,4,0), t is 0.3, the foot (3,0,0)
  // and the distance 4; p = (12,4,0) keeps its foot at (12,0,0) and returns 0.
  const double t = ((p[0] - a[0]) * d[0] + (p[1] - a[1]) * d[1] + (p[2] - a[2]) * d[2]) / length2;
  for (int i = 0; i < 3; ++i) foot[i] = a[i] + t * d[i];
  *distance = distanceTo(foot);
  // Between the ends, tested on the coordinate in which the direction is largest.
  int axis = 0;
  for (int i = 1; i < 3; ++i)
    if (std::fabs(d[i]) > std::fabs(d[axis])) axis = i;
  const double lo = std::fmin(a[axis], b[axis]), hi = std::fmax(a[axis], b[axis]);
  return foot[axis] >= lo && foot[axis] <= hi ? 1 : 0;
}

int IntersectLines2d(const double a1[3], const double a2[3], const double b1[3], const double b2[3],
                     double out[3]) {
  const double ax = a2[0] - a1[0], ay = a2[1] - a1[1];
  const double bx = b2[0] - b1[0], by = b2[1] - b1[1];
  const double det = ax * by - ay * bx;
  // The negated comparison also sends a NaN determinant to the parallel case.
  if (!(std::fabs(det) >= 1e-10)) return -1;
  const double cx = b1[0] - a1[0], cy = b1[1] - a1[1];
  // For (0,0)-(4,0) and (1,-1)-(1,3) the determinant is 16 and t and u are both 0.25: the crossing
  // is (1,0) and the result 3.
  const double t = (cx * by - cy * bx) / det;
  const double u = (cx * ay - cy * ax) / det;
  out[0] = a1[0] + t * ax;
  out[1] = a1[1] + t * ay;
  out[2] = a1[2] + t * (a2[2] - a1[2]);
  // The slack applies to the parameters, so it grows with the segment: 1e-4 units on a length of
  // 1000.
  constexpr double kSlack = 1e-7;
  int result = 0;
  if (t >= -kSlack && t <= 1 + kSlack) result |= 1;
  if (u >= -kSlack && u <= 1 + kSlack) result |= 2;
  return result;
}

namespace {
double NormalizeOneAngle(double angle) {
  if (!std::isfinite(angle) || std::fabs(angle) > 1000000) return 0;
  double a = std::fmod(angle, kTwoPi);
  if (a < 0) a += kTwoPi;
  // Snapping both ends to 0 keeps an angle a hair under a full turn from sorting after 0.
  if (a < 1e-10 || a > kTwoPi - 1e-10) a = 0;
  return a;
}
}  // namespace

void KvNormalizeAngles(double& first, double& second) {
  first = NormalizeOneAngle(first);
  second = NormalizeOneAngle(second);
  // 3 pi/2 and pi/2 become 3 pi/2 and 5 pi/2, so the second may exceed one turn. Equal angles stay
  // equal, giving a sweep of 0 and not a full circle.
  if (second < first) second += kTwoPi;
}

int DimTextBoxCrossesLine(double width, double height, double rotation, const double centre[3],
                          const double start[3], const double end[3], double first[3],
                          double second[3]) {
  const double c = std::cos(rotation), s = std::sin(rotation);
  const double hw = width / 2, hh = height / 2;
  // Corners counter-clockwise from the lower left, in the plane of the box.
  double corners[4][2];
  const double signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    const double lx = signs[i][0] * hw, ly = signs[i][1] * hh;
    corners[i][0] = centre[0] + lx * c - ly * s;
    corners[i][1] = centre[1] + lx * s + ly * c;
  }
  const double dx = end[0] - start[0], dy = end[1] - start[1], dz = end[2] - start[2];
  double params[4];
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    const double* p = corners[i];
    const double* q = corners[(i + 1) % 4];
    const double ex = q[0] - p[0], ey = q[1] - p[1];
    const double det = dx * ey - dy * ex;
    // A side parallel to the segment has no single crossing; the sides next to it supply the
    // crossings instead.
    if (std::fabs(det) < 1e-300) continue;
    const double cx = p[0] - start[0], cy = p[1] - start[1];
    const double t = (cx * ey - cy * ex) / det;  // along the segment
    const double u = (cx * dy - cy * dx) / det;  // along the side
    if (t < -1e-12 || t > 1 + 1e-12 || u < -1e-12 || u > 1 + 1e-12) continue;
    // A corner belongs to two sides and is found twice with the same t. Dropping the repeat keeps
    // a mere touch at one corner from counting as two crossings.
    bool seen = false;
    for (int k = 0; k < count; ++k)
      if (std::fabs(params[k] - t) <= 1e-12) seen = true;
    if (!seen) params[count++] = t;
  }
  // A segment that ends inside the box, or lies wholly within it, has fewer than two crossings and
  // gives 0.
  if (count < 2) return 0;
  // Crossings are found in side order, not along the segment. For a 4 by 2 box at the origin and
  // (-5,0)-(5,0), the right side gives 0.7 before the left gives 0.3.
  double lo = params[0], hi = params[0];
  for (int k = 1; k < count; ++k) {
    lo = std::fmin(lo, params[k]);
    hi = std::fmax(hi, params[k]);
  }
  double* ends[2] = {first, second};
  const double ts[2] = {lo, hi};
  for (int k = 0; k < 2; ++k) {
    ends[k][0] = start[0] + ts[k] * dx;
    ends[k][1] = start[1] + ts[k] * dy;
    ends[k][2] = start[2] + ts[k] * dz;
  }
  return 1;
}

}  // namespace KvDim
