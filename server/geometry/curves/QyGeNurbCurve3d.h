#pragma once
// The spline of space: at most one curve-library NURBS curve, built from definition data or
// from fit data, and the fit data it was last given. A curve without its NURBS answers the
// origin, an empty box, no samples and 0.
#include <vector>

#include "geometry/api/QyArray.h"
#include "server/geometry/curves/QyGeCurve3d.h"
#include "server/geometry/values/QyGeBoundBlock3d.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/api/QyGeVector3d.h"

class CNURBS;

class QyGeNurbCurve3d : public QyGeCurve3d {
 public:
  // No curve, no fit data; the fit tolerance is the default equalVector.
  QyGeNurbCurve3d();
  // A deep copy of the curve and of its fit data.
  QyGeNurbCurve3d(const QyGeNurbCurve3d& other);
  QyGeNurbCurve3d& operator=(const QyGeNurbCurve3d& other);
  ~QyGeNurbCurve3d() override;

  // As QyGeNurbCurve2d, with 3d control points.
  void setDefinitionData(int degree, bool rational, bool periodic, const QyArray<double>& knots,
                         const QyArray<QyGePoint3d>& controlPoints, const QyArray<double>& weights,
                         double tol, double span);
  void getDefinitionData(int& degree, bool& rational, bool& periodic, QyArray<double>& knots,
                         QyArray<QyGePoint3d>& controlPoints, QyArray<double>& weights, double& tol,
                         double& span) const;
  void set(int degree, const QyArray<double>& knots, const QyArray<QyGePoint3d>& controlPoints,
           const QyArray<double>& weights, bool periodic);
  QyGeNurbCurve3d& setFitData(const QyArray<QyGePoint3d>& fitPoints,
                              const QyGeVector3d& startTangent, const QyGeVector3d& endTangent,
                              const QyGeTol& tol, bool tangentsFlag, bool rebuild);
  bool getFitData(QyArray<QyGePoint3d>& fitPoints, QyGeTol& tol, bool& tangentsDefined,
                  QyGeVector3d& startTangent, QyGeVector3d& endTangent) const;

  double getKnot(int i) const;
  QyGePoint3d startPoint() const;
  QyGePoint3d endPoint() const;
  // The samples of the whole curve (start included) and their parameters, appended to the
  // arrays.
  virtual void getSamplePoints(double tol, QyArray<QyGePoint3d>& points,
                               QyArray<double>& params) const;
  // The same over the parameter range from `from` to `to`.
  virtual void getSamplePoints(double from, double to, double tol, QyArray<QyGePoint3d>& points,
                               QyArray<double>& params) const;
  virtual QyGeBoundBlock3d orthoBoundBlock() const;
  QyGeNurbCurve3d& transformBy(const QyGeMatrix3d& m);
  // The nearest point of the curve in space, its end points included. The tolerance is not
  // used.
  QyGePoint3d closestPointTo(const QyGePoint3d& point, const QyGeTol& tol = QyGeContext::gTol,
                             bool* ok = nullptr) const;

 private:
  void Replace(CNURBS* curve);

  CNURBS* m_curve = nullptr;
  QyArray<QyGePoint3d> m_fitPoints;
  QyGeVector3d m_startTangent;
  QyGeVector3d m_endTangent;
  double m_fitTol;
  bool m_tangentsFlag = false;
};
