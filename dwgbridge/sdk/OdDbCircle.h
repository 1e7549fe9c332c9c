/*
 * Declares the circle entity entirely from its field list; a new circle has radius 1 and its
 * normal along z.
 */
#pragma once
// The kit's circle: centre, radius, thickness and normal.
#include "dwgbridge/sdk/OdDbCurve.h"

// OdDbArc repeats this section, so a field changed here has to be changed there too.
#define ODDB_CIRCLE_FIELDS(F, B, S, H)                                 \
  S("AcDbCircle")                                                      \
  F(39, Double, double, thickness, setThickness, 0.0, true)            \
  F(10, Point3d, OdGePoint3d, center, setCenter, OdGePoint3d(), false) \
  F(40, Double, double, radius, setRadius, 1.0, false)                 \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)
class OdDbCircle : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbCircle)
  ODDB_DECLARE_FIELDS(ODDB_CIRCLE_FIELDS)
};

using OdDbCirclePtr = OdSmartPtr<OdDbCircle>;
