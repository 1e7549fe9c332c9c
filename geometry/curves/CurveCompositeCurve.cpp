/*
 * Intersects a composite curve, curve 2 of the pair, with another curve by running one pair
 * operation on each sub-curve. The two entry points differ only in the operation and direction
 * they pass to RunOnSubCurves: Plain with a null direction, or Along with a real one. Results
 * gather in two lists, which the entry points choose so that a swapped pair still fills the
 * caller's arguments in the caller's order.
 */
#include "geometry/curves/CurveCompositeCurve.h"

#include "geometry/curves/CompositeCurve.h"
#include "geometry/curves/RealArray.h"

namespace {
using PairOp = GeoStatus (*)(const CCurve*, const CCurve*, const C3Point*, CRealArray*, CRealArray*,
                             double);

// Takes a direction only to fit PairOp, and ignores it.
GeoStatus Plain(const CCurve* a, const CCurve* b, const C3Point*, CRealArray* pa, CRealArray* pb,
                double tol) {
  return IntersectCurves(a, b, pa, pb, tol);
}

// Dereferences direction, so it must never be paired with a null one.
GeoStatus Along(const CCurve* a, const CCurve* b, const C3Point* direction, CRealArray* pa,
                CRealArray* pb, double tol) {
  return IntersectAlongDirection(a, b, *direction, pa, pb, tol);
}

// Runs the operation on each sub-curve of the composite against the other curve and gathers
// the composite's parameters (converted) and the other's, sorted and unique.
GeoStatus RunOnSubCurves(const CCompositeCurve* composite, const CCurve* other, PairOp op,
                         const C3Point* direction, CRealArray* onComposite, CRealArray* onOther,
                         double tol) {
  onComposite->FreeBuffer();
  onOther->FreeBuffer();
  for (int32_t k = 1; k <= composite->SubCurveCount(); ++k) {
    const CCurve* sub = composite->SubCurve(k);
    if (sub == nullptr) continue;
    CRealArray onSub, found;
    if (op(sub, other, direction, &onSub, &found, tol) != kGeoOk) continue;
    // The plain operation is expected to give its parameters in pairs: with 2 on the sub-curve and
    // 1 on the other curve, this sub-curve is passed over. Along a direction, unequal counts are
    // accepted.
    if (direction == nullptr && onSub.Count() != found.Count()) continue;
    for (int32_t i = 0; i < onSub.Count(); ++i) {
      double t = 0.0;
      // A parameter that cannot be converted is dropped alone; its partner in found is still
      // inserted below.
      if (composite->CompositeParam(k, onSub[i], &t) != kGeoOk) continue;
      int32_t index = 0;
      const GeoStatus st = onComposite->InsertSorted(t, kGeoParamEqual, &index);
      // Unlike a failed intersection, a failed insert ends the whole run and leaves the lists
      // partly filled.
      if (st != kGeoOk) return st;
    }
    for (int32_t i = 0; i < found.Count(); ++i) {
      int32_t index = 0;
      const GeoStatus st = onOther->InsertSorted(found[i], kGeoParamEqual, &index);
      if (st != kGeoOk) return st;
    }
  }
  if (onComposite->Count() == 0 || onOther->Count() == 0) return kGeoNotAvailable;
  return kGeoOk;
}
}  // namespace

GeoStatus CCurveCompositeCurve::Intersect(CRealArray* params1, CRealArray* params2, double tol) {
  const CCompositeCurve* composite = dynamic_cast<const CCompositeCurve*>(m_curve2);
  if (composite == nullptr) return kGeoNotAvailable;
  // The composite is curve 2 of the pair: the caller's curve 1 when the pair was swapped.
  CRealArray* onComposite = m_swapped ? params1 : params2;
  CRealArray* onOther = m_swapped ? params2 : params1;
  return RunOnSubCurves(composite, m_curve1, Plain, nullptr, onComposite, onOther, tol);
}

GeoStatus CCurveCompositeCurve::IntersectAlong(const C3Point& direction, CRealArray* params1,
                                               CRealArray* params2, double tol) {
  const CCompositeCurve* composite = dynamic_cast<const CCompositeCurve*>(m_curve2);
  if (composite == nullptr) return kGeoNotAvailable;
  // Same choice of lists as in Intersect; both entry points must keep it in step.
  CRealArray* onComposite = m_swapped ? params1 : params2;
  CRealArray* onOther = m_swapped ? params2 : params1;
  return RunOnSubCurves(composite, m_curve1, Along, &direction, onComposite, onOther, tol);
}
