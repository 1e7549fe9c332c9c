/*
 * Declares an entity whose four corners are separate fields, groups 10 to 13, with getPointAt and
 * setPointAt as access by index beside the named accessors.
 */
#pragma once
// The kit's solid: four corners, thickness and normal; the trace keeps the same fields.
#include "dwgbridge/sdk/OdDbObject.h"

// DXF files a SOLID under the subclass marker AcDbTrace as well, so the marker here is no slip for
// a solid.
#define ODDB_TRACE_FIELDS(F, B, S, H)                                  \
  S("AcDbTrace")                                                       \
  F(10, Point3d, OdGePoint3d, point0, setPoint0, OdGePoint3d(), false) \
  F(11, Point3d, OdGePoint3d, point1, setPoint1, OdGePoint3d(), false) \
  F(12, Point3d, OdGePoint3d, point2, setPoint2, OdGePoint3d(), false) \
  F(13, Point3d, OdGePoint3d, point3, setPoint3, OdGePoint3d(), false) \
  F(39, Double, double, thickness, setThickness, 0.0, true)            \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)
class OdDbSolid : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbSolid)
  ODDB_DECLARE_FIELDS(ODDB_TRACE_FIELDS)
 public:
  // eInvalidIndex outside 0..3.
  void getPointAt(int index, OdGePoint3d& point) const;
  void setPointAt(int index, const OdGePoint3d& point);
};

using OdDbSolidPtr = OdSmartPtr<OdDbSolid>;
