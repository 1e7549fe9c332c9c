/*
 * Forwards a spline's parameter range and end points to its library curve, dropping z.
 */
#include "geometry/kit/OdGeSplineEnt2d.h"

#include "geometry/curves/Curve.h"
#include "geometry/kit/OdError.h"

double OdGeSplineEnt2d::startParam() const { return libraryCurve().curve->StartParam(); }

double OdGeSplineEnt2d::endParam() const { return libraryCurve().curve->EndParam(); }

OdGePoint2d OdGeSplineEnt2d::startPoint() const {
  C3Point p;
  // Here a curve exists but yields no start point, hence a different code from the one for an
  // invalid definition.
  if (libraryCurve().curve->StartPoint(p) != kGeoOk) throw OdError(eNotApplicable);
  return OdGePoint2d(p.x, p.y);
}

OdGePoint2d OdGeSplineEnt2d::endPoint() const {
  C3Point p;
  if (libraryCurve().curve->EndPoint(p) != kGeoOk) throw OdError(eNotApplicable);
  return OdGePoint2d(p.x, p.y);
}
