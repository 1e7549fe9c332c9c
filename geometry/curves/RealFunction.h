#pragma once
// Real functions of one variable with their Newton root finder, and the functions bound to a
// curve: the speed |P'(t)|, the curl (P x P') . n and the angle to the tangent from a point.
#include "geometry/curves/GeoObject.h"
#include "geometry/curves/GeoPoint.h"

class CCurve;

class CRealFunction : public CGeoObject {
 public:
  CRealFunction() = default;
  ~CRealFunction() override = default;

  virtual CRealFunction* Clone() const = 0;
  // 0 when the function is not periodic.
  virtual double Period() const { return 0.0; }
  virtual GeoStatus EvaluateWithDerivative(double x, double* value, double* derivative);
  virtual GeoStatus Evaluate(double x, double* value);

  // Newton iteration from the start value in *x; *x holds the last iterate. 0 when the last
  // |f| is within the value tolerance, otherwise 14; a failing evaluation answers its status.
  GeoStatus Solve(double* x);
  // Pulls an iterate back into the domain: by whole periods, or clamped to an end once; 1 when
  // the iteration is pushed out at the same end twice in a row (it is stuck there).
  int KeepInDomain(double* x, int* lowHit, int* highHit) const;

  // 6-point Gauss-Legendre rule over [a, b]; the first failing evaluation answers its status
  // (the out-value is then incomplete).
  static GeoStatus GaussIntegrate(CRealFunction* f, double a, double b, double* out);

  void SetDomain(double start, double end) {
    m_start = start;
    m_end = end;
  }
  double DomainStart() const { return m_start; }
  double DomainEnd() const { return m_end; }
  void SetTolerances(double valueTol, double stepTol) {
    m_valueTol = valueTol;
    m_stepTol = stepTol;
  }
  double ValueTolerance() const { return m_valueTol; }
  double StepTolerance() const { return m_stepTol; }
  void SetMaxIterations(int32_t n) { m_maxIterations = n; }
  int32_t MaxIterations() const { return m_maxIterations; }

 protected:
  double m_start = 0.0;
  double m_end = 0.0;
  double m_valueTol = 1e-9;
  double m_stepTol = 1e-15;
  int32_t m_maxIterations = 20;
};

// |P'(t)| of a curve (referenced, not owned) over its domain.
class CSpeed : public CRealFunction {
 public:
  explicit CSpeed(const CCurve* curve);
  CRealFunction* Clone() const override;
  GeoStatus Evaluate(double t, double* value) override;
  // 1 / speed; -1 at a stationary point (speed within 1e-9 of 0).
  GeoStatus EvaluateReciprocal(double t, double* out);

 private:
  const CCurve* m_curve;
};

// (P(t) x P'(t)) . normal of a curve (referenced) over its domain; the normal (0, 0, 1) when
// none is given.
class CCurl : public CRealFunction {
 public:
  CCurl(const CCurve* curve, const C3Point* normal);
  CRealFunction* Clone() const override;
  GeoStatus Evaluate(double t, double* value) override;

 private:
  const CCurve* m_curve;
  C3Point m_normal;
};

// f(t) = (P(t) - Q) x P'(t) in the XY plane, zero where the tangent line passes through Q;
// f'(t) = (P(t) - Q) x P''(t).
class CAngleToTangent : public CRealFunction {
 public:
  CAngleToTangent(const CCurve* curve, const C3Point& q);
  CRealFunction* Clone() const override;
  double Period() const override;
  GeoStatus EvaluateWithDerivative(double t, double* value, double* derivative) override;

 private:
  const CCurve* m_curve;
  C3Point m_q;
};
