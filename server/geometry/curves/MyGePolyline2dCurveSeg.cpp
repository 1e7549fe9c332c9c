/*
 * Presents a line or arc as a polyline segment whose local parameter runs from 0 to Span, in the
 * polyline's direction. The segment owns the curve. When the curve runs the other way, parameters,
 * lengths and tangents are mirrored on the way in and out, so callers need not know its direction.
 */
#include "server/geometry/curves/MyGePolyline2dCurveSeg.h"

MyGePolyline2dCurveSeg::~MyGePolyline2dCurveSeg() { delete m_curve; }

double MyGePolyline2dCurveSeg::Span() const { return m_curve->EndParam() - m_curve->StartParam(); }

double MyGePolyline2dCurveSeg::CurveParam(double u) const {
  // For a curve from 0.5 to 2.0, u = 0.25 maps to 0.75, or to 1.75 when reversed.
  return m_curve->StartParam() + (m_reversed ? Span() - u : u);
}

GeoStatus MyGePolyline2dCurveSeg::EvalTangent(double u, C3Point& point, C3Point& derivative) const {
  const GeoStatus st = m_curve->EvalTangent(CurveParam(u), point, derivative);
  if (st == kGeoOk && m_reversed) derivative = derivative * -1.0;
  return st;
}

GeoStatus MyGePolyline2dCurveSeg::EvalPoint(double u, C3Point& point) const {
  return m_curve->EvalPoint(CurveParam(u), point);
}

GeoStatus MyGePolyline2dCurveSeg::ClosestPoint(const C3Point& point, C3Point& closest, double* u,
                                               double* distance, double tol,
                                               double excludedT) const {
  double t = 0.0;
  const GeoStatus st = m_curve->ClosestPoint(point, closest, &t, distance, tol, excludedT);
  if (st != kGeoOk) return st;
  const double local = t - m_curve->StartParam();
  *u = m_reversed ? Span() - local : local;
  return kGeoOk;
}

GeoStatus MyGePolyline2dCurveSeg::LengthAtParam(double u, double* length) const {
  double l = 0.0;
  const GeoStatus st = m_curve->LengthAtParam(CurveParam(u), &l);
  if (st != kGeoOk) return st;
  if (m_reversed) {
    double whole = 0.0;
    const GeoStatus sw = m_curve->GetLength(&whole);
    if (sw != kGeoOk) return sw;
    // The curve measures from its own start, which is the segment's end here: 7 of 10 leaves 3.
    l = whole - l;
  }
  *length = l;
  return kGeoOk;
}

GeoStatus MyGePolyline2dCurveSeg::GetLength(double* length) const {
  return m_curve->GetLength(length);
}

GeoStatus MyGePolyline2dCurveSeg::ParamAtLength(double s, double* u) const {
  if (m_reversed) {
    double whole = 0.0;
    const GeoStatus sw = m_curve->GetLength(&whole);
    if (sw != kGeoOk) return sw;
    // Mirrors the length before the search; the parameter found is mirrored back below.
    s = whole - s;
  }
  double t = 0.0;
  const GeoStatus st = m_curve->ParamAtLength(s, &t);
  if (st != kGeoOk) return st;
  double local = t - m_curve->StartParam();
  if (m_reversed) local = Span() - local;
  *u = local;
  return kGeoOk;
}
