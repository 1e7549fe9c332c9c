#pragma once
// A line (segment, ray or unbounded line) and an elliptical arc: closed-form intersection.
#include "geometry/curves/CurvePair.h"

class CLineEllipArc : public CCurvePair {
 public:
  using CCurvePair::CCurvePair;

  // A line along the arc's normal pierces its plane once; any other line is solved as
  // A cos t + B sin t = -C in the XY plane. -1 for a degenerate equation.
  GeoStatus Intersect(CRealArray* params1, CRealArray* params2, double tol) override;
};
