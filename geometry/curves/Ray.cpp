/*
 * Implements a half-line by reusing the line's two stored points as origin and direction. Queries
 * that need a finite end or length answer with a status instead, and kGeoInfinity stands for the
 * missing end parameter. Trimming to a finite parameter replaces the ray with a line segment.
 * Changes made here to origin or direction discard the cached extents, which would otherwise
 * describe the old position.
 */
#include "geometry/curves/Ray.h"

#include <cmath>
#include <new>

#include "geometry/curves/Cache.h"
#include "geometry/curves/Plane.h"
#include "geometry/curves/Transform.h"

CRay::CRay(const C3Point& origin, const C3Point& direction) : CLine(origin, direction) {}

CRay::CRay(const CRay& other) : CLine(other) {}

CRay::~CRay() = default;

CCurve* CRay::Clone() const { return new (std::nothrow) CRay(*this); }

GeoStatus CRay::EvalPoint(double t, C3Point& point) const {
  // Negative t passes, as only the size is tested here; ClampParam is what tells whether t lies on
  // the ray.
  if (std::fabs(t) >= kGeoInfinity) return kGeoOutOfDomain;
  point = m_first + t * m_second;
  return kGeoOk;
}

bool CRay::ClampParam(double* t) const { return *t >= 0.0; }

GeoStatus CRay::GetExtents(int32_t, int32_t skipStart, CExtents* extents,
                           const CTransform* transform) const {
  if (!skipStart) {
    const GeoStatus st = extents->AddTransformedPoint(m_first, transform);
    if (st != kGeoOk) return st;
  }
  // The point at kGeoInfinity stands for the open end, so the box becomes huge along each axis in
  // which the direction has a part.
  return extents->AddTransformedPoint(m_first + kGeoInfinity * m_second, transform);
}

GeoStatus CRay::GetDefiningExtents(int32_t skipStart, CExtents* extents,
                                   const CTransform* transform) const {
  if (!skipStart) {
    const GeoStatus st = extents->AddTransformedPoint(m_first, transform);
    if (st != kGeoOk) return st;
  }
  // Origin plus direction is the point at t = 1, which keeps this box free of the infinite end.
  return extents->AddTransformedPoint(m_first + m_second, transform);
}

GeoStatus CRay::GetLength(double*) const { return kGeoNotAvailable; }

GeoStatus CRay::AddAreaTerm(double*, const C3Point*) const { return kGeoNotAvailable; }

GeoStatus CRay::TessellateAll(double, const CTransform* transform, CCache* sink) const {
  if (!sink->SkipsFirstPoint()) {
    const GeoStatus st = Emit(sink, transform, m_first, 0.0);
    if (st != kGeoOk) return st;
  }
  return EmitRay(sink, transform, m_first, m_second);
}

GeoStatus CRay::Tessellate(double t0, double t1, double chordTol, const CTransform* transform,
                           CCache* sink) const {
  if (t1 < kGeoInfinity) return TessellateSegment(t0, t1, transform, sink);
  return TessellateAll(chordTol, transform, sink);
}

GeoStatus CRay::SetEndParam(double) { return kGeoNotAvailable; }

GeoStatus CRay::TrimInPlace(double t0, double t1, CCurve** out) {
  if (t1 >= kGeoInfinity) {
    *out = this;
    return SetStartParam(t0);
  }
  *out = nullptr;
  // Equal parameters pass and give a segment of zero length.
  if (t0 > t1) return kGeoOutOfDomain;
  C3Point a, b;
  GeoStatus st = EvalPoint(t0, a);
  if (st == kGeoOk) st = EvalPoint(t1, b);
  if (st != kGeoOk) return st;
  CLine* piece = new (std::nothrow) CLine(a, b);
  if (piece == nullptr) return kGeoNoMemory;
  // The attributes are read before the ray deletes itself below; after that no member may be
  // touched, and the caller must go on with *out.
  piece->SetAttributeA(m_attrA);
  piece->SetAttributeB(m_attrB);
  *out = piece;
  delete this;
  return kGeoOk;
}

GeoStatus CRay::TransformBy(const CTransform* transform) {
  if (transform == nullptr || !transform->IsAffine()) return kGeoNotAvailable;
  // Both results go into locals first, so a failed mapping leaves the ray as it was. The direction
  // is mapped as a vector because a translation must not change it.
  C3Point o, d;
  GeoStatus st = transform->MapPoint(m_first, o);
  if (st == kGeoOk) st = transform->MapVector(m_second, d);
  if (st != kGeoOk) return st;
  m_first = o;
  m_second = d;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CRay::Reverse() { return kGeoNotAvailable; }

GeoStatus CRay::TranslateBy(const C3Point& v) {
  // Only the origin moves; the direction does not depend on position.
  m_first += v;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CRay::DispatchIntersect(CCurveIntersector*) const { return kGeoNotAvailable; }

GeoStatus CRay::DispatchIntersectAsLine(CCurveIntersector*) const { return kGeoNotAvailable; }

GeoStatus CRay::StartPoint(C3Point& point) const {
  point = m_first;
  return kGeoOk;
}

GeoStatus CRay::EndPoint(C3Point&) const { return kGeoNotFound; }

GeoStatus CRay::ToBulges(C3Point*, double*, int32_t*) const { return kGeoNotAvailable; }

GeoStatus CRay::SplitAtNextKink(int32_t* count, CCurve** piece) {
  return CCurve::SplitAtNextKink(count, piece);
}

bool CRay::MergeCollinear(const CCurve*) { return false; }

CCurve* CRay::ProjectToPlane(const CPlane* plane, const C3Point* direction, int32_t flag) const {
  C3Point o, d;
  if (!ProjectOriginAndDirection(plane, direction, flag, &o, &d)) return nullptr;
  CRay* ray = new (std::nothrow) CRay(o, d);
  if (ray != nullptr) ray->SetAttributeA(static_cast<uint8_t>(flag));
  return ray;
}

GeoStatus CRay::DivideByParam(int32_t, CPointArray*, CRealArray*) const { return kGeoNotAvailable; }

GeoStatus CRay::DivideByLength(int32_t, CPointArray*, CRealArray*) const {
  return kGeoNotAvailable;
}

GeoStatus CRay::GetEndPoints(C3Point& start, C3Point&) const {
  // The start is written even though the status reports that there is no end.
  start = m_first;
  return kGeoNotFound;
}

GeoStatus CRay::SetThroughPoint(const C3Point& point) {
  // The point lands at t = 1: origin (1, 0, 0) and point (4, 0, 0) store the direction (3, 0, 0).
  m_second = point - m_first;
  DiscardCachedExtents();
  return kGeoOk;
}

GeoStatus CRay::EvalRayTangent(double t, C3Point& point, C3Point& derivative,
                               int32_t* third) const {
  const GeoStatus st = EvalPoint(t, point);
  if (st != kGeoOk) return st;
  derivative = m_second;
  if (third != nullptr) *third = 0;
  return kGeoOk;
}
