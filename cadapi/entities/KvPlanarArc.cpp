#include "cadapi/entities/KvPlanarArc.h"

#include <algorithm>
#include <cmath>

#include "base/core/KvNumeric.h"

namespace {
constexpr double kTwoPi = KvBase::k2PI;
constexpr double kParamSlack = 1e-9;
}  // namespace

double KvPlanarArc::AngleOf(double x, double y) const {
  double a = std::atan2(y - cy, x - cx);
  if (a < 0) a += kTwoPi;
  if (a >= kTwoPi) a -= kTwoPi;
  return a;
}

bool KvPlanarArc::PointAt(double t, QyGePoint3d& point) const {
  if (!(std::fabs(t) <= kMaxParam)) return false;
  point.set(cx + radius * std::cos(t), cy + radius * std::sin(t), 0);
  return true;
}

bool KvPlanarArc::DerivAt(double t, QyGeVector3d& deriv) const {
  if (!(std::fabs(t) <= kMaxParam)) return false;
  deriv.x = -radius * std::sin(t);
  deriv.y = radius * std::cos(t);
  return true;
}

bool KvPlanarArc::ParamOf(double x, double y, double& t) const {
  double a = AngleOf(x, y);
  // The first turn of the angle at or after the start's slack.
  while (a < start - kParamSlack) a += kTwoPi;
  while (a - kTwoPi >= start - kParamSlack) a -= kTwoPi;
  if (a > end() + kParamSlack) {
    // Just short of the start a whole turn back.
    if (std::fabs(a - kTwoPi - start) <= kParamSlack) {
      t = start;
      return true;
    }
    return false;
  }
  if (std::fabs(a - start) <= kParamSlack) a = start;
  if (std::fabs(a - end()) <= kParamSlack) a = end();
  t = a;
  return true;
}

void KvPlanarArc::Nearest(double x, double y, bool full, QyGePoint3d& nearest) const {
  double a = (x == cx && y == cy) ? start : AngleOf(x, y);
  if (!full && sweep < kTwoPi) {
    double rel = a - start;
    rel -= kTwoPi * std::floor(rel / kTwoPi);
    if (rel > sweep) {
      // Outside the arc: the nearer end.
      const double ex = cx + radius * std::cos(end()), ey = cy + radius * std::sin(end());
      const double sx = cx + radius * std::cos(start), sy = cy + radius * std::sin(start);
      const bool toStart = std::hypot(x - sx, y - sy) <= std::hypot(x - ex, y - ey);
      a = toStart ? start : end();
    }
  }
  nearest.x = cx + radius * std::cos(a);
  nearest.y = cy + radius * std::sin(a);
}

void KvPlanarArc::Box(double& minX, double& minY, double& maxX, double& maxY) const {
  QyGePoint3d p;
  PointAt(start, p);
  minX = maxX = p.x;
  minY = maxY = p.y;
  const auto add = [&](double px, double py) {
    minX = std::min(minX, px);
    maxX = std::max(maxX, px);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
  };
  PointAt(end(), p);
  add(p.x, p.y);
  // The quadrant points that the sweep passes.
  const double r = std::fabs(radius);
  for (int k = 0; k < 4; ++k) {
    double rel = k * (KvBase::kPI / 2) - start;
    rel -= kTwoPi * std::floor(rel / kTwoPi);
    if (rel <= sweep) {
      const double qx[] = {r, 0, -r, 0}, qy[] = {0, r, 0, -r};
      add(cx + qx[k], cy + qy[k]);
    }
  }
}

void KvPlanarArc::Samples(double approxEps, QyArray<QyGePoint3d>& points,
                          QyArray<double>& params) const {
  const double r = std::fabs(radius);
  int steps = 1;
  if (r > 0 && approxEps > 0 && approxEps < r) {
    // The sagitta of a chord over angle h is r (1 - cos(h / 2)).
    const double h = 2 * std::acos(1 - approxEps / r);
    steps = static_cast<int>(std::ceil(sweep / h));
  } else {
    steps = static_cast<int>(std::ceil(sweep / (KvBase::kPI / 4)));
  }
  steps = std::min(std::max(steps, 1), 100000);
  for (int i = 0; i <= steps; ++i) {
    const double t = start + sweep * i / steps;
    QyGePoint3d p;
    if (!PointAt(t, p)) return;
    points.append(p);
    params.append(t);
  }
}

namespace KvCurve {

double NormalizeArcAngle(double angle) {
  if (angle > kTwoPi) return std::fmod(angle, kTwoPi);
  if (angle < 0) return std::fmod(angle, kTwoPi) + kTwoPi;
  return angle;
}

bool ThreePointArc(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
                   double& cy, double& radius, double& startAngle, double& endAngle) {
  const double ax = x2 - x1, ay = y2 - y1, bx = x3 - x1, by = y3 - y1;
  const double cross = ax * by - ay * bx;
  const double scale = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by)});
  if (!(scale > 0) || std::fabs(cross) <= 1e-12 * scale * scale) return false;
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
  const double ux = (by * a2 - ay * b2) / (2 * cross);
  const double uy = (ax * b2 - bx * a2) / (2 * cross);
  cx = x1 + ux;
  cy = y1 + uy;
  radius = std::hypot(ux, uy);
  const double a1 = std::atan2(y1 - cy, x1 - cx), a3 = std::atan2(y3 - cy, x3 - cx);
  // Counter-clockwise when the middle point lies left of the way from first to third.
  if (cross > 0) {
    startAngle = NormalizeArcAngle(a1);
    endAngle = NormalizeArcAngle(a3);
  } else {
    startAngle = NormalizeArcAngle(a3);
    endAngle = NormalizeArcAngle(a1);
  }
  return true;
}

}  // namespace KvCurve
