#pragma once
// The elliptical arc of the plane, held as one curve-library arc: the point at t is
// C + U cos t + V sin t for t from t0 to t1, U and V being the major and minor vectors (their
// lengths are the radii). Every query of an arc without its object answers the origin, 0 or the
// zero vector.
#include "geometry/server/curves/QyGeCurve2d.h"
#include "geometry/api/QyGeMatrix2d.h"

class CEllipArc;

class QyGeEllipArc2d : public QyGeCurve2d {
 public:
  // No centre, axes or radii; parameters 0 to 2 pi.
  QyGeEllipArc2d();
  // U and V are the axes made unit vectors (an axis of no length becomes (0, 0)) times the
  // radii; the angles are taken as given.
  QyGeEllipArc2d(const QyGePoint2d& centre, const QyGeVector2d& majorAxis,
                 const QyGeVector2d& minorAxis, double majorRadius, double minorRadius,
                 double startAngle, double endAngle);
  // U, V and the parameters as given.
  QyGeEllipArc2d(const QyGePoint2d& centre, const QyGeVector2d& majorVec,
                 const QyGeVector2d& minorVec, double t0, double t1);
  QyGeEllipArc2d(const QyGeEllipArc2d& other);
  QyGeEllipArc2d& operator=(const QyGeEllipArc2d& other);
  ~QyGeEllipArc2d() override;

  QyGeBoundBlock2d orthoBoundBlock() const override;
  // Both arrays are replaced by the samples of the whole arc and their parameters; the range
  // form samples the whole arc too.
  void getSamplePoints(double tol, QyArray<QyGePoint2d>& points,
                       QyArray<double>& params) const override;
  void getSamplePoints(double from, double to, double tol, QyArray<QyGePoint2d>& points,
                       QyArray<double>& params) const override;
  // t0 and t1.
  virtual double startAng() const;
  virtual double endAng() const;

  QyGePoint2d center() const;
  double majorRadius() const;
  double minorRadius() const;
  // U and V themselves (not unit vectors).
  QyGeVector2d majorAxis() const;
  QyGeVector2d minorAxis() const;
  QyGePoint2d startPoint() const;
  QyGePoint2d endPoint() const;
  QyGeEllipArc2d& transformBy(const QyGeMatrix2d& m);

 protected:
  CCurve* getData() const override;

 private:
  CEllipArc* m_arc;
};
