#pragma once
// One segment of a bulged polyline as a curve-library curve (a line or a circular arc) read
// through the segment's own parameter u, 0 to span, from the segment's first vertex to its
// second.
#include "geometry/curves/Curve.h"

class MyGePolyline2dCurveSeg {
 public:
  // Takes over the curve; reversed: the curve runs from the segment's second vertex to its
  // first.
  MyGePolyline2dCurveSeg(CCurve* curve, bool reversed) : m_curve(curve), m_reversed(reversed) {}
  MyGePolyline2dCurveSeg(const MyGePolyline2dCurveSeg&) = delete;
  MyGePolyline2dCurveSeg& operator=(const MyGePolyline2dCurveSeg&) = delete;
  virtual ~MyGePolyline2dCurveSeg();

  virtual double StartParam() const { return 0.0; }
  virtual double Span() const;
  virtual GeoStatus EvalTangent(double u, C3Point& point, C3Point& derivative) const;
  virtual GeoStatus EvalPoint(double u, C3Point& point) const;
  // The nearest point (tolerance and excluded parameter as the curve's ClosestPoint), with u.
  virtual GeoStatus ClosestPoint(const C3Point& point, C3Point& closest, double* u,
                                 double* distance, double tol, double excludedT) const;
  virtual GeoStatus LengthAtParam(double u, double* length) const;
  virtual GeoStatus GetLength(double* length) const;
  virtual GeoStatus ParamAtLength(double s, double* u) const;

  bool IsLine() const { return m_curve->Kind() == kCurveSegment; }

 private:
  double CurveParam(double u) const;

  CCurve* m_curve;
  bool m_reversed;
};
