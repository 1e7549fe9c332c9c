#pragma once
// The base of the 2d curves of the geometry API: evaluation, parameters, distances, closest
// points, arc length, derivative, end points, interval, sampling and the bounding box.
//
// Each query first asks for an equivalent curve of the curve library (ToCurveLibrary: circular
// and elliptical arcs, segments and polylines) and answers there; the unbounded line, the ray
// and the NURBS curve are asked through their kit object (a few NURBS queries go through the
// library's NURBS curve, NurbToCurveLibrary). The parameter of a query is that of the road it
// takes: see getInterval. The ok flag, when given, is set false on entry and true only when the
// query produced its result; failures give the fallback values named below and never raise,
// except InnerEvalPoint.
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeBoundBlock2d.h"
#include "geometry/api/QyGeEntity2d.h"
#include "geometry/api/QyGeInterval.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/api/QyGeVector2d.h"
#include "geometry/api/QyOdNames.h"

class CCurve;

KV_KIT2D_BEGIN

class MyGeCurve2d;

class QyGeCurve2d : public QyGeEntity2d {
 public:
  QyGeCurve2d(const QyGeCurve2d&) = default;
  QyGeCurve2d(QyGeCurve2d&& other) : QyGeEntity2d(static_cast<const QyGeEntity2d&>(other)) {}
  QyGeCurve2d& operator=(const QyGeCurve2d&) = default;
  QyGeCurve2d& operator=(QyGeCurve2d&& other) {
    QyGeEntity2d::operator=(static_cast<const QyGeEntity2d&>(other));
    return *this;
  }
  ~QyGeCurve2d() override = default;

  // The point at t; (0, 0) on failure.
  QyGePoint2d evalPoint(double t, bool* ok = nullptr) const;
  // The kit's point at t; the kit's error reaches the caller.
  QyGePoint2d InnerEvalPoint(double t) const;
  // The parameter of the curve's point nearest to the point; 0 on failure.
  double paramOf(const QyGePoint2d& point, const QyGeTol& tol = QyGeContext::gTol,
                 bool* ok = nullptr) const;
  // On the library road (and for NURBS curves) the length along the curve from its start to
  // the point's nearest point; on the kit road the kit's straight distance. 0 on failure.
  double distanceTo(const QyGePoint2d& point, const QyGeTol& tol = QyGeContext::gTol,
                    bool* ok = nullptr) const;
  // The nearest point of the curve, end points included; (0, 0) on failure.
  QyGePoint2d closestPointTo(const QyGePoint2d& point, const QyGeTol& tol = QyGeContext::gTol,
                             bool* ok = nullptr) const;
  // The nearest point lies strictly closer than tol.equalPoint.
  bool isOn(const QyGePoint2d& point, const QyGeTol& tol = QyGeContext::gTol) const;
  // The parameter at arc length s from the start (library road only); 0 on failure.
  double paramOfDis(double s, bool* ok = nullptr) const;
  // The arc length from the start to t; 0 on failure.
  double distanceOfParam(double t, bool* ok = nullptr) const;
  // The first derivative at t; (0, 0) on failure.
  QyGeVector2d getFirstDeriv(double t, bool* ok = nullptr) const;
  // NURBS curves only: the point at arc length s into p. False on failure (p untouched when
  // the length step fails, (0, 0) when the evaluation fails).
  bool getPointAtDist_NurbCurve2d(double s, QyGePoint2d& p) const;
  // The start (end) point into p; false for a curve without one.
  bool hasStartPoint(QyGePoint2d& p) const;
  bool hasEndPoint(QyGePoint2d& p) const;
  // The parameter range of the curve's road: the library road writes the two bounds (a
  // circular arc: the absolute angles, from the start angle in [0, 2 pi) on; a segment 0 to 1;
  // a polyline 0 to the sum of its spans), the kit road the whole interval (tolerance and the
  // two bounded flags too). Both bounds 0 on failure.
  void getInterval(QyGeInterval& interval) const;
  // The kit's interval (a polyline: its own range), both bounds 0 on failure.
  void InnerGetInterval(QyGeInterval& interval) const;
  // Appends sample points whose chords stay within approxEps of the curve, with their kit
  // parameters (a polyline: its own), over the whole interval or between two parameters.
  // Nothing is appended on failure; the arrays are not cleared.
  void InnerGetSamplePoints(double approxEps, QyArray<QyGePoint2d>& points,
                            QyArray<double>& params) const;
  void InnerGetSamplePoints(double from, double to, double approxEps, QyArray<QyGePoint2d>& points,
                            QyArray<double>& params) const;
  // The axis-aligned box, corners sorted. A ray or an unbounded line reaches 1e30 times its
  // direction on its open sides (the curve library's far points).
  QyGeBoundBlock2d orthoBoundBlock() const;

  // A new curve of the curve library equal to this curve (circular and elliptical arcs,
  // segments, polylines), owned by the caller; null for the other kinds.
  CCurve* ToCurveLibrary() const;
  // NURBS curves only: a new adapter holding the library's NURBS curve of the definition; null
  // when there is none.
  MyGeCurve2d* NurbToCurveLibrary() const;

 protected:
  QyGeCurve2d() = default;
  using QyGeEntity2d::QyGeEntity2d;
};

KV_KIT2D_END
