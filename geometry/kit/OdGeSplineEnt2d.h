#pragma once
// The base of the kit's splines.
#include "geometry/kit/OdGeCurve2d.h"

class OdGeSplineEnt2d : public OdGeCurve2d {
 public:
  virtual int degree() const = 0;
  // The first and last parameter; raise eDegenerateGeometry without a valid definition.
  double startParam() const;
  double endParam() const;
  OdGePoint2d startPoint() const;
  OdGePoint2d endPoint() const;

 protected:
  OdGeSplineEnt2d() = default;
  OdGeSplineEnt2d(const OdGeSplineEnt2d&) = default;
  OdGeSplineEnt2d& operator=(const OdGeSplineEnt2d&) = default;
};
