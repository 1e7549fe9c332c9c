/*
 * Builds a right-handed frame of unit vectors from the view direction, turns it by the twist and
 * sets the centre into it at the target. The resulting point then slides along the direction to
 * the elevation plane, and its z is dropped.
 */
#include "dwgbridge/values/KvViewCenter.h"

#include <cmath>

namespace {

constexpr double kTiny = 1e-10;

struct Vec {
  double x, y, z;
};

Vec Cross(const Vec& a, const Vec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vec& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Vec Scaled(const Vec& v, double s) { return {v.x * s, v.y * s, v.z * s}; }

}  // namespace

QyGePoint2d ConvertViewCenterDcs(const QyGePoint2d& center, const QyGeVector3d& direction,
                                 double twist, const QyGePoint3d& target, double elevation) {
  Vec n{direction.x, direction.y, direction.z};
  const double length = Length(n);
  // A null direction has no plane across it: the plan view is the only sensible reading.
  if (length == 0.0) n = {0.0, 0.0, 1.0};
  // The limit is relative because n is not yet of unit length. An exact zero here makes the later
  // slide, which divides by n.z, be skipped.
  if (std::fabs(n.z) < kTiny * Length(n)) n.z = 0.0;
  n = Scaled(n, 1.0 / Length(n));

  // Z cross n is horizontal: n = (1, 0, 0) gives x = (0, 1, 0), and n cross x then gives y = (0,
  // 0, 1).
  Vec xAxis = Cross({0.0, 0.0, 1.0}, n);
  Vec yAxis{0.0, 1.0, 0.0};
  // Looking straight up or down, the cross product vanishes and cannot be scaled to length 1. The
  // y axis stays (0, 1, 0), so x takes the sign of n.z to keep the frame right-handed.
  if (Length(xAxis) < kTiny) {
    if (n.z > 0.0) {
      xAxis = {1.0, 0.0, 0.0};
      n = {0.0, 0.0, 1.0};
    } else {
      xAxis = {-1.0, 0.0, 0.0};
      n = {0.0, 0.0, -1.0};
    }
  } else {
    xAxis = Scaled(xAxis, 1.0 / Length(xAxis));
    yAxis = Cross(n, xAxis);
  }

  const double c = std::cos(twist);
  const double s = std::sin(twist);
  const Vec xTurned{c * xAxis.x + s * yAxis.x, c * xAxis.y + s * yAxis.y,
                    c * xAxis.z + s * yAxis.z};
  const Vec yTurned{c * yAxis.x - s * xAxis.x, c * yAxis.y - s * xAxis.y,
                    c * yAxis.z - s * xAxis.z};

  Vec p{target.x + center.x * xTurned.x + center.y * yTurned.x,
        target.y + center.x * xTurned.y + center.y * yTurned.y,
        target.z + center.x * xTurned.z + center.y * yTurned.z};
  if (std::fabs(n.z) >= kTiny) {
    // With p.z = 10, elevation 0 and n.z = 0.5, t is -20 and the new z is 10 - 20 * 0.5 = 0.
    const double t = (elevation - p.z) / n.z;
    p = {p.x + t * n.x, p.y + t * n.y, p.z + t * n.z};
  }
  return QyGePoint2d(p.x, p.y);
}
