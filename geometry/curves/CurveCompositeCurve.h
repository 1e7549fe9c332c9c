#pragma once
// A composite curve (kind 9, curve 2 of the pair) and any other curve: each sub-curve is
// intersected with the other curve and its parameters turned into composite parameters. Each
// list comes back sorted and without duplicates (within 1e-6); the lists are not index-aligned.
#include "geometry/curves/CurvePair.h"

class CCurveCompositeCurve : public CCurvePair {
 public:
  using CCurvePair::CCurvePair;

  // -1 when either list ends empty.
  GeoStatus Intersect(CRealArray* params1, CRealArray* params2, double tol) override;
  GeoStatus IntersectAlong(const C3Point& direction, CRealArray* params1, CRealArray* params2,
                           double tol) override;
};
