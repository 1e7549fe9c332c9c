#pragma once
// The kit's polyface mesh: its vertices and face records are vertex objects.
#include "dwgbridge/sdk/OdDbComplexEntity.h"

#define ODDB_POLYFACEMESH_FIELDS(F, B, S, H)                                 \
  S("AcDbPolyFaceMesh")                                                      \
  H()                                                                        \
  F(10, Point3d, OdGePoint3d, basePoint, setBasePoint, OdGePoint3d(), false) \
  F(70, Int16, int16_t, polylineFlags, setPolylineFlags, 64, false)          \
  F(71, Int16, int16_t, numVertices, setNumVertices, 0, false)               \
  F(72, Int16, int16_t, numFaces, setNumFaces, 0, false)
class OdDbPolyFaceMesh : public OdDbComplexEntity {
  ODRX_DECLARE_MEMBERS(OdDbPolyFaceMesh)
  ODDB_DECLARE_FIELDS(ODDB_POLYFACEMESH_FIELDS)
};

using OdDbPolyFaceMeshPtr = OdSmartPtr<OdDbPolyFaceMesh>;
