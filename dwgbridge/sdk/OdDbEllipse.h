#pragma once
// The ellipse keeps the parameters the file holds (41, 42); its angles are the geometric
// angles from the major axis.
#include "dwgbridge/sdk/OdDbCurve.h"

#define ODDB_ELLIPSE_FIELDS(F, B, S, H)                                                \
  S("AcDbEllipse")                                                                     \
  F(10, Point3d, OdGePoint3d, center, setCenter, OdGePoint3d(), false)                 \
  F(11, Vector3d, OdGeVector3d, majorAxis, setMajorAxis, OdGeVector3d(1, 0, 0), false) \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)       \
  F(40, Double, double, radiusRatio, setRadiusRatio, 1.0, false)                       \
  F(41, Double, double, startParam, setStartParam, 0.0, false)                         \
  F(42, Double, double, endParam, setEndParam, 6.283185307179586, false)
class OdDbEllipse : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbEllipse)
  ODDB_DECLARE_FIELDS(ODDB_ELLIPSE_FIELDS)
 public:
  OdGeVector3d minorAxis() const;
  double startAngle() const;
  double endAngle() const;
  bool isClosed() const;
  // All at once: eInvalidInput for a null major axis or normal, a major axis not at right
  // angles to the normal, or a ratio outside [1e-6, 1]; the ellipse is unchanged then.
  void set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis,
           double radiusRatio, double startAngle = 0.0, double endAngle = 6.283185307179586);
  static double paramAtAngle(double angle, double ratio);
  static double angleAtParam(double param, double ratio);
};

using OdDbEllipsePtr = OdSmartPtr<OdDbEllipse>;
