#pragma once
// The kit's construction line: base point and unit direction.
#include "dwgbridge/sdk/OdDbCurve.h"

#define ODDB_XLINE_FIELDS(F, B, S, H)                                        \
  S("AcDbXline")                                                             \
  F(10, Point3d, OdGePoint3d, basePoint, setBasePoint, OdGePoint3d(), false) \
  F(11, Vector3d, OdGeVector3d, unitDir, setUnitDir, OdGeVector3d(1, 0, 0), false)
class OdDbXline : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbXline)
  ODDB_DECLARE_FIELDS(ODDB_XLINE_FIELDS)
};

using OdDbXlinePtr = OdSmartPtr<OdDbXline>;
