#pragma once
// The kit's point: position, thickness, normal and ECS rotation.
#include "dwgbridge/sdk/OdDbObject.h"

#define ODDB_POINT_FIELDS(F, B, S, H)                                            \
  S("AcDbPoint")                                                                 \
  F(10, Point3d, OdGePoint3d, position, setPosition, OdGePoint3d(), false)       \
  F(39, Double, double, thickness, setThickness, 0.0, true)                      \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true) \
  F(50, Angle, double, ecsRotation, setEcsRotation, 0.0, true)
class OdDbPoint : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbPoint)
  ODDB_DECLARE_FIELDS(ODDB_POINT_FIELDS)
};

using OdDbPointPtr = OdSmartPtr<OdDbPoint>;
