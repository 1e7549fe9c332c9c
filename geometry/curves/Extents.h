#pragma once
// Axis-aligned box: minimum and maximum per axis. The empty box has every minimum at the
// largest double and every maximum at its negative, so the first point sets it.
#include <cfloat>

#include "geometry/curves/GeoDefs.h"
#include "geometry/curves/GeoPoint.h"

class CTransform;

class CExtents {
 public:
  CExtents() = default;
  virtual ~CExtents() = default;

  void Reset();
  bool IsEmpty() const { return m_maxX < m_minX; }
  // Widens each axis interval to include the point.
  void AddPoint(const C3Point& p) {
    if (p.x < m_minX) m_minX = p.x;
    if (p.x > m_maxX) m_maxX = p.x;
    if (p.y < m_minY) m_minY = p.y;
    if (p.y > m_maxY) m_maxY = p.y;
    if (p.z < m_minZ) m_minZ = p.z;
    if (p.z > m_maxZ) m_maxZ = p.z;
  }
  // The point mapped through the transform (when given) first; a point the transform cannot
  // map is left out and its status answered.
  GeoStatus AddTransformedPoint(const C3Point& p, const CTransform* transform);
  // The x and y intervals (and, unless planarOnly, z) overlap with a slack of 1e-6.
  bool Overlaps(const CExtents& other, bool planarOnly) const;

  // Widens the box by another box (ExtentsExtra.cpp).
  void AddExtents(const CExtents& other);
  // The point lies strictly inside the box in x and y.
  bool ContainsPointStrictly(const C3Point& p) const;

  double m_minX = DBL_MAX;
  double m_maxX = -DBL_MAX;
  double m_minY = DBL_MAX;
  double m_maxY = -DBL_MAX;
  double m_minZ = DBL_MAX;
  double m_maxZ = -DBL_MAX;
};
