/*
 * Supplies a Newton root search and a Gauss quadrature for functions that can evaluate themselves,
 * and three such functions built on a curve. Solve needs the derivative form and GaussIntegrate
 * the value alone, so a subclass overrides what it can offer and the base versions answer
 * kGeoNotAvailable. The curve functions hold a pointer to the curve, not a copy, so the curve must
 * outlive them and their clones.
 */
#include "geometry/curves/RealFunction.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

#include "geometry/curves/Curve.h"
#include "geometry/curves/Vector.h"

GeoStatus CRealFunction::EvaluateWithDerivative(double, double*, double*) {
  return kGeoNotAvailable;
}

GeoStatus CRealFunction::Evaluate(double, double*) { return kGeoNotAvailable; }

GeoStatus CRealFunction::Solve(double* x) {
  // With no iterations allowed, value stays DBL_MAX and the final test decides on that.
  double value = DBL_MAX;
  double derivative = 1.0;
  int lowHit = 0;
  int highHit = 0;
  if (m_maxIterations > 0) {
    for (int32_t i = 1;; ++i) {
      const GeoStatus st = EvaluateWithDerivative(*x, &value, &derivative);
      if (st != kGeoOk) return st;
      if (std::fabs(value) <= m_stepTol) break;
      // In both cases the step is not taken, so value still belongs to *x in the final test. The
      // derivative is tested first to avoid dividing by almost zero.
      if (std::fabs(derivative) <= kGeoZeroLength || std::fabs(value / derivative) <= m_stepTol)
        break;
      const double previous = *x;
      *x -= value / derivative;
      if (KeepInDomain(x, &lowHit, &highHit) == 1) {
        // Stuck at a domain end: the answer belongs to the point last evaluated there, not to
        // the step that left the domain again.
        *x = previous;
        break;
      }
      if (i + 1 > m_maxIterations) break;
    }
  }
  return std::fabs(value) <= m_valueTol ? kGeoOk : kGeoNotFound;
}

// Returns 1 when the search cannot go on. Without a period, a first overshoot is put on the domain
// end and a second in a row at the same end gives up: on [0, 1], -0.5 becomes 0 and a following
// -0.2 returns 1. An iterate back inside clears the flags.
int CRealFunction::KeepInDomain(double* x, int* lowHit, int* highHit) const {
  // An iterate that ran off to infinity or NaN cannot be brought back.
  if (!std::isfinite(*x)) return 1;
  const double p = Period();
  if (*x < m_start - kGeoZeroLength) {
    if (p > 0.0) {
      // The remainder, not repeated steps: a period far below the spacing of doubles near x
      // would leave x where it is.
      double r = std::fmod(*x - m_start, p);
      // With start 0 and period 1, -2.25 leaves -0.25 and becomes 0.75. A tiny negative r can
      // round up to p itself, hence the test on r < p.
      if (r < 0.0) r += p;
      *x = r < p ? m_start + r : m_start;
      return 0;
    }
    if (*lowHit) return 1;
    *lowHit = 1;
    *x = m_start;
  } else {
    *lowHit = 0;
  }
  if (*x > m_end + kGeoZeroLength) {
    if (p > 0.0) {
      // With end 1 and period 1, 2.25 leaves r = 0.25 and becomes 1 + (0.25 - 1) = 0.25.
      const double r = std::fmod(*x - m_end, p);
      *x = r > 0.0 ? std::min(m_end, m_end + (r - p)) : m_end;
      return 0;
    }
    if (*highHit) return 1;
    *highHit = 1;
    *x = m_end;
  } else {
    *highHit = 0;
  }
  return 0;
}

namespace {
// Nodes on [0, 1] (their mirrors 1 - u are used too) and the weight of each pair.
constexpr double kGaussNodes[3] = {0.033765242898424, 0.169395306766868, 0.380690406958402};
constexpr double kGaussWeights[3] = {0.085662246189585, 0.18038078652407, 0.233956967286345};
}  // namespace

GeoStatus CRealFunction::GaussIntegrate(CRealFunction* f, double a, double b, double* out) {
  const double w = b - a;
  double sum = 0.0;
  *out = 0.0;
  for (int k = 0; k < 3; ++k) {
    double lo = 0.0;
    double hi = 0.0;
    GeoStatus st = f->Evaluate(a + w * kGaussNodes[k], &lo);
    if (st != kGeoOk) return st;
    st = f->Evaluate(b - w * kGaussNodes[k], &hi);
    if (st != kGeoOk) return st;
    // The weights add up to 0.5 and each serves two mirrored nodes, so a constant c integrates to
    // w x c.
    sum += kGaussWeights[k] * (lo + hi);
    *out = w * sum;
  }
  return kGeoOk;
}

CSpeed::CSpeed(const CCurve* curve) : m_curve(curve) {
  SetDomain(curve->StartParam(), curve->EndParam());
}

CRealFunction* CSpeed::Clone() const { return new (std::nothrow) CSpeed(m_curve); }

GeoStatus CSpeed::Evaluate(double t, double* value) {
  C3Point p;
  C3Point d;
  const GeoStatus st = m_curve->EvalTangent(t, p, d);
  if (st != kGeoOk) return st;
  *value = CVector::Norm(d);
  return kGeoOk;
}

GeoStatus CSpeed::EvaluateReciprocal(double t, double* out) {
  double speed = 0.0;
  const GeoStatus st = Evaluate(t, &speed);
  if (st != kGeoOk) return st;
  if (std::fabs(speed) <= kGeoZeroLength) return kGeoNotAvailable;
  *out = 1.0 / speed;
  return kGeoOk;
}

CCurl::CCurl(const CCurve* curve, const C3Point* normal) : m_curve(curve) {
  SetDomain(curve->StartParam(), curve->EndParam());
  CVector::DefaultNormal(m_normal, normal);
}

CRealFunction* CCurl::Clone() const { return new (std::nothrow) CCurl(*this); }

// For a unit normal this is twice the area swept from the origin per unit of t, signed by the
// direction of travel.
GeoStatus CCurl::Evaluate(double t, double* value) {
  C3Point p;
  C3Point d;
  const GeoStatus st = m_curve->EvalTangent(t, p, d);
  if (st != kGeoOk) return st;
  *value = CVector::TripleProduct(p, d, m_normal);
  return kGeoOk;
}

CAngleToTangent::CAngleToTangent(const CCurve* curve, const C3Point& q) : m_curve(curve), m_q(q) {
  SetDomain(curve->StartParam(), curve->EndParam());
}

CRealFunction* CAngleToTangent::Clone() const {
  CAngleToTangent* copy = new (std::nothrow) CAngleToTangent(m_curve, m_q);
  // The constructor starts from the curve's whole range, so a narrowed domain has to be carried
  // over.
  if (copy) copy->SetDomain(m_start, m_end);
  return copy;
}

// A positive period makes KeepInDomain wrap an iterate round instead of stopping it at a domain
// end.
double CAngleToTangent::Period() const { return m_curve->Period(); }

GeoStatus CAngleToTangent::EvaluateWithDerivative(double t, double* value, double* derivative) {
  C3Point d[3];
  const GeoStatus st = m_curve->EvalDerivs(t, 2, d);
  if (st != kGeoOk) return st;
  // Differentiating w x C' gives C' x C' + w x C''; the first term is zero, which leaves the
  // second derivative alone.
  const C3Point w = d[0] - m_q;
  *value = CVector::CrossInPlane(w, d[1]);
  *derivative = CVector::CrossInPlane(w, d[2]);
  return kGeoOk;
}
