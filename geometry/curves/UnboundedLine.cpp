#include "geometry/curves/UnboundedLine.h"

#include <cmath>
#include <new>

#include "geometry/curves/Cache.h"
#include "geometry/curves/Plane.h"
#include "geometry/curves/Vector.h"

CUnboundedLine::CUnboundedLine(const C3Point& origin, const C3Point& direction, double t0,
                               double t1)
    : CRay(origin, direction), m_t0(t0), m_t1(t1) {}

CUnboundedLine::CUnboundedLine(const CLine& line)
    : CRay(line.OriginRef(), line.DirectionVector()), m_t0(0.0), m_t1(1.0) {}

CUnboundedLine::CUnboundedLine(const CUnboundedLine& other)
    : CRay(other.m_first, other.m_second), m_t0(other.m_t0), m_t1(other.m_t1) {}

CUnboundedLine::~CUnboundedLine() = default;

CCurve* CUnboundedLine::Clone() const { return new (std::nothrow) CUnboundedLine(*this); }

bool CUnboundedLine::ClampParam(double* t) const { return CCurve::ClampParam(t); }

bool CUnboundedLine::IsDegenerate() const { return CCurve::IsDegenerate(); }

GeoStatus CUnboundedLine::GetExtents(int32_t, int32_t, CExtents* extents,
                                     const CTransform* transform) const {
  const GeoStatus st = extents->AddTransformedPoint(At(m_t1), transform);
  if (st != kGeoOk) return st;
  return extents->AddTransformedPoint(At(m_t0), transform);
}

GeoStatus CUnboundedLine::GetLength(double* length) const {
  if (!IsBounded()) {
    *length = kGeoInfinity;
    return kGeoNotFound;
  }
  *length = CVector::Distance(At(m_t0), At(m_t1));
  return kGeoOk;
}

GeoStatus CUnboundedLine::AddAreaTerm(double* sum, const C3Point* normal) const {
  if (!IsBounded()) {
    *sum = kGeoInfinity;
    return kGeoNotFound;
  }
  return CLine(At(m_t0), At(m_t1)).AddAreaTerm(sum, normal);
}

GeoStatus CUnboundedLine::TessellateAll(double, const CTransform* transform, CCache* sink) const {
  if (IsBounded()) return TessellateSegment(m_t0, m_t1, transform, sink);
  const GeoStatus st = EmitRay(sink, transform, m_first, m_second);
  if (st != kGeoOk) return st;
  return EmitRay(sink, transform, m_first, -m_second);
}

GeoStatus CUnboundedLine::Tessellate(double t0, double t1, double chordTol,
                                     const CTransform* transform, CCache* sink) const {
  if (t0 > -kGeoInfinity && t1 < kGeoInfinity) return TessellateSegment(t0, t1, transform, sink);
  return TessellateAll(chordTol, transform, sink);
}

GeoStatus CUnboundedLine::SetDomain(double t0, double t1) {
  if (!(t0 < t1 - kGeoZeroLength)) return kGeoNotAvailable;
  m_t0 = t0;
  m_t1 = t1;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CUnboundedLine::SetStartParam(double t) {
  if (!(t <= m_t1)) return kGeoNotAvailable;
  m_t0 = t;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CUnboundedLine::SetEndParam(double t) {
  if (!(t >= m_t0)) return kGeoNotAvailable;
  m_t1 = t;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CUnboundedLine::TrimInPlace(double t0, double t1, CCurve** out) {
  return CCurve::TrimInPlace(t0, t1, out);
}

GeoStatus CUnboundedLine::Reverse() {
  m_second = -m_second;
  const double t0 = m_t0;
  m_t0 = -m_t1;
  m_t1 = -t0;
  return kGeoOk;
}

GeoStatus CUnboundedLine::DispatchIntersect(CCurveIntersector* intersector) const {
  if (!IsBounded()) return kGeoOk;
  return intersector->WithCurve(this);
}

GeoStatus CUnboundedLine::DispatchIntersectAsLine(CCurveIntersector* intersector) const {
  if (!IsBounded()) return intersector->WithUnboundedLine(this);
  const CLine segment(At(m_t0), At(m_t1));
  return intersector->WithSegment(&segment);
}

GeoStatus CUnboundedLine::StartPoint(C3Point& point) const {
  if (m_t0 <= -kGeoInfinity) return kGeoNotFound;
  return EvalPoint(m_t0, point);
}

GeoStatus CUnboundedLine::EndPoint(C3Point& point) const {
  if (m_t1 >= kGeoInfinity) return kGeoNotFound;
  return EvalPoint(m_t1, point);
}

GeoStatus CUnboundedLine::ToBulges(C3Point* points, double* bulges, int32_t* count) const {
  if (!IsBounded()) {
    *count = 0;
    return kGeoNotFound;
  }
  return CLine(At(m_t0), At(m_t1)).ToBulges(points, bulges, count);
}

CCurve* CUnboundedLine::ProjectToPlane(const CPlane* plane, const C3Point* direction,
                                       int32_t flag) const {
  C3Point o, d;
  if (!ProjectOriginAndDirection(plane, direction, flag, &o, &d)) return nullptr;
  CUnboundedLine* line = new (std::nothrow) CUnboundedLine(o, d, -kGeoInfinity, kGeoInfinity);
  if (line != nullptr) line->SetAttributeA(static_cast<uint8_t>(flag));
  return line;
}

GeoStatus CUnboundedLine::GetEndPoints(C3Point& start, C3Point& end) const {
  if (m_t0 > -kGeoInfinity) EvalPoint(m_t0, start);
  if (m_t1 >= kGeoInfinity) return kGeoNotFound;
  return EvalPoint(m_t1, end);
}

bool CUnboundedLine::IsDegenerateWithin() const { return std::fabs(m_t0 - m_t1) <= kGeoParamEqual; }
