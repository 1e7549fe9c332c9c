/*
 * Declares the vertex entity of a 3d polyline from a field list of position and flags.
 */
#pragma once
// A vertex of a 3d polyline.
#include "dwgbridge/sdk/OdDbVertex.h"

// The flags start at 32, not at 0 as in the 2d vertex; code that sets them whole must carry that
// bit along.
#define ODDB_3DVERTEX_FIELDS(F, B, S, H)                                   \
  S("AcDbVertex")                                                          \
  S("AcDb3dPolylineVertex")                                                \
  F(10, Point3d, OdGePoint3d, position, setPosition, OdGePoint3d(), false) \
  F(70, Int16, int16_t, vertexFlags, setVertexFlags, 32, false)
class OdDb3dPolylineVertex : public OdDbVertex {
  ODRX_DECLARE_MEMBERS(OdDb3dPolylineVertex)
  ODDB_DECLARE_FIELDS(ODDB_3DVERTEX_FIELDS)
 public:
  OdDb::Vertex3dType vertexType() const;
};

using OdDb3dPolylineVertexPtr = OdSmartPtr<OdDb3dPolylineVertex>;
