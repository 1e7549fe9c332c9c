#include "geometry/curves/TransformedCurve.h"

#include <new>

#include "geometry/curves/Transform.h"

CTransformedCurve::CTransformedCurve(const CCurve* curve, const CTransform* transform,
                                     GeoStatus* status) {
  if (curve != nullptr) {
    m_curve = curve;
    m_transform = transform;
  }
  if (status != nullptr) *status = curve != nullptr ? kGeoOk : kGeoOutOfDomain;
}

CTransformedCurve::CTransformedCurve(const CTransformedCurve& other)
    : CCurve(other), m_curve(other.m_curve), m_transform(other.m_transform) {}

CTransformedCurve::~CTransformedCurve() = default;

CCurve* CTransformedCurve::Clone() const { return new (std::nothrow) CTransformedCurve(*this); }

double CTransformedCurve::StartParam() const { return m_curve ? m_curve->StartParam() : 0.0; }

double CTransformedCurve::EndParam() const { return m_curve ? m_curve->EndParam() : 0.0; }

double CTransformedCurve::Period() const { return m_curve ? m_curve->Period() : 0.0; }

GeoStatus CTransformedCurve::EvalPoint(double t, C3Point& point) const {
  if (m_curve == nullptr) return kGeoOutOfDomain;
  C3Point p;
  const GeoStatus st = m_curve->EvalPoint(t, p);
  if (m_transform != nullptr)
    m_transform->MapPoint(p, point);
  else
    point = p;
  return st;
}

bool CTransformedCurve::IsPlanar() const { return m_curve ? m_curve->IsPlanar() : false; }
