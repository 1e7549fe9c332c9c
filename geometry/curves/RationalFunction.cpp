/*
 * Builds a monotone function from samples and slopes as a degree-1 spline, then evaluates it by
 * dividing the spline's x by its y. The constructor checks the samples, chooses weights and
 * midpoint control points so that the slopes are met, and hands knots and points to the spline.
 * Without a spline both evaluators answer kGeoNotAvailable.
 */
#include "geometry/curves/RationalFunction.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "geometry/curves/NURBS.h"

CRationalFunction::CRationalFunction(const CRealArray& X, const CRealArray& Y, const CRealArray& D,
                                     GeoStatus* status) {
  GeoStatus st = kGeoOk;
  const int32_t n = X.Count();
  CKnots* knots = nullptr;
  CControlPoints* points = nullptr;
  if (n < 2 || Y.Count() < n || D.Count() < n) st = kGeoOutOfDomain;
  if (st == kGeoOk) {
    knots = new (std::nothrow) CKnots(1, 2 * n - 1, &st);
    if (knots == nullptr) st = kGeoNoMemory;
  }
  if (st == kGeoOk) {
    points = new (std::nothrow) CControlPoints(2 * n - 1, &st);
    if (points == nullptr) st = kGeoNoMemory;
  }
  if (st == kGeoOk && std::fabs(D[0]) <= kGeoZeroLength) st = kGeoOutOfDomain;
  if (st == kGeoOk) {
    // Multiplying by s lets one set of tests serve rising and falling data alike.
    const double s = D[0] > 0.0 ? 1.0 : -1.0;
    (*knots)[0] = X[0];
    (*knots)[1] = X[0];
    points->SetPoint(0, C3Point(Y[0], 1.0, 0.0));
    double w = 1.0;
    for (int32_t i = 1; i < n && st == kGeoOk; ++i) {
      if (s * D[i] < kGeoZeroLength || s * (Y[i] - Y[i - 1]) < kGeoZeroLength ||
          X[i] - X[i - 1] < kGeoZeroLength) {
        st = kGeoOutOfDomain;
        break;
      }
      // Both slopes have the same sign after the test above, so the root is real. Slopes 1 and 4
      // with w = 1 give w2 = 0.5; over X 0..1 and Y 0..2 the midpoint then gets m = 0.75 and value
      // 2/3, and the starting slope is 0.75 x (2/3) / 0.5 = 1.
      const double w2 = w * std::sqrt(D[i - 1] / D[i]);
      points->SetPoint(2 * i, C3Point(Y[i] * w2, w2, 0.0));
      const double m = (D[i - 1] * w + D[i] * w2) * (X[i] - X[i - 1]) / (2.0 * (Y[i] - Y[i - 1]));
      const double mid = (Y[i] * w2 + Y[i - 1] * w) / (w + w2);
      points->SetPoint(2 * i - 1, C3Point(mid * m, m, 0.0));
      const double half = (X[i - 1] + X[i]) / 2.0;
      // In degree 1, control point j is reached at knot j + 1, so point 2i - 1 lies at the
      // midpoint and point 2i at X[i].
      if (2 * i < 2 * n - 1) (*knots)[2 * i] = half;
      if (2 * i + 1 < 2 * n - 1) {
        (*knots)[2 * i + 1] = X[i];
      }
      if (2 * i + 1 == 2 * n - 1) knots->SetKnot(2 * n - 1, X[i]);
      w = w2;
    }
  }
  if (st == kGeoOk) {
    // n = 2 leaves the array's last stored knot at the midpoint; the end knot closes it.
    m_spline = new (std::nothrow) CNURBS(knots, points, &st);
    knots = nullptr;
    points = nullptr;
    if (m_spline == nullptr) {
      st = kGeoNoMemory;
    } else if (st != kGeoOk) {
      delete m_spline;
      m_spline = nullptr;
    } else {
      SetDomain(m_spline->StartParam(), m_spline->EndParam());
    }
  }
  // Non-null only when a step before the spline failed; deleting null does nothing.
  delete knots;
  delete points;
  if (status != nullptr) *status = st;
}

CRationalFunction::~CRationalFunction() { delete m_spline; }

CRealFunction* CRationalFunction::Clone() const {
  CRationalFunction* copy = new (std::nothrow) CRationalFunction();
  if (copy == nullptr) return nullptr;
  copy->SetDomain(m_start, m_end);
  copy->SetTolerances(m_valueTol, m_stepTol);
  copy->SetMaxIterations(m_maxIterations);
  if (m_spline != nullptr) {
    // The copy needs a spline of its own because the destructor deletes it; a shared one would be
    // freed twice.
    copy->m_spline = static_cast<CNURBS*>(m_spline->Clone());
    if (copy->m_spline == nullptr) {
      delete copy;
      return nullptr;
    }
  }
  return copy;
}

GeoStatus CRationalFunction::EvaluateWithDerivative(double t, double* value, double* derivative) {
  if (m_spline == nullptr) return kGeoNotAvailable;
  C3Point p, d;
  const GeoStatus st = m_spline->EvalTangent(t, p, d);
  if (st != kGeoOk) return st;
  if (std::fabs(p.y) <= kGeoZeroLength) return kGeoZeroValue;
  // With f known, the derivative follows from the quotient rule as (x' - f y') / y.
  const double f = p.x / p.y;
  *value = f;
  *derivative = (d.x - f * d.y) / p.y;
  return kGeoOk;
}

GeoStatus CRationalFunction::Evaluate(double t, double* value) {
  if (m_spline == nullptr) return kGeoNotAvailable;
  t = std::min(std::max(t, m_start), m_end);
  C3Point p;
  const GeoStatus st = m_spline->EvalPoint(t, p);
  if (st != kGeoOk) return st;
  if (std::fabs(p.y) <= kGeoZeroLength) return 1;
  *value = p.x / p.y;
  return kGeoOk;
}
