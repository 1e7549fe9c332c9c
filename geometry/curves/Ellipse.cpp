/*
 * Copies, trims and dispatches a full ellipse through its arc base; a trim hands over to a newly
 * allocated arc, so after success only *out may be used.
 */
#include "geometry/curves/Ellipse.h"

#include <new>

CEllipse::CEllipse(const CEllipArc& arc) : CEllipArc(arc) {}

CEllipse::CEllipse(const CEllipse& other) : CEllipArc(other) {}

CEllipse::~CEllipse() = default;

CCurve* CEllipse::Clone() const { return new (std::nothrow) CEllipse(*this); }

GeoStatus CEllipse::TrimInPlace(double t0, double t1, CCurve** out) {
  *out = nullptr;
  CEllipArc* arc = new (std::nothrow) CEllipArc(static_cast<const CEllipArc&>(*this));
  if (arc == nullptr) return kGeoNoMemory;
  const GeoStatus st = arc->SetDomain(t0, t1);
  if (st != kGeoOk) {
    delete arc;
    return st;
  }
  *out = arc;
  // Runs last, so every failure return leaves the ellipse alive; the ellipse must come from new.
  delete this;
  return kGeoOk;
}

GeoStatus CEllipse::DispatchIntersectAsLine(CCurveIntersector* intersector) const {
  return intersector->WithEllipse(this);
}
