#pragma once
// The short-lived adapter through which the generic queries of a 2d curve reach its
// curve-library object. It holds the curve's pointer (possibly null) and never deletes it.
// Every query of a curve without an object answers failure.
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeInterval.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGeVector2d.h"

class CCurve;

class MyGeCurve2d {
 public:
  explicit MyGeCurve2d(CCurve* curve) : m_curve(curve) {}
  MyGeCurve2d(const MyGeCurve2d&) = delete;
  MyGeCurve2d& operator=(const MyGeCurve2d&) = delete;
  virtual ~MyGeCurve2d();

  // [start, end] of the curve; [0, 1] without one.
  void GetInterval(QyGeInterval& interval) const;
  // The point at the parameter.
  bool EvalPoint(double param, QyGePoint2d& point) const;
  // The first derivative at the parameter.
  bool GetFirstDeriv(double param, QyGeVector2d& derivative) const;
  // The parameter of the point's projection onto the curve (tolerance 1e-9, nothing
  // excluded).
  bool ParamOf(const QyGePoint2d& point, double& param) const;
  // The length along the curve from its start to the projection of the point.
  bool DistanceTo(const QyGePoint2d& point, double& length) const;
  // The nearest point of the curve, its end points included.
  bool ClosestPointTo(const QyGePoint2d& point, QyGePoint2d& closest) const;
  // The parameter at that length from the start.
  bool ParamOfDis(double length, double& param) const;
  // The length from the start parameter to the parameter.
  bool DistanceOfParam(double param, double& length) const;
  // Transforms the curve in place by the 2d matrix (z untouched).
  void TransformBy(const QyGeMatrix2d& m) const;
  // Both arrays are replaced by the samples of the whole curve, every chord within tol of
  // the curve, and their parameters; nothing changes without a curve.
  void GetSamplePoints(double tol, QyArray<QyGePoint2d>& points, QyArray<double>& params) const;

 private:
  CCurve* m_curve;
};
