#pragma once
// The base of the 2d splines of the API.
#include "geometry/api/QyGeCurve2d.h"
#include "geometry/api/QyOdNames.h"

KV_KIT2D_BEGIN

class QyGeSplineEnt2d : public QyGeCurve2d {
 public:
  QyGeSplineEnt2d(const QyGeSplineEnt2d&) = default;
  QyGeSplineEnt2d(QyGeSplineEnt2d&& other) : QyGeCurve2d(static_cast<const QyGeCurve2d&>(other)) {}
  QyGeSplineEnt2d& operator=(const QyGeSplineEnt2d&) = default;
  QyGeSplineEnt2d& operator=(QyGeSplineEnt2d&& other) {
    QyGeEntity2d::operator=(static_cast<const QyGeEntity2d&>(other));
    return *this;
  }
  ~QyGeSplineEnt2d() override = default;

  // A NURBS curve's first and last parameter; 0 for any other kind and without a curve.
  double startParam() const;
  double endParam() const;
  // A NURBS curve's start and end point; the origin for any other kind and without a curve.
  QyGePoint2d startPoint() const;
  QyGePoint2d endPoint() const;

 protected:
  QyGeSplineEnt2d() = default;
  using QyGeCurve2d::QyGeCurve2d;
};

KV_KIT2D_END
