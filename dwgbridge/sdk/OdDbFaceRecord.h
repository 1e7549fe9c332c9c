/*
 * Declares the entity that holds one face of a polyface mesh as a position, a flag word and four
 * vertex indices, each index 0 until set.
 */
#pragma once
// A face of a polyface mesh: the indices of up to four of its vertices.
#include "dwgbridge/sdk/OdDbVertex.h"

// Two subclass markers stand in a row, so the position, flags and indices all belong to the second
// one and the first has no fields of its own.
#define ODDB_FACERECORD_FIELDS(F, B, S, H)                                 \
  S("AcDbVertex")                                                          \
  S("AcDbFaceRecord")                                                      \
  F(10, Point3d, OdGePoint3d, position, setPosition, OdGePoint3d(), false) \
  F(70, Int16, int16_t, vertexFlags, setVertexFlags, 128, false)           \
  F(71, Int16, int16_t, vertexIndex1, setVertexIndex1, 0, true)            \
  F(72, Int16, int16_t, vertexIndex2, setVertexIndex2, 0, true)            \
  F(73, Int16, int16_t, vertexIndex3, setVertexIndex3, 0, true)            \
  F(74, Int16, int16_t, vertexIndex4, setVertexIndex4, 0, true)
class OdDbFaceRecord : public OdDbVertex {
  ODRX_DECLARE_MEMBERS(OdDbFaceRecord)
  ODDB_DECLARE_FIELDS(ODDB_FACERECORD_FIELDS)
};

using OdDbFaceRecordPtr = OdSmartPtr<OdDbFaceRecord>;
