#pragma once
// The derivative of a NURBS curve along a direction, C'(t) . D: its zeros are the curve's
// extrema along D, which the extents sink refines.
#include "geometry/curves/RealFunction.h"

class CNURBS;

class CNURBSExtentDerivative : public CRealFunction {
 public:
  // Searches [start - 3 period, end + 3 period] with a step tolerance of 1e-12.
  CNURBSExtentDerivative(const CNURBS* curve, const C3Point& direction);
  ~CNURBSExtentDerivative() override = default;

  CRealFunction* Clone() const override;
  // The curve's period, so that the solver wraps by it.
  double Period() const override;
  // f(t) = C'(t) . D and f'(t) = C''(t) . D.
  GeoStatus EvaluateWithDerivative(double t, double* value, double* derivative) override;
  GeoStatus Evaluate(double t, double* value) override;

 private:
  const CNURBS* m_curve;
  C3Point m_direction;
};
