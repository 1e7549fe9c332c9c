/*
 * Turns a sub-curve's own parameter into the composite's running parameter.
 */
#include "geometry/curves/CompositeCurve.h"

// With ranges 0..2 and 5..6, x = 5.5 on sub-curve 2 gives 0.5 + 2 = 2.5.
GeoStatus CCompositeCurve::CompositeParam(int32_t k, double x, double* out) const {
  if (k < 1 || k > SubCurveCount()) return kGeoNotAvailable;
  double offset = 0.0;
  for (int32_t i = 1; i < k; ++i) {
    const CCurve* sub = SubCurve(i);
    if (sub == nullptr) return kGeoNotAvailable;
    offset += sub->EndParam() - sub->StartParam();
  }
  const CCurve* sub = SubCurve(k);
  if (sub == nullptr) return kGeoNotAvailable;
  *out = x - sub->StartParam() + offset;
  return kGeoOk;
}
