/*
 * Declares a curve entity whose whole state is two fields, groups 10 and 11, listed once in a
 * macro; a fresh ray points along the x axis.
 */
#pragma once
// The kit's ray: base point and unit direction.
#include "dwgbridge/sdk/OdDbCurve.h"

#define ODDB_RAY_FIELDS(F, B, S, H)                                          \
  S("AcDbRay")                                                               \
  F(10, Point3d, OdGePoint3d, basePoint, setBasePoint, OdGePoint3d(), false) \
  F(11, Vector3d, OdGeVector3d, unitDir, setUnitDir, OdGeVector3d(1, 0, 0), false)
class OdDbRay : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbRay)
  ODDB_DECLARE_FIELDS(ODDB_RAY_FIELDS)
};

using OdDbRayPtr = OdSmartPtr<OdDbRay>;
