#pragma once
// The spline of the plane: at most one curve-library NURBS curve, built from definition data
// or from fit data, and the fit data it was last given (fit points, end tangents, fit tolerance,
// tangents flag). A curve without its NURBS answers the origin, an empty box, no samples and 0.
#include <vector>

#include "server/geometry/curves/QyGeCurve2d.h"
#include "geometry/api/QyGeMatrix2d.h"

class CNURBS;

class QyGeNurbCurve2d : public QyGeCurve2d {
 public:
  // No curve, no fit data; the fit tolerance is the default equalVector.
  QyGeNurbCurve2d();
  // A deep copy of the curve and of its fit data.
  QyGeNurbCurve2d(const QyGeNurbCurve2d& other);
  QyGeNurbCurve2d& operator=(const QyGeNurbCurve2d& other);
  ~QyGeNurbCurve2d() override;

  // The stored knots (one per control point) and the span length of the parameter range, as
  // getDefinitionData gives them; the control points are Cartesian, the weights (when given)
  // make the curve rational. rational, periodic and tol are not used. Bad data leave no
  // curve.
  void setDefinitionData(int degree, bool rational, bool periodic, const QyArray<double>& knots,
                         const QyArray<QyGePoint2d>& controlPoints, const QyArray<double>& weights,
                         double tol, double span);
  // Appends the definition to the arrays (not cleared first): stored knots, Cartesian control
  // points and, for a rational curve, the weights; periodic false, tol 0.0001. Nothing is
  // written without a curve.
  void getDefinitionData(int& degree, bool& rational, bool& periodic, QyArray<double>& knots,
                         QyArray<QyGePoint2d>& controlPoints, QyArray<double>& weights, double& tol,
                         double& span) const;
  // From a full knot vector: degree 1 to 9, at least two control points, and as many knots
  // as the degree needs (four more than the points always suffice). periodic is not used.
  void set(int degree, const QyArray<double>& knots, const QyArray<QyGePoint2d>& controlPoints,
           const QyArray<double>& weights, bool periodic);
  // With rebuild, a cubic through the points replaces the curve (the tangents used when
  // tangentsFlag is set); a fit that fails changes nothing. Then the fit data are stored.
  QyGeNurbCurve2d& setFitData(const QyArray<QyGePoint2d>& fitPoints,
                              const QyGeVector2d& startTangent, const QyGeVector2d& endTangent,
                              const QyGeTol& tol, bool tangentsFlag, bool rebuild);
  // The stored fit data; true with at least two fit points.
  bool getFitData(QyArray<QyGePoint2d>& fitPoints, QyGeTol& tol, bool& tangentsDefined,
                  QyGeVector2d& startTangent, QyGeVector2d& endTangent) const;

  // Knot i of the extended knot sequence.
  double getKnot(int i) const;
  QyGePoint2d startPoint() const;
  QyGePoint2d endPoint() const;
  QyGeBoundBlock2d orthoBoundBlock() const override;
  // Both arrays are replaced by the samples of the whole curve and their parameters; the
  // range form samples the whole curve too.
  void getSamplePoints(double tol, QyArray<QyGePoint2d>& points,
                       QyArray<double>& params) const override;
  void getSamplePoints(double from, double to, double tol, QyArray<QyGePoint2d>& points,
                       QyArray<double>& params) const override;
  QyGeNurbCurve2d& transformBy(const QyGeMatrix2d& m);

 protected:
  // The held NURBS: the generic queries of QyGeCurve2d work on it.
  CCurve* getData() const override;

 private:
  void Replace(CNURBS* curve);

  CNURBS* m_curve = nullptr;
  QyArray<QyGePoint2d> m_fitPoints;
  QyGeVector2d m_startTangent;
  QyGeVector2d m_endTangent;
  double m_fitTol;
  bool m_tangentsFlag = false;
};
