/*
 * Reduces angles to one turn, converts ellipse angles, intersects arcs and compares or fits
 * rectangles. Arc work rests on the normaliser, which puts an arc's end at or after its start, so
 * that a plain range test decides whether a direction lies on the arc. Angles are in radians,
 * nothing is kept between calls, and results go out through pointers or references.
 */
#include "base/core/KvNumeric.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double k2Pi = 2 * std::numbers::pi;

// Brings one angle into [-1e-10, 2*pi + 1e-10). False when the angle was not a usable real
// (then it is set to 0).
bool NormalizeOne(double& a) {
  // NaN, infinities, subnormals and magnitudes above 1e6 become 0; the bound also keeps the
  // subtraction loops below short.
  if (!KvT::IsValidReal(a) || std::fabs(a) > 1000000.0) {
    a = 0.0;
    return false;
  }
  while (a > 628318.5307179586) a -= 628318.5307179586;
  while (a < -628318.5307179586) a += 628318.5307179586;
  while (a > 6283.185307179586) a -= 6283.185307179586;
  while (a < -6283.185307179586) a += 6283.185307179586;
  // The tolerance leaves an angle such as -5e-11 as it is, instead of wrapping rounding noise to
  // almost a full turn.
  if (a + 1e-10 < 0.0) {
    while (a + 1e-10 < 0.0) a += k2Pi;
  } else if (a - 1e-10 >= k2Pi) {
    while (a - 1e-10 >= k2Pi) a -= k2Pi;
  }
  return true;
}

// Four-quadrant arc tangent in (-pi, pi] with guards against overflow of dy/dx.
double DirectionAngle(double dx, double dy) {
  if (std::fabs(dx) < 1e-300) {
    if (std::fabs(dy) < 1e-300) return 0.0;
    return dy > 0.0 ? KvBase::kPIDiv2 : -KvBase::kPIDiv2;
  }
  // A quotient beyond about 1e300 could overflow, so the direction counts as vertical.
  if (std::fabs(dy) >= 1e-300 && std::log10(std::fabs(dy)) - std::log10(std::fabs(dx)) > 300.0) {
    return dy > 0.0 ? KvBase::kPIDiv2 : -KvBase::kPIDiv2;
  }
  double a = std::atan(dy / dx);
  if (dx < 0.0) a += (dy >= 0.0) ? KvBase::kPI : -KvBase::kPI;
  return a;
}

// The second normalisation lifts the point's angle past the start where needed: for an arc from
// 3*pi/2 to pi/2 the end becomes 5*pi/2, and a point at angle 0 becomes 2*pi, which is on the arc.
bool PointOnArc(double cx, double cy, double start, double end, double px, double py) {
  KvT::NormalizerAng(&start, &end);
  double s = start;
  double angle = DirectionAngle(px - cx, py - cy);
  KvT::NormalizerAng(&s, &angle);
  return start <= angle && angle <= end;
}

}  // namespace

namespace KvT {

void NormalizerAng(double* start, double* end) {
  if (!start) return;
  // An unusable start is now 0 and the end stays untouched; an unusable end becomes 0 without
  // being ordered after the start.
  if (!NormalizeOne(*start)) return;
  if (!end) return;
  if (!NormalizeOne(*end)) return;
  if (*start > *end) *end += k2Pi;
}

void ComputerEllipseArcAng(double angle, double* result, double a, double b, short toPolar) {
  double theta = angle;
  NormalizerAng(&theta, nullptr);
  const double s = std::sin(theta);
  const double c0 = std::cos(theta);
  double c;
  if (toPolar == 0) {
    c = c0 * b / std::sqrt(a * a * s * s + b * b * c0 * c0);
  } else {
    c = c0 * a / std::sqrt(a * a * c0 * c0 + b * b * s * s);
  }
  // Rounding can push the cosine just past 1, where acos would give NaN.
  if (c > 1.0) c = 1.0;
  if (c < -1.0) c = -1.0;
  const double phi = std::acos(c);
  // acos only covers 0 to pi, so the lower half is mirrored. With a = 2, b = 1 and toPolar 0, pi/4
  // gives about 1.107.
  if (result) *result = theta > KvBase::kPI ? k2Pi - phi : phi;
}

int ComputerIntersectArcAndArc(double cx1, double cy1, double r1, double start1, double end1,
                               double cx2, double cy2, double r2, double start2, double end2,
                               double& x1, double& y1, double& x2, double& y2) {
  const double dx = cx2 - cx1;
  const double dy = cy2 - cy1;
  const double d = std::sqrt(dx * dx + dy * dy);
  r1 = std::fabs(r1);
  r2 = std::fabs(r2);
  if (r1 < 1e-10 || r2 < 1e-10 || d - 1e-10 > r1 + r2 || std::fabs(r1 - r2) > d + 1e-10 ||
      d < 1e-10) {
    return -1;
  }
  // Cosine of the angle at the first centre, between the centre line and an intersection. Radii 5
  // and 5 with centres (0,0) and (6,0) give k = 0.6, u = 4 and the points (3,4) and (3,-4).
  const double k = (d + r1 - r2) * (d + r1 + r2) / (2.0 * d * r1) - 1.0;
  if (std::fabs(k) > 1.0000000001) return -1;
  const double t = r1 * r1 - (k * r1) * (k * r1);
  // Touching circles can give a slightly negative t; both points then coincide.
  const double u = t < 0.0 ? 0.0 : std::sqrt(t);
  const double p = k * r1 / d;
  const double q = u / d;
  x1 = cx1 + p * dx - q * dy;
  y1 = cy1 + p * dy + q * dx;
  x2 = cx1 + p * dx + q * dy;
  y2 = cy1 + p * dy - q * dx;
  int result = 0;
  if (PointOnArc(cx1, cy1, start1, end1, x1, y1)) result |= 1;
  if (PointOnArc(cx2, cy2, start2, end2, x1, y1)) result |= 2;
  if (PointOnArc(cx1, cy1, start1, end1, x2, y2)) result |= 4;
  if (PointOnArc(cx2, cy2, start2, end2, x2, y2)) result |= 8;
  return result;
}

bool RectWithinRect(int x1, int y1, int x2, int y2, int X1, int Y1, int X2, int Y2) {
  return x1 >= X1 && x2 <= X2 && y1 >= Y1 && y2 <= Y2;
}

bool RectWithinRect(int x1, int y1, int x2, int y2, double X1, double Y1, double X2, double Y2) {
  return x1 >= X1 && x2 <= X2 && y1 >= Y1 && y2 <= Y2;
}

bool RectWithinRect(double x1, double y1, double x2, double y2, double X1, double Y1, double X2,
                    double Y2) {
  return x1 >= X1 && x2 <= X2 && y1 >= Y1 && y2 <= Y2;
}

bool RectIntersect(double x1, double y1, double x2, double y2, double X1, double Y1, double X2,
                   double Y2, double& ox1, double& oy1, double& ox2, double& oy2,
                   bool& firstInside) {
  // Containment is tested first, so a zero-width rectangle inside the other still counts as
  // overlapping.
  if (x1 >= X1 && X2 >= x2 && y1 >= Y1 && Y2 >= y2) {
    firstInside = true;
    ox1 = x1;
    oy1 = y1;
    ox2 = x2;
    oy2 = y2;
    return true;
  }
  if (X1 >= x1 && x2 >= X2 && Y1 >= y1 && y2 >= Y2) {
    ox1 = X1;
    oy1 = Y1;
    ox2 = X2;
    oy2 = Y2;
    return true;
  }
  if (X1 >= x2 || x1 >= X2 || Y1 >= y2 || y1 >= Y2) return false;
  ox1 = x1 > X1 ? x1 : X1;
  oy1 = y1 > Y1 ? y1 : Y1;
  ox2 = x2 < X2 ? x2 : X2;
  oy2 = y2 < Y2 ? y2 : Y2;
  return true;
}

bool CalcRectEncircle(double x1, double y1, double x2, double y2, double w, double h, double& ox1,
                      double& oy1, double& ox2, double& oy2) {
  const double left = x1 < x2 ? x1 : x2;
  const double bottom = y1 < y2 ? y1 : y2;
  const double dx = std::fabs(x2 - x1);
  const double dy = std::fabs(y2 - y1);
  const double eps = KvBase::kDblEpsilon;
  if (IsZero(dx, eps) || IsZero(dy, eps) || IsZero(w, eps) || IsZero(h, eps)) return false;
  const double sx = dx / w;
  const double sy = dy / h;
  // The smaller scale fits both ways: a 10 by 4 area at the origin with w = h = 1 gives s = 4 and
  // x from 3 to 7.
  const double s = sx < sy ? sx : sy;
  ox1 = left + (dx - s * w) / 2.0;
  ox2 = ox1 + s * w;
  oy1 = bottom + (dy - s * h) / 2.0;
  oy2 = oy1 + s * h;
  return true;
}

}  // namespace KvT
