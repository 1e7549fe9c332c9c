#pragma once
// What the splines of the plane and of space share: at most one curve-library NURBS curve,
// built from definition data or from fit data, and the fit data it was last given (fit points,
// end tangents, fit tolerance, tangents flag). A curve without its NURBS answers the origin and
// 0. Derived is the spline (QyGeNurbCurve2d, QyGeNurbCurve3d), Curve its curve base, Point and
// Vector its point and vector; Derived's kCopiesCurveBase says whether a copy or an assignment
// takes the curve base's part too. The base copies that part itself: while it is being copied,
// the object is not yet a Derived.
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeTol.h"

class CNURBS;

template <class Derived, class Curve, class Point, class Vector>
class QyGeNurbCurveBase : public Curve {
 public:
  // A deep copy of the curve and of its fit data.
  QyGeNurbCurveBase(const QyGeNurbCurveBase& other);
  QyGeNurbCurveBase& operator=(const QyGeNurbCurveBase& other);
  ~QyGeNurbCurveBase() override;

  // The stored knots (one per control point) and the span length of the parameter range, as
  // getDefinitionData gives them; the control points are Cartesian, the weights (when given)
  // make the curve rational. rational, periodic and tol are not used. Bad data leave no
  // curve.
  void setDefinitionData(int degree, bool rational, bool periodic, const QyArray<double>& knots,
                         const QyArray<Point>& controlPoints, const QyArray<double>& weights,
                         double tol, double span);
  // Appends the definition to the arrays (not cleared first): stored knots, Cartesian control
  // points and, for a rational curve, the weights; periodic false, tol 0.0001. Nothing is
  // written without a curve.
  void getDefinitionData(int& degree, bool& rational, bool& periodic, QyArray<double>& knots,
                         QyArray<Point>& controlPoints, QyArray<double>& weights, double& tol,
                         double& span) const;
  // From a full knot vector: degree 1 to 9, at least two control points, and as many knots
  // as the degree needs (four more than the points always suffice). periodic is not used.
  void set(int degree, const QyArray<double>& knots, const QyArray<Point>& controlPoints,
           const QyArray<double>& weights, bool periodic);
  // With rebuild, a cubic through the points replaces the curve (the tangents used when
  // tangentsFlag is set); a fit that fails changes nothing. Then the fit data are stored.
  Derived& setFitData(const QyArray<Point>& fitPoints, const Vector& startTangent,
                      const Vector& endTangent, const QyGeTol& tol, bool tangentsFlag,
                      bool rebuild);
  // The stored fit data; true with at least two fit points.
  bool getFitData(QyArray<Point>& fitPoints, QyGeTol& tol, bool& tangentsDefined,
                  Vector& startTangent, Vector& endTangent) const;

  // Knot i of the extended knot sequence.
  double getKnot(int i) const;
  Point startPoint() const;
  Point endPoint() const;

 protected:
  // No curve, no fit data; the fit tolerance is the default equalVector.
  QyGeNurbCurveBase();

  CNURBS* m_curve = nullptr;

 private:
  void Replace(CNURBS* curve);

  QyArray<Point> m_fitPoints;
  Vector m_startTangent;
  Vector m_endTangent;
  double m_fitTol;
  bool m_tangentsFlag = false;
};
