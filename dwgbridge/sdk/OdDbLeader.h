#pragma once
// Leaders of the kit: a path of vertices (straight or a spline through them), an arrowhead at
// the first vertex and a hook line towards the annotation, all drawn with the sizes of the
// leader's dimension style. The file gives the vertex count (76) before the vertices (10); a
// count beyond the data left is refused. A file without a hook line flag (75) or direction (74)
// means a hook line that runs against the horizontal direction, as ezdxf reads it; the
// direction is always written.
#include <vector>

#include "dwgbridge/sdk/OdDbCurve.h"

#define ODDB_LEADER_FIELDS(F, B, S, H)                                                         \
  S("AcDbLeader")                                                                              \
  F(3, DimStyleName, OdDbObjectId, dimensionStyle, setDimensionStyle, OdDbObjectId(), false)   \
  F(71, Bool, bool, hasArrowHead, setHasArrowHead, true, false)                                \
  F(72, Int16, int16_t, pathType, setPathType, 0, false)                                       \
  F(73, Int16, int16_t, annoType, setAnnoType, 3, false)                                       \
  F(74, Int16, int16_t, hooklineDirection, setHooklineDirection, 1, false)                     \
  F(75, Bool, bool, hasHookLine, setHasHookLine, true, true)                                   \
  F(40, Double, double, annoHeight, setAnnoHeight, 0.0, true)                                  \
  F(41, Double, double, annoWidth, setAnnoWidth, 0.0, true)                                    \
  H()                                                                                          \
  F(340, HardPointer, OdDbObjectId, annotationObjId, setAnnotationObjId, OdDbObjectId(), true) \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)               \
  F(211, Vector3d, OdGeVector3d, horizontalDirection, setHorizontalDirection,                  \
    OdGeVector3d(1, 0, 0), true)                                                               \
  F(212, Vector3d, OdGeVector3d, blockOffset, setBlockOffset, OdGeVector3d(), true)            \
  F(213, Vector3d, OdGeVector3d, annotationOffset, setAnnotationOffset, OdGeVector3d(), true)
class OdDbLeader : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbLeader)
  ODDB_DECLARE_FIELDS(ODDB_LEADER_FIELDS)
 public:
  int numVertices() const { return static_cast<int>(m_vertices.size()); }
  // eInvalidIndex outside the vertices.
  OdGePoint3d vertexAt(int index) const;
  void appendVertex(const OdGePoint3d& point) { m_vertices.push_back(point); }
  bool isSplined() const { return m_pathType == 1; }
  void enableArrowHead() { m_hasArrowHead = true; }
  void disableArrowHead() { m_hasArrowHead = false; }

  // The path as lines (a spline through the vertices for a splined path), the hook line of a
  // text annotation and the arrowhead: a reference to the style's leader arrow block, or a
  // filled triangle without one. Every piece takes the leader's layer, colour, linetype and
  // line weight. Fewer than two vertices give nothing.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;

 protected:
  friend struct OdDbLeaderCodec;
  std::vector<OdGePoint3d> m_vertices;
};

using OdDbLeaderPtr = OdSmartPtr<OdDbLeader>;
