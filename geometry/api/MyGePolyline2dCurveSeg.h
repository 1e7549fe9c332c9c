#pragma once
// One segment of a polyline's curve-library form: a line or a circular arc of the curve
// library, read in the polyline's direction. The local parameter u runs from 0 to the span (1
// for a line, the sweep for an arc); when the library curve runs the other way (reversed),
// u maps onto it backwards.
#include "geometry/curves/GeoDefs.h"
#include "geometry/curves/GeoPoint.h"

class CCurve;

class MyGePolyline2dCurveSeg {
 public:
  // Takes the curve.
  MyGePolyline2dCurveSeg(CCurve* curve, bool reversed) : m_curve(curve), m_reversed(reversed) {}
  MyGePolyline2dCurveSeg(const MyGePolyline2dCurveSeg&) = delete;
  MyGePolyline2dCurveSeg& operator=(const MyGePolyline2dCurveSeg&) = delete;
  virtual ~MyGePolyline2dCurveSeg();

  virtual double StartParam() const { return 0.0; }
  virtual double Span() const;
  // The curve's point and derivative at t(u); the derivative turned round when reversed.
  virtual GeoStatus EvalTangent(double u, C3Point& point, C3Point& derivative) const;
  virtual GeoStatus EvalPoint(double u, C3Point& point) const;
  // The curve's nearest point, its parameter turned back into u.
  virtual GeoStatus ClosestPoint(const C3Point& point, C3Point& closest, double* u,
                                 double* distance, double tol, double excludedU) const;
  // The length from the segment's start (the polyline's direction) to u.
  virtual GeoStatus LengthAtParam(double u, double* length) const;
  virtual GeoStatus GetLength(double* length) const;
  virtual GeoStatus ParamAtLength(double s, double* u) const;

  const CCurve* Curve() const { return m_curve; }
  bool Reversed() const { return m_reversed; }

 private:
  // The curve's parameter of u.
  double CurveParam(double u) const;
  // u of a curve parameter.
  double LocalParam(double t) const;

  CCurve* m_curve;
  bool m_reversed;
};
