#include "geometry/curves/LineEllipArc.h"

#include <cmath>

#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/Plane.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/Vector.h"

GeoStatus CLineEllipArc::Intersect(CRealArray* params1, CRealArray* params2, double tol) {
  params1->FreeBuffer();
  params2->FreeBuffer();
  const CLine* line = static_cast<const CLine*>(m_curve1);
  const CEllipArc* arc = static_cast<const CEllipArc*>(m_curve2);
  const C3Point dir = line->DirectionVector();
  const C3Point origin = line->OriginRef();
  const C3Point centre = arc->Centre();
  C3Point normal = CVector::Cross(arc->FirstAxis(), arc->SecondAxis());
  CVector::Normalize(normal);
  C3Point unitDir = dir;
  CVector::Normalize(unitDir);

  if (std::fabs(std::fabs(CVector::Dot(unitDir, normal)) - 1.0) <= 5e-6) {
    // The line runs along the arc's normal: it pierces the arc's plane in one point.
    C3Point F = origin;
    if (std::fabs(CVector::Dot(dir, centre - origin)) > 1e-6) {
      const C3Point xAxis = arc->FirstAxis();
      const CPlane plane(centre, normal, &xAxis);
      const GeoStatus st = plane.ProjectAlong(origin, dir, &F, false);
      if (st != kGeoOk) return st;
    }
    // Along the normal the answer is the piercing point or a failure: a piercing point off the
    // arc, or beyond the line's ends, answers -1.
    C3Point foot;
    double t2 = 0.0, d2 = kGeoInfinity;
    if (arc->ClosestPointOrEnd(F, foot, &t2, &d2, 0) != kGeoOk) return kGeoNotAvailable;
    if (!(d2 <= tol)) return kGeoNotAvailable;
    double t1 = 0.0, d1 = kGeoInfinity;
    if (line->ClosestPoint(F, foot, &t1, &d1, kGeoZeroLength, kGeoInfinity) != kGeoOk) {
      return kGeoNotAvailable;
    }
    if (!(d1 <= tol)) return kGeoNotAvailable;
    return AddIntersectionPair(t1, t2, m_swapped, params1, params2);
  }

  // The arc's points on the vertical plane through the line.
  const C3Point q(-dir.y, dir.x, 0.0);
  const double A = CVector::Dot(q, arc->FirstAxis());
  const double B = CVector::Dot(q, arc->SecondAxis());
  const double C = CVector::Dot(q, centre - origin);
  double roots[2];
  int32_t count = 0;
  if (SolveCosSin(A, B, C, roots, &count) != kGeoOk) return kGeoNotAvailable;
  for (int32_t i = 0; i < count; ++i) {
    double theta = roots[i];
    if (!arc->ClampParam(&theta)) continue;
    C3Point p, foot;
    if (arc->EvalPoint(theta, p) != kGeoOk) continue;
    double t1 = 0.0, d1 = kGeoInfinity;
    if (line->ClosestPoint(p, foot, &t1, &d1, kGeoZeroLength, kGeoInfinity) != kGeoOk) continue;
    if (!(d1 < tol)) {
      // A grazing crossing loses digits in the arc cosine: one local solve polishes it.
      double s = 0.0, t = 0.0;
      if (SolveNear(t1, theta, &s, &t, tol) != kGeoOk || std::fabs(t - theta) > 1e-3) continue;
      t1 = s;
      theta = t;
    }
    const GeoStatus st = AddIntersectionPair(t1, theta, m_swapped, params1, params2);
    if (st != kGeoOk) return st;
  }
  return kGeoOk;
}
