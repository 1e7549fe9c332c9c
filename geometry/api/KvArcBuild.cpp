#include "geometry/api/KvArcBuild.h"

#include <cmath>
#include <new>
#include <numbers>
#include <utility>

#include "geometry/curves/Affine.h"
#include "geometry/curves/RealArray.h"

namespace KvArcBuild {

namespace {

// The curve library's full turn (13 decimals).
constexpr double kTurn = 6.2831853071796;

// atan2 with guards for vanishing and extreme quotients.
double GuardedAtan2(double y, double x) {
  if (std::fabs(x) < 1e-300) {
    if (std::fabs(y) < 1e-300) return 0.0;
    return y > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
  }
  if (std::fabs(y) >= 1e-300 && std::log10(std::fabs(y)) - std::log10(std::fabs(x)) > 300)
    return y > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
  double a = std::atan(y / x);
  if (x < 0) a += y >= 0 ? std::numbers::pi : -std::numbers::pi;
  return a;
}

// Moves the end past the start by whole turns; the count is bounded, so huge or non-finite
// angles cannot keep the loop going.
double EndAfterStart(double start, double end) {
  if (!(end <= start)) return end;
  if (!std::isfinite(start) || !std::isfinite(end)) return end;
  const double turns = std::floor((start - end) / kTurn);
  if (turns > 64) end += turns * kTurn;
  // Past a few turns the step is only needed to cover rounding; at magnitudes where a turn is
  // below the spacing of doubles nothing more can be done.
  for (int i = 0; i < 128 && end <= start; ++i) end += kTurn;
  return end;
}

}  // namespace

CEllipArc* NewEmptyArc() { return new (std::nothrow) CEllipArc(); }

CEllipArc* NewThreePointArc(const C3Point& a, const C3Point& b, const C3Point& c,
                            GeoStatus* status) {
  GeoStatus st = kGeoOk;
  CEllipArc* arc = new (std::nothrow) CEllipArc(a, b, c, 0.0, 1.0, &st);
  if (status != nullptr) *status = st;
  return arc;
}

CEllipArc* NewRadiusArc(double radius, const C3Point& centre, const C3Point& normal,
                        double startAngle, double endAngle) {
  endAngle = EndAfterStart(startAngle, endAngle);
  if (std::fabs(radius) <= 1e-6) radius = 2e-6;
  // The centre is given in the plane of the normal: carried into the world by its frame.
  C3Point worldCentre;
  CAffine(normal).MapPoint(centre, worldCentre);
  GeoStatus st = kGeoOk;
  CRealArray n(3, &st);
  if (st != kGeoOk) return nullptr;
  n[0] = normal.x;
  n[1] = normal.y;
  n[2] = normal.z;
  return new (std::nothrow)
      CEllipArc(radius, worldCentre, n, startAngle, endAngle - startAngle, &st);
}

CEllipArc* NewBulgeArc(const C3Point& start, const C3Point& end, double bulge) {
  if (std::fabs(bulge) <= 1e-6) bulge = 1e-6;
  // The library's bulge arc starts at parameter 0 on the start point and sweeps
  // 4 atan(|bulge|), counter-clockwise about z for a positive bulge.
  GeoStatus st = kGeoOk;
  return new (std::nothrow) CEllipArc(start, end, bulge, &st);
}

void GetBulge(const CEllipArc& arc, C3Point& start, C3Point& end, double& bulge) {
  arc.GetBulge(start, end, &bulge);
}

void GetAngles(const C3Point& p, const C3Point& q, double b, double& startAngle, double& endAngle) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (std::fabs(b) <= 1e-11 || d <= 1e-11) {
    startAngle = 0.0;
    endAngle = 1e-6;
    return;
  }
  const double r = std::fabs((1.0 / b + b) * d / 4.0);
  const double g = std::sqrt(std::fmax(0.0, r * r - d * d / 4.0)) / d;
  const double mx = (p.x + q.x) / 2.0, my = (p.y + q.y) / 2.0;
  const double nx = -dy, ny = dx;
  const bool plus = b < -1 || (0 < b && b < 1);
  const double cx = plus ? mx + g * nx : mx - g * nx;
  const double cy = plus ? my + g * ny : my - g * ny;
  double ap = GuardedAtan2(p.y - cy, p.x - cx);
  double aq = GuardedAtan2(q.y - cy, q.x - cx);
  if (b < 0) std::swap(ap, aq);
  // A tiny negative angle would round up to 2 pi itself: it is 0.
  if (ap < 0) ap += 6.283185307179586;
  if (ap >= 6.283185307179586) ap = 0.0;
  if (aq < 0) aq += 6.283185307179586;
  if (aq >= 6.283185307179586) aq = 0.0;
  startAngle = ap;
  endAngle = aq;
}

}  // namespace KvArcBuild
