/*
 * Evaluates a curve through a parameter function: t goes through the map to s, and the underlying
 * curve is evaluated at s. The domain is the map's, while the shape, and so planarity, is the
 * underlying curve's. Without a map the domain collapses to [0, 0] and evaluation answers
 * kGeoNotAvailable.
 */
#include "geometry/curves/MappedCurve.h"

#include <new>

#include "geometry/curves/RationalFunction.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/RealFunction.h"

CMappedCurve::CMappedCurve(const CCurve* curve, CRealFunction* map) : m_curve(curve), m_map(map) {}

GeoStatus CMappedCurve::FromArcLengthTable(const CCurve* curve, const CRealArray& lengths,
                                           const CRealArray& params, const CRealArray& slopes,
                                           CMappedCurve** out) {
  GeoStatus st = kGeoOk;
  // The map belongs to this function until the mapped curve takes it, so both failure paths below
  // delete it; *out is written only on success.
  CRationalFunction* map = new (std::nothrow) CRationalFunction(lengths, params, slopes, &st);
  if (map == nullptr) return kGeoNoMemory;
  if (st != kGeoOk) {
    delete map;
    return st;
  }
  CMappedCurve* mapped = new (std::nothrow) CMappedCurve(curve, map);
  if (mapped == nullptr) {
    delete map;
    return kGeoNoMemory;
  }
  *out = mapped;
  return kGeoOk;
}

CMappedCurve::CMappedCurve(const CMappedCurve& other)
    : CCurve(other),
      m_curve(other.m_curve),
      m_map(other.m_map != nullptr ? other.m_map->Clone() : nullptr) {}

CMappedCurve::~CMappedCurve() { delete m_map; }

CCurve* CMappedCurve::Clone() const {
  CMappedCurve* copy = new (std::nothrow) CMappedCurve(*this);
  // The copy constructor cannot report a failed map clone, so it shows here as a null map where
  // the source has one; the half-made copy is dropped and the caller gets null.
  if (copy != nullptr && m_map != nullptr && copy->m_map == nullptr) {
    delete copy;
    copy = nullptr;
  }
  return copy;
}

double CMappedCurve::StartParam() const { return m_map != nullptr ? m_map->DomainStart() : 0.0; }

double CMappedCurve::EndParam() const { return m_map != nullptr ? m_map->DomainEnd() : 0.0; }

bool CMappedCurve::IsPlanar() const { return m_curve->IsPlanar(); }

GeoStatus CMappedCurve::EvalPoint(double t, C3Point& point) const {
  if (m_map == nullptr) return kGeoNotAvailable;
  double s = 0.0;
  const GeoStatus st = m_map->Evaluate(t, &s);
  if (st != kGeoOk) return st;
  return m_curve->EvalPoint(s, point);
}

GeoStatus CMappedCurve::EvalTangent(double t, C3Point& point, C3Point& derivative) const {
  if (m_map == nullptr) return kGeoNotAvailable;
  double s = 0.0, ds = 0.0;
  const GeoStatus st = m_map->EvaluateWithDerivative(t, &s, &ds);
  if (st != kGeoOk) return st;
  const GeoStatus cs = m_curve->EvalTangent(s, point, derivative);
  // ds/dt scales the tangent: a tangent of (4, 0, 0) at s with ds = 0.25 becomes (1, 0, 0).
  derivative *= ds;
  return cs;
}
