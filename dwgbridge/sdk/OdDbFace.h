#pragma once
// 3D faces of the kit: three or four corners in space (the fourth equal to the third for a
// triangle) and the invisibility of each of the four edges, bit i of the flags (70) hiding the
// edge from corner i to the next.
#include "dwgbridge/sdk/OdDbObject.h"

#define ODDB_FACE_FIELDS(F, B, S, H)                                   \
  S("AcDbFace")                                                        \
  F(10, Point3d, OdGePoint3d, point0, setPoint0, OdGePoint3d(), false) \
  F(11, Point3d, OdGePoint3d, point1, setPoint1, OdGePoint3d(), false) \
  F(12, Point3d, OdGePoint3d, point2, setPoint2, OdGePoint3d(), false) \
  F(13, Point3d, OdGePoint3d, point3, setPoint3, OdGePoint3d(), false) \
  F(70, Int16, int16_t, invisibleEdges, setInvisibleEdges, 0, true)
class OdDbFace : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbFace)
  ODDB_DECLARE_FIELDS(ODDB_FACE_FIELDS)
 public:
  // Index checks: eInvalidIndex outside 0..3.
  void getVertexAt(int index, OdGePoint3d& point) const;
  void setVertexAt(int index, const OdGePoint3d& point);
  bool isEdgeVisibleAt(int index) const;
  void makeEdgeVisibleAt(int index);
  void makeEdgeInvisibleAt(int index);
};

using OdDbFacePtr = OdSmartPtr<OdDbFace>;
