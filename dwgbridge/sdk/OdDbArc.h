/*
 * Declares the arc entity from a field list in two sections, the circle's fields first and the two
 * angles after them.
 */
#pragma once
// The kit's arc: the circle's fields and the start and end angles.
#include "dwgbridge/sdk/OdDbCurve.h"

#define ODDB_ARC_FIELDS(F, B, S, H)                                              \
  S("AcDbCircle")                                                                \
  F(39, Double, double, thickness, setThickness, 0.0, true)                      \
  F(10, Point3d, OdGePoint3d, center, setCenter, OdGePoint3d(), false)           \
  F(40, Double, double, radius, setRadius, 1.0, false)                           \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true) \
  S("AcDbArc")                                                                   \
  F(50, Angle, double, startAngle, setStartAngle, 0.0, false)                    \
  F(51, Angle, double, endAngle, setEndAngle, 0.0, false)
// Derives from the curve and not from OdDbCircle, so an arc is no circle to a cast. The circle's
// fields are repeated in the list above and must be kept in step with OdDbCircle by hand.
class OdDbArc : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbArc)
  ODDB_DECLARE_FIELDS(ODDB_ARC_FIELDS)
};

using OdDbArcPtr = OdSmartPtr<OdDbArc>;
