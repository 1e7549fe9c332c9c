#pragma once
// A strictly monotone, once continuously differentiable interpolant through abscissae, values
// and slopes (the parameter of a curve as a function of its arc length). It is held as a
// non-rational degree-1 spline whose control points are (value x weight, weight, 0): the
// function is the spline's x over its y. Between two abscissae it is made of two linear-over-
// linear pieces that meet with equal slope at the midpoint.
#include "geometry/curves/RealFunction.h"

class CNURBS;
class CRealArray;

class CRationalFunction : public CRealFunction {
 public:
  // No spline.
  CRationalFunction() = default;
  // Through (x[i], y[i]) with slope slopes[i]. *status 2100 for fewer than two abscissae, too
  // few values or slopes, abscissae not strictly increasing, values not strictly monotone in the
  // direction of the first slope or a slope of the other sign (or within 1e-9 of 0); 2 when
  // memory fails. On failure the object has no spline.
  CRationalFunction(const CRealArray& x, const CRealArray& y, const CRealArray& slopes,
                    GeoStatus* status);
  ~CRationalFunction() override;
  CRationalFunction(const CRationalFunction&) = delete;
  CRationalFunction& operator=(const CRationalFunction&) = delete;

  // A copy with a clone of the spline; null when that fails.
  CRealFunction* Clone() const override;
  // Not clamped to the domain; 2104 where the denominator vanishes.
  GeoStatus EvaluateWithDerivative(double t, double* value, double* derivative) override;
  // Clamped to the domain; 1 where the denominator vanishes.
  GeoStatus Evaluate(double t, double* value) override;

  const CNURBS* Spline() const { return m_spline; }

 private:
  CNURBS* m_spline = nullptr;
};
