#include "geometry/kit/OdGeBoundBlock2d.h"

#include <algorithm>

#include "geometry/kit/OdGeMatrix2d.h"

bool OdGeBoundBlock2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& box = static_cast<const OdGeBoundBlock2d&>(other);
  return m_min.isEqualTo(box.m_min, tol.equalPoint()) &&
         m_max.isEqualTo(box.m_max, tol.equalPoint());
}

OdGeEntity2d& OdGeBoundBlock2d::transformBy(const OdGeMatrix2d& m) {
  const OdGePoint2d corners[4] = {m_min, OdGePoint2d(m_max.x, m_min.y), m_max,
                                  OdGePoint2d(m_min.x, m_max.y)};
  OdGeBoundBlock2d box;
  box.set(m.apply(corners[0]), m.apply(corners[0]));
  for (int i = 1; i < 4; ++i) box.extend(m.apply(corners[i]));
  *this = box;
  return *this;
}

OdGeBoundBlock2d& OdGeBoundBlock2d::set(const OdGePoint2d& p1, const OdGePoint2d& p2) {
  m_min.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y));
  m_max.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y));
  return *this;
}

OdGeBoundBlock2d& OdGeBoundBlock2d::extend(const OdGePoint2d& p) {
  m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y));
  m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y));
  return *this;
}
