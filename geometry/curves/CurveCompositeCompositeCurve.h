#pragma once
// Two composite curves (kind 9): each sub-curve of the first is intersected with the whole
// second one.
#include "geometry/curves/CurvePair.h"

class CCurveCompositeCompositeCurve : public CCurvePair {
 public:
  using CCurvePair::CCurvePair;

  // -1 when either list ends empty.
  GeoStatus Intersect(CRealArray* params1, CRealArray* params2, double tol) override;
  GeoStatus IntersectAlong(const C3Point& direction, CRealArray* params1, CRealArray* params2,
                           double tol) override;
};
