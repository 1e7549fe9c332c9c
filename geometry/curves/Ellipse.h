#pragma once
// A full ellipse: an elliptical arc over the whole turn that the pair intersectors treat as
// closed. Trimming it makes a new elliptical arc.
#include "geometry/curves/EllipArc.h"

class CEllipse : public CEllipArc {
 public:
  // A copy of a full arc.
  explicit CEllipse(const CEllipArc& arc);
  // The circle of the radius about the centre, in the XY plane (EllipArcExtra.cpp).
  CEllipse(const C3Point& centre, double radius);
  CEllipse(const CEllipse& other);
  ~CEllipse() override;

  CCurve* Clone() const override;
  // A new CEllipArc over [t0, t1] replaces the ellipse, which deletes itself; on failure the
  // ellipse stays and *out is null.
  GeoStatus TrimInPlace(double t0, double t1, CCurve** out) override;
  GeoStatus DispatchIntersectAsLine(CCurveIntersector* intersector) const override;
};
