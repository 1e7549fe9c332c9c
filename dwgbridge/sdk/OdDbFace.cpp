/*
 * Maps a corner or edge number from 0 to 3 onto the face's four separate point fields and the low
 * four bits of its flag word. CheckIndex runs first in each accessor, because the number then
 * picks from a four-element array or sets a shift distance.
 */
#include "dwgbridge/sdk/OdDbFace.h"

#include <string>

#include "dwgbridge/sdk/OdDxfCodec.h"

#define ODDB_CURRENT_CLASS OdDbFace
ODDB_DEFINE_FIELDS(OdDbFace, ODDB_FACE_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbFace, OdDbEntity, 28, "3DFACE", OdDbFace::fieldTable())

namespace {

void CheckIndex(int index) {
  if (index < 0 || index > 3) throw OdError(eInvalidIndex, "corner " + std::to_string(index));
}

}  // namespace

void OdDbFace::getVertexAt(int index, OdGePoint3d& point) const {
  CheckIndex(index);
  const OdGePoint3d* corners[] = {&m_point0, &m_point1, &m_point2, &m_point3};
  point = *corners[index];
}

void OdDbFace::setVertexAt(int index, const OdGePoint3d& point) {
  CheckIndex(index);
  OdGePoint3d* corners[] = {&m_point0, &m_point1, &m_point2, &m_point3};
  *corners[index] = point;
}

bool OdDbFace::isEdgeVisibleAt(int index) const {
  CheckIndex(index);
  return (m_invisibleEdges & (1 << index)) == 0;
}

void OdDbFace::makeEdgeVisibleAt(int index) {
  CheckIndex(index);
  // Clears one bit and keeps the rest: flags 5 (edges 0 and 2 hidden) with index 2 become 5 & ~4 =
  // 1.
  m_invisibleEdges = static_cast<int16_t>(m_invisibleEdges & ~(1 << index));
}

void OdDbFace::makeEdgeInvisibleAt(int index) {
  CheckIndex(index);
  m_invisibleEdges = static_cast<int16_t>(m_invisibleEdges | (1 << index));
}
