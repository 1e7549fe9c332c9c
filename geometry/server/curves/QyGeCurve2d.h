#pragma once
// The base of the 2d curves of the server geometry API. A curve whose shape is more than two
// stored points holds exactly one curve-library object and answers the generic queries below
// through it; a curve without one (a line, a ray, an arc whose object was handed out) answers
// every query with failure and a fixed value.
//
// The queries with a trailing bool* accept a null pointer; when given it is set to false first
// and to true on success.
#include "geometry/api/QyArray.h"
#include "geometry/server/curves/QyGeEntity2d.h"
#include "geometry/server/values/QyGeBoundBlock2d.h"
#include "geometry/api/QyGeInterval.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/api/QyGeVector2d.h"

class CCurve;

class QyGeCurve2d : public QyGeEntity2d {
 public:
  ~QyGeCurve2d() override;

  // Both corners (0, 0) here; the curves that can bound themselves override it.
  virtual QyGeBoundBlock2d orthoBoundBlock() const;
  // Nothing here; the arcs and the NURBS curve sample themselves.
  virtual void getSamplePoints(double tol, QyArray<QyGePoint2d>& points,
                               QyArray<double>& params) const;
  virtual void getSamplePoints(double from, double to, double tol, QyArray<QyGePoint2d>& points,
                               QyArray<double>& params) const;
  // [start, end] of the held object; [0, 1] without one.
  virtual void getInterval(QyGeInterval& interval) const;

  // The point at the parameter; the origin on failure.
  QyGePoint2d evalPoint(double param, bool* ok = nullptr) const;
  // The first derivative at the parameter; the zero vector on failure.
  QyGeVector2d getFirstDeriv(double param, bool* ok = nullptr) const;
  // The parameter of the point's projection onto the curve. The tolerance is not used: the
  // projection always runs with 1e-9.
  double paramOf(const QyGePoint2d& point, const QyGeTol& tol = QyGeContext::gTol,
                 bool* ok = nullptr) const;
  // The length along the curve from its start to the projection of the point (not the
  // distance of the point from the curve).
  double distanceTo(const QyGePoint2d& point, const QyGeTol& tol = QyGeContext::gTol,
                    bool* ok = nullptr) const;
  // The nearest point of the curve, its end points included.
  QyGePoint2d closestPointTo(const QyGePoint2d& point, const QyGeTol& tol = QyGeContext::gTol,
                             bool* ok = nullptr) const;
  // The parameter at that length from the start.
  double paramOfDis(double length, bool* ok = nullptr) const;
  // The length from the start parameter to the parameter.
  double distanceOfParam(double param, bool* ok = nullptr) const;
  // The crossing of two lines or rays (type ids 18 and 26), each taken with its extensions
  // (lines both ways, rays beyond their second point); any other pair answers false and
  // leaves point alone. The tolerance is not used.
  bool intersectWith(const QyGeCurve2d& other, QyGePoint2d& point,
                     const QyGeTol& tol = QyGeContext::gTol) const;
  // Whether two straight curves (lines, rays, segments) run in the same direction within
  // tol.equalVector of angle: opposite directions are not parallel. Other curves answer false.
  bool isParallelTo(const QyGeCurve2d& other, const QyGeTol& tol = QyGeContext::gTol) const;

 protected:
  QyGeCurve2d() = default;
  explicit QyGeCurve2d(QyGe::EntityId type) : QyGeEntity2d(type) {}
  QyGeCurve2d(const QyGeCurve2d&) = default;
  QyGeCurve2d& operator=(const QyGeCurve2d&) = default;

  // The held curve-library object (null when there is none); the curve keeps it.
  virtual CCurve* getData() const = 0;

 private:
  // The two points that define a straight curve; false for other curves.
  bool getStraightPoints(QyGePoint2d& first, QyGePoint2d& second) const;
};
