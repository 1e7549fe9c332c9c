#pragma once
// Two curves of the line family (segments, rays, unbounded lines): closed-form intersection and
// the fillet tangent points of two lines.
#include "geometry/curves/CurvePair.h"

class CLineLine : public CCurvePair {
 public:
  using CCurvePair::CCurvePair;

  // Tangent length c x radius with c the tangent of half the turn, limited to the fractions
  // a and b of the two lines (the radius then shrinks).
  GeoStatus Fillet(double a, double b, double* radius, double* t1, double* t2) override;
  // Parallel and collinear lines do not intersect; the tolerance is not used.
  GeoStatus Intersect(CRealArray* params1, CRealArray* params2, double tol) override;
};
