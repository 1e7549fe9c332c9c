/*
 * Intersects a composite curve, curve 1 of the pair, with a second curve, one sub-curve at a time.
 * Both entry points match the caller's lists to the pair's internal order and hand over to Run,
 * where a null direction selects the plain intersection. Run converts sub-curve parameters to
 * composite ones; the second curve is passed whole, so its parameters need no conversion.
 */
#include "geometry/curves/CurveCompositeCompositeCurve.h"

#include "geometry/curves/CompositeCurve.h"
#include "geometry/curves/RealArray.h"

namespace {
GeoStatus Run(const CCompositeCurve* first, const CCurve* second, const C3Point* direction,
              CRealArray* onFirst, CRealArray* onSecond, double tol) {
  onFirst->FreeBuffer();
  onSecond->FreeBuffer();
  for (int32_t k = 1; k <= first->SubCurveCount(); ++k) {
    const CCurve* sub = first->SubCurve(k);
    if (sub == nullptr) continue;
    CRealArray onSub, found;
    const GeoStatus st = direction != nullptr
                             ? IntersectAlongDirection(sub, second, *direction, &onSub, &found, tol)
                             : IntersectCurves(sub, second, &onSub, &found, tol);
    // A sub-curve that yields nothing does not end the search; if all of them fail, the empty
    // lists give kGeoNotAvailable below.
    if (st != kGeoOk) continue;
    for (int32_t i = 0; i < onSub.Count(); ++i) {
      double t = 0.0;
      int32_t index = 0;
      if (first->CompositeParam(k, onSub[i], &t) != kGeoOk) continue;
      // A hit at the joint of two sub-curves can turn up from both; the sorted insert keeps one,
      // so the two lists need not match index by index.
      const GeoStatus s = onFirst->InsertSorted(t, kGeoParamEqual, &index);
      if (s != kGeoOk) return s;
    }
    for (int32_t i = 0; i < found.Count(); ++i) {
      const GeoStatus s = onSecond->Append(found[i]);
      if (s != kGeoOk) return s;
    }
  }
  if (onFirst->Count() == 0 || onSecond->Count() == 0) return kGeoNotAvailable;
  return kGeoOk;
}
}  // namespace

GeoStatus CCurveCompositeCompositeCurve::Intersect(CRealArray* params1, CRealArray* params2,
                                                   double tol) {
  const CCompositeCurve* first = dynamic_cast<const CCompositeCurve*>(m_curve1);
  if (first == nullptr) return kGeoNotAvailable;
  // In a swapped pair m_curve1 is the caller's curve 2, so its parameters go to params2.
  CRealArray* onFirst = m_swapped ? params2 : params1;
  CRealArray* onSecond = m_swapped ? params1 : params2;
  return Run(first, m_curve2, nullptr, onFirst, onSecond, tol);
}

GeoStatus CCurveCompositeCompositeCurve::IntersectAlong(const C3Point& direction,
                                                        CRealArray* params1, CRealArray* params2,
                                                        double tol) {
  const CCompositeCurve* first = dynamic_cast<const CCompositeCurve*>(m_curve1);
  if (first == nullptr) return kGeoNotAvailable;
  CRealArray* onFirst = m_swapped ? params2 : params1;
  CRealArray* onSecond = m_swapped ? params1 : params2;
  return Run(first, m_curve2, &direction, onFirst, onSecond, tol);
}
