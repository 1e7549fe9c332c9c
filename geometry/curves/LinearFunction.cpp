/*
 * Interpolates linearly between two end values over the domain held in the base class; Evaluate
 * goes through EvaluateWithDerivative, so both share one formula and one empty-domain rule.
 */
#include "geometry/curves/LinearFunction.h"

#include <cmath>
#include <new>

CLinearFunction::CLinearFunction(double t0, double t1, double y0, double y1)
    : m_startValue(y0), m_endValue(y1) {
  SetDomain(t0, t1);
}

CRealFunction* CLinearFunction::Clone() const {
  return new (std::nothrow) CLinearFunction(m_start, m_end, m_startValue, m_endValue);
}

GeoStatus CLinearFunction::EvaluateWithDerivative(double t, double* value, double* derivative) {
  // Domain [2, 6] onto [0, 1]: t = 3 gives 0.25, and t = 8 extrapolates to 1.5.
  const double d = m_end - m_start;
  if (std::fabs(d) <= kGeoZeroLength) {
    *value = m_startValue;
    *derivative = 0.0;
    return kGeoNotAvailable;
  }
  *value = ((t - m_start) * m_endValue + (m_end - t) * m_startValue) / d;
  *derivative = (m_endValue - m_startValue) / d;
  return kGeoOk;
}

GeoStatus CLinearFunction::Evaluate(double t, double* value) {
  double derivative = 0.0;
  return EvaluateWithDerivative(t, value, &derivative);
}
