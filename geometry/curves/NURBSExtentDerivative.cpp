/*
 * Turns the search for a curve's extremum along a direction into a root search, with value and
 * slope both taken from one second-order evaluation of the curve. The curve is borrowed and must
 * outlive this object and its clones.
 */
#include "geometry/curves/NURBSExtentDerivative.h"

#include <new>

#include "geometry/curves/NURBS.h"
#include "geometry/curves/Vector.h"

CNURBSExtentDerivative::CNURBSExtentDerivative(const CNURBS* curve, const C3Point& direction)
    : m_curve(curve), m_direction(direction) {
  const double period = curve->Period();
  // A curve on [0, 2] with period 2 is searched over [-6, 8]; a period of 0 leaves just the
  // curve's own domain.
  SetDomain(curve->StartParam() - 3.0 * period, curve->EndParam() + 3.0 * period);
  SetTolerances(1e-9, 1e-12);
}

CRealFunction* CNURBSExtentDerivative::Clone() const {
  CNURBSExtentDerivative* copy = new (std::nothrow) CNURBSExtentDerivative(m_curve, m_direction);
  // The constructor sets default limits, so the current ones are copied over them. A failed
  // allocation gives null.
  if (copy != nullptr) {
    copy->SetDomain(m_start, m_end);
    copy->SetTolerances(m_valueTol, m_stepTol);
    copy->SetMaxIterations(m_maxIterations);
  }
  return copy;
}

double CNURBSExtentDerivative::Period() const { return m_curve->Period(); }

GeoStatus CNURBSExtentDerivative::EvaluateWithDerivative(double t, double* value,
                                                         double* derivative) {
  C3Point d[3];
  const GeoStatus st = m_curve->EvalDerivs(t, 2, d);
  if (st != kGeoOk) return st;
  *value = CVector::Dot(d[1], m_direction);
  *derivative = CVector::Dot(d[2], m_direction);
  return kGeoOk;
}

// Refuses the value-only form, so a solver has to use EvaluateWithDerivative.
GeoStatus CNURBSExtentDerivative::Evaluate(double, double*) { return kGeoNotAvailable; }
