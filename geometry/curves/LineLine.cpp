/*
 * Solves two lines for their meeting parameters and finds where a fillet arc touches them.
 * Intersect computes one candidate parameter per line, evaluates both points and keeps the pair
 * only if the points coincide and both parameters pass ClampParam. Empty arrays together with
 * kGeoOk mean no intersection. Fillet works from directions and lengths alone, taking the end of
 * the first line and the start of the second as the corner.
 */
#include "geometry/curves/LineLine.h"

#include <algorithm>
#include <cmath>

#include "geometry/curves/Line.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/Vector.h"

namespace {
// A near-zero direction stays unnormalised, so no division by its length takes place.
C3Point UnitOrAsIs(const C3Point& d) {
  C3Point u = d;
  if (CVector::Norm(d) > kGeoZeroLength) CVector::Normalize(u);
  return u;
}

double Det(const C3Point& a, const C3Point& b, const C3Point& c) {
  return CVector::Dot(a, CVector::Cross(b, c));
}
}  // namespace

GeoStatus CLineLine::Intersect(CRealArray* params1, CRealArray* params2, double) {
  params1->FreeBuffer();
  params2->FreeBuffer();
  const CLine* line1 = static_cast<const CLine*>(m_curve1);
  const CLine* line2 = static_cast<const CLine*>(m_curve2);
  const C3Point dir1 = line1->DirectionVector();
  const C3Point dir2 = line2->DirectionVector();
  const C3Point o1 = line1->OriginRef();
  const C3Point o2 = line2->OriginRef();
  const C3Point u1 = UnitOrAsIs(dir1);
  const C3Point u2 = UnitOrAsIs(dir2);
  const double c = std::fabs(CVector::Dot(u1, u2));
  if (std::fabs(c - 1.0) <= kGeoZeroLength) return kGeoOk;
  double t1 = 0.0;
  double t2 = 0.0;
  if (c <= kGeoZeroLength) {
    C3Point foot;
    double distance = 0.0;
    if (line1->ClosestPoint(o2, foot, &t1, &distance, kGeoZeroLength, kGeoInfinity) != kGeoOk) {
      return kGeoOk;
    }
    const C3Point w = foot - o2;
    if (std::fabs(u2.x) > kGeoZeroLength) {
      t2 = w.x / dir2.x;
    } else if (std::fabs(u2.y) > kGeoZeroLength) {
      t2 = w.y / dir2.y;
    } else if (std::fabs(u2.z) > kGeoZeroLength) {
      t2 = w.z / dir2.z;
    }
  } else {
    C3Point n = CVector::Cross(u1, u2);
    CVector::Normalize(n);
    const C3Point d = o2 - o1;
    // With o1 = (0,0,0), dir1 = (8,0,0), o2 = (3,-1,0) and dir2 = (1,1,0), e is 0.707, t1 = 2.828
    // / (0.707 x 8) = 0.5 and t2 = 1; both give (4,0,0).
    const double e = Det(u1, u2, n);
    t1 = Det(d, u2, n) / (e * CVector::Norm(dir1));
    t2 = -Det(u1, d, n) / (e * CVector::Norm(dir2));
  }
  C3Point p1, p2;
  if (line1->EvalPoint(t1, p1) != kGeoOk || line2->EvalPoint(t2, p2) != kGeoOk) return kGeoOk;
  // The allowed gap grows with distance from the origin: 1e-6 up to norm 1, 1e-3 at norm 1000.
  const double g = std::max(1e-6, CVector::Norm(p1) * 1e-6);
  if (std::fabs(p1.x - p2.x) >= g || std::fabs(p1.y - p2.y) >= g || std::fabs(p1.z - p2.z) >= g) {
    return kGeoOk;  // the lines pass each other
  }
  if (!line1->ClampParam(&t1) || !line2->ClampParam(&t2)) return kGeoOk;
  return AddIntersectionPair(t1, t2, m_swapped, params1, params2);
}

GeoStatus CLineLine::Fillet(double a, double b, double* radius, double* t1, double* t2) {
  if (!(a > kGeoParamEqual && a <= 1.0 && b > kGeoParamEqual && b <= 1.0)) {
    return kGeoNotAvailable;
  }
  // Undoes the swap, so a, t1 and the line's end belong to the caller's first curve.
  const CCurve* c1 = m_swapped ? m_curve2 : m_curve1;
  const CCurve* c2 = m_swapped ? m_curve1 : m_curve2;
  C3Point u1, u2;
  double L1 = 0.0, L2 = 0.0;
  GeoStatus st = LineDirection(c1, &u1, &L1);
  if (st == kGeoOk) st = LineDirection(c2, &u2, &L2);
  if (st != kGeoOk) return st;
  const double p = CVector::Dot(u1, u2);
  if (p + 1.0 < kGeoZeroLength) return kGeoNotFound;  // the second line turns back
  const double c = std::sqrt(std::max(0.0, 1.0 - p) / (1.0 + p));
  double d = c * *radius;
  // For a right-angle turn c = 1. With lengths 4 and 10, a = b = 0.5 and radius 3, e = 2, so the
  // radius drops to 2, t1 = 0.5 and t2 = 0.2 on [0, 1] segments.
  const double e = std::min(a * L1, b * L2);
  if (d > e) {
    *radius = e / c;
    d = e;
  }
  const double span1 = c1->EndParam() - c1->StartParam();
  const double span2 = c2->EndParam() - c2->StartParam();
  // Segments run over [0, 1]: a length along them is a fraction of their length.
  *t1 = c1->EndParam() - d / L1 * span1;
  *t2 = c2->StartParam() + d / L2 * span2;
  return kGeoOk;
}
