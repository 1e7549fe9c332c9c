#pragma once
// A vertex of a polyface mesh.
#include "dwgbridge/sdk/OdDbVertex.h"

#define ODDB_MESHVERTEX_FIELDS(F, B, S, H)                                 \
  S("AcDbVertex")                                                          \
  S("AcDbPolyFaceMeshVertex")                                              \
  F(10, Point3d, OdGePoint3d, position, setPosition, OdGePoint3d(), false) \
  F(70, Int16, int16_t, vertexFlags, setVertexFlags, 192, false)
class OdDbPolyFaceMeshVertex : public OdDbVertex {
  ODRX_DECLARE_MEMBERS(OdDbPolyFaceMeshVertex)
  ODDB_DECLARE_FIELDS(ODDB_MESHVERTEX_FIELDS)
};

using OdDbPolyFaceMeshVertexPtr = OdSmartPtr<OdDbPolyFaceMeshVertex>;
