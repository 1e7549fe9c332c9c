#pragma once
// An axis-aligned box of the geometry kit; empty until a point is added.
#include <algorithm>

#include "geometry/kit/OdGePoint3d.h"

class OdGeExtents3d {
 public:
  OdGeExtents3d() = default;
  OdGeExtents3d(const OdGePoint3d& minPt, const OdGePoint3d& maxPt)
      : m_min(minPt), m_max(maxPt), m_valid(true) {}
  bool isValidExtents() const { return m_valid; }
  const OdGePoint3d& minPoint() const { return m_min; }
  const OdGePoint3d& maxPoint() const { return m_max; }
  OdGeExtents3d& addPoint(const OdGePoint3d& p) {
    if (!m_valid) {
      m_min = m_max = p;
      m_valid = true;
    } else {
      m_min = OdGePoint3d(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
      m_max = OdGePoint3d(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
    }
    return *this;
  }

 private:
  OdGePoint3d m_min, m_max;
  bool m_valid = false;
};
