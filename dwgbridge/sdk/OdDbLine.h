#pragma once
// The kit's line: end points, thickness and normal.
#include "dwgbridge/sdk/OdDbCurve.h"

#define ODDB_LINE_FIELDS(F, B, S, H)                                           \
  S("AcDbLine")                                                                \
  F(39, Double, double, thickness, setThickness, 0.0, true)                    \
  F(10, Point3d, OdGePoint3d, startPoint, setStartPoint, OdGePoint3d(), false) \
  F(11, Point3d, OdGePoint3d, endPoint, setEndPoint, OdGePoint3d(), false)     \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)
class OdDbLine : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbLine)
  ODDB_DECLARE_FIELDS(ODDB_LINE_FIELDS)
 public:
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
};

using OdDbLinePtr = OdSmartPtr<OdDbLine>;
