#include "geometry/api/MyGePolyline2dCurveSeg.h"

#include <cmath>

#include "geometry/curves/Curve.h"

MyGePolyline2dCurveSeg::~MyGePolyline2dCurveSeg() {
  delete m_curve;
  m_curve = nullptr;
}

double MyGePolyline2dCurveSeg::Span() const { return m_curve->EndParam() - m_curve->StartParam(); }

double MyGePolyline2dCurveSeg::CurveParam(double u) const {
  return m_curve->StartParam() + (m_reversed ? Span() - u : u);
}

double MyGePolyline2dCurveSeg::LocalParam(double t) const {
  const double u = t - m_curve->StartParam();
  return m_reversed ? Span() - u : u;
}

GeoStatus MyGePolyline2dCurveSeg::EvalTangent(double u, C3Point& point, C3Point& derivative) const {
  const GeoStatus st = m_curve->EvalTangent(CurveParam(u), point, derivative);
  if (st == kGeoOk && m_reversed) derivative = -derivative;
  return st;
}

GeoStatus MyGePolyline2dCurveSeg::EvalPoint(double u, C3Point& point) const {
  return m_curve->EvalPoint(CurveParam(u), point);
}

GeoStatus MyGePolyline2dCurveSeg::ClosestPoint(const C3Point& point, C3Point& closest, double* u,
                                               double* distance, double tol,
                                               double excludedU) const {
  const double excluded = std::fabs(excludedU) >= kGeoInfinity ? excludedU : CurveParam(excludedU);
  double t = 0.0;
  const GeoStatus st = m_curve->ClosestPoint(point, closest, &t, distance, tol, excluded);
  if (st == kGeoOk && u != nullptr) *u = LocalParam(t);
  return st;
}

GeoStatus MyGePolyline2dCurveSeg::LengthAtParam(double u, double* length) const {
  double value = 0.0;
  GeoStatus st = m_curve->LengthAtParam(CurveParam(u), &value);
  if (st != kGeoOk) return st;
  if (m_reversed) {
    double total = 0.0;
    st = m_curve->GetLength(&total);
    if (st != kGeoOk) return st;
    value = total - value;
  }
  *length = value;
  return kGeoOk;
}

GeoStatus MyGePolyline2dCurveSeg::GetLength(double* length) const {
  return m_curve->GetLength(length);
}

GeoStatus MyGePolyline2dCurveSeg::ParamAtLength(double s, double* u) const {
  if (m_reversed) {
    double total = 0.0;
    const GeoStatus st = m_curve->GetLength(&total);
    if (st != kGeoOk) return st;
    s = total - s;
  }
  double t = 0.0;
  const GeoStatus st = m_curve->ParamAtLength(s, &t);
  if (st != kGeoOk) return st;
  double local = t - m_curve->StartParam();
  if (m_reversed) local = Span() - local;
  *u = local;
  return kGeoOk;
}
