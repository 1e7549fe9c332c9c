/*
 * Evaluates a parallel curve on demand: each evaluation asks the base curve at the same parameter,
 * turns its tangent sideways with PerpInPlane and steps the signed distance along the result. No
 * points are stored, so an error status from the base is passed on as it is. The domain is copied
 * from the base at construction and then set independently, and each successful change discards
 * the cached extents.
 */
#include "geometry/curves/OffsetCurve.h"

#include <cmath>
#include <new>

#include "geometry/curves/Vector.h"

COffsetCurve::COffsetCurve(const CCurve* base, double distance, const C3Point* normal)
    : m_base(base),
      m_distance(distance),
      m_normal(normal != nullptr ? *normal : C3Point(0, 0, 1)),
      m_start(base->StartParam()),
      m_end(base->EndParam()) {}

COffsetCurve::COffsetCurve(const COffsetCurve& other)
    : CCurve(other),
      m_base(other.m_base),
      m_distance(other.m_distance),
      m_normal(other.m_normal),
      m_start(other.m_start),
      m_end(other.m_end) {}

CCurve* COffsetCurve::Clone() const { return new (std::nothrow) COffsetCurve(*this); }

double COffsetCurve::Period() const { return m_base->Period(); }

bool COffsetCurve::IsPlanar() const { return m_base->IsPlanar(); }

GeoStatus COffsetCurve::EvalPoint(double t, C3Point& point) const {
  C3Point P, d;
  const GeoStatus st = m_base->EvalTangent(t, P, d);
  if (st != kGeoOk) return st;
  C3Point v = d;
  CVector::PerpInPlane(v, &m_normal);
  const double len = CVector::Norm(v);
  if (len < kGeoZeroLength) return kGeoDegenerate;
  point = P + v * (m_distance / len);
  return kGeoOk;
}

GeoStatus COffsetCurve::EvalTangent(double t, C3Point& point, C3Point& derivative) const {
  C3Point d[3];
  const GeoStatus st = m_base->EvalDerivs(t, 2, d);
  if (st != kGeoOk) return st;
  const double a = CVector::Norm(d[1]);
  if (a < kGeoZeroLength) return kGeoDegenerate;
  const C3Point T = d[1] * (1.0 / a);
  const double k = CVector::Dot(d[2], T);
  C3Point N = T;
  CVector::PerpInPlane(N, &m_normal);
  C3Point M = d[2];
  CVector::PerpInPlane(M, &m_normal);
  point = d[0] + m_distance * N;
  // With a the base speed and k its rate of change, the unit tangent changes at (d[2] - k * T) /
  // a; turned sideways, that is the rate (M - k * N) / a at which N changes.
  derivative = d[1] + (m_distance / a) * (M - k * N);
  return kGeoOk;
}

GeoStatus COffsetCurve::EvalCurvature(double t, C3Point& point, C3Point& tangent, double* curvature,
                                      double* speed, const C3Point* normal) const {
  double c = 0.0, baseSpeed = 0.0;
  C3Point P, T;
  const GeoStatus st = m_base->EvalCurvature(t, P, T, &c, &baseSpeed, normal);
  if (st != kGeoOk) return st;
  C3Point N = T;
  CVector::PerpInPlane(N, &m_normal);
  point = P + m_distance * N;
  tangent = T;
  // g is the ratio of the offset's speed to the base's: with c = 0.5 and distance 1 it is 0.5, so
  // radius 2 shrinks to 1, the curvature becomes 1 and the speed halves.
  const double g = 1.0 - c * m_distance;
  double s = 0.0;
  if (std::fabs(c) > std::fabs(g) * kGeoInfinity) {
    // The offset passes through the centre of curvature.
    *curvature = c * g > 0.0 ? kGeoInfinity : -kGeoInfinity;
    s = 0.0;
  } else {
    *curvature = c / g;
    s = baseSpeed * g;
    if (s < 0.0) {
      // Beyond the centre of curvature the offset runs backwards.
      CVector::Negate(tangent);
      s = -s;
    }
  }
  if (speed != nullptr) *speed = s;
  return kGeoOk;
}

GeoStatus COffsetCurve::SampleParams(CRealArray* out, const double* from, const double* to) const {
  const double a = from != nullptr ? *from : m_start;
  const double b = to != nullptr ? *to : m_end;
  // Null limits have become the offset's own domain, which can differ from the base's after
  // SetDomain.
  return m_base->SampleParams(out, &a, &b);
}

GeoStatus COffsetCurve::SetDomain(double a, double b) {
  if (a > b) return kGeoOutOfDomain;
  m_start = a;
  m_end = b;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus COffsetCurve::SetStartParam(double a) {
  // Tested against the current end, so moving [0, 1] to [2, 3] takes SetDomain, or the end set
  // first; a NaN is refused too.
  if (!(a < m_end)) return kGeoOutOfDomain;
  m_start = a;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus COffsetCurve::SetEndParam(double b) {
  if (!(b > m_start)) return kGeoOutOfDomain;
  m_end = b;
  DiscardCachedExtents();
  return kGeoOk;
}
