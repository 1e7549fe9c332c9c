// The box operations that the curve Booleans and the hatch search ask of extents.
#include "geometry/curves/Extents.h"

void CExtents::AddExtents(const CExtents& other) {
  if (other.IsEmpty()) return;
  AddPoint(C3Point(other.m_minX, other.m_minY, other.m_minZ));
  AddPoint(C3Point(other.m_maxX, other.m_maxY, other.m_maxZ));
}

bool CExtents::ContainsPointStrictly(const C3Point& p) const {
  return p.x > m_minX && p.x < m_maxX && p.y > m_minY && p.y < m_maxY;
}
