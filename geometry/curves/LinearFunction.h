#pragma once
// A real function that maps its domain [t0, t1] linearly onto [y0, y1] (arc-length maps of
// lines and circular arcs). The parameter is not clamped to the domain.
#include "geometry/curves/RealFunction.h"

class CLinearFunction : public CRealFunction {
 public:
  CLinearFunction(double t0, double t1, double y0, double y1);
  ~CLinearFunction() override = default;

  CRealFunction* Clone() const override;
  // -1 (value y0, derivative 0) for an empty domain.
  GeoStatus EvaluateWithDerivative(double t, double* value, double* derivative) override;
  GeoStatus Evaluate(double t, double* value) override;

 private:
  double m_startValue;
  double m_endValue;
};
