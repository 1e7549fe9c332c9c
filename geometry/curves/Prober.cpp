/*
 * Samples a curve span by span at equal parameter steps, evaluating only the first p + 1 points of
 * a span directly and producing later ones by additions. It works on homogeneous points because
 * coordinates and weight are polynomials of degree p within a span, which their quotient need not
 * be. A non-zero status from an evaluation or a probe ends the walk at once.
 */
#include "geometry/curves/Prober.h"

#include "geometry/curves/NURBS.h"

GeoStatus CProber::Run() {
  const CKnots* knots = m_curve->Knots();
  const int32_t n = m_curve->ControlPointCount();
  if (knots == nullptr || n == 0) return kGeoBadDefinition;
  const int32_t p = knots->Degree();
  const bool periodic = m_curve->Period() != 0.0;
  const int32_t lastSpan = periodic ? n + 1 : n;
  C3Point table[CKnots::kMaxDegree + 1];
  double weights[CKnots::kMaxDegree + 1];
  for (int32_t i = 1; i <= lastSpan; ++i) {
    const double t0 = knots->GetKnot(i - 1);
    const double t1 = knots->GetKnot(i);
    if (!(t1 > t0)) continue;
    const double h = (t1 - t0) / (3.0 * p);
    for (int32_t k = 0; k <= p; ++k) {
      const double t = t0 + k * h;
      GeoStatus st = m_curve->EvalHomogeneous(t, table[k], &weights[k]);
      if (st != kGeoOk) return st;
      st = Probe(table[k], weights[k], t, 0);
      if (st != kGeoOk) return st;
    }
    const int32_t last = 3 * p - 2;
    if (last <= p) continue;
    // Differences at the first point, then advanced to the last evaluated point.
    for (int32_t j = 1; j <= p; ++j) {
      // k runs downwards so that table[k - 1] still holds the previous order: samples 0, 1, 4
      // become 0, 1, 2. Advancing runs upwards for the same reason, giving 1, 3, 2, then 4, 5, 2,
      // and 9 as the next sample.
      for (int32_t k = p; k >= j; --k) {
        table[k] -= table[k - 1];
        weights[k] -= weights[k - 1];
      }
    }
    for (int32_t step = 0; step < p; ++step) {
      for (int32_t j = 0; j < p; ++j) {
        table[j] += table[j + 1];
        weights[j] += weights[j + 1];
      }
    }
    for (int32_t k = p + 1; k <= last; ++k) {
      for (int32_t j = 0; j < p; ++j) {
        table[j] += table[j + 1];
        weights[j] += weights[j + 1];
      }
      const GeoStatus st = Probe(table[0], weights[0], t0 + k * h, 0);
      if (st != kGeoOk) return st;
    }
  }
  const double tEnd = knots->GetKnot(lastSpan);
  C3Point end;
  double w = 1.0;
  GeoStatus st = m_curve->EvalHomogeneous(tEnd, end, &w);
  if (st != kGeoOk) return st;
  return Probe(end, w, tEnd, 0);
}
