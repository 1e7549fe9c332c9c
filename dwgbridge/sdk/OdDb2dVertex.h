#pragma once
// A vertex of a 2d polyline: position, widths, bulge, flags and tangent.
#include "dwgbridge/sdk/OdDbVertex.h"

#define ODDB_2DVERTEX_FIELDS(F, B, S, H)                                   \
  S("AcDbVertex")                                                          \
  S("AcDb2dVertex")                                                        \
  F(10, Point3d, OdGePoint3d, position, setPosition, OdGePoint3d(), false) \
  F(40, Double, double, startWidth, setStartWidth, 0.0, true)              \
  F(41, Double, double, endWidth, setEndWidth, 0.0, true)                  \
  F(42, Double, double, bulge, setBulge, 0.0, true)                        \
  F(70, Int16, int16_t, vertexFlags, setVertexFlags, 0, false)             \
  F(50, Angle, double, tangent, setTangent, 0.0, true)
class OdDb2dVertex : public OdDbVertex {
  ODRX_DECLARE_MEMBERS(OdDb2dVertex)
  ODDB_DECLARE_FIELDS(ODDB_2DVERTEX_FIELDS)
 public:
  // From the flags: 16 a spline control vertex, 8 a spline fit vertex, 1 a curve fit vertex.
  OdDb::Vertex2dType vertexType() const;
  void setVertexType(OdDb::Vertex2dType type);
};

using OdDb2dVertexPtr = OdSmartPtr<OdDb2dVertex>;
