/*
 * Keeps a box in X and Y, where the valid flag decides whether an added point replaces both
 * corners or only stretches them.
 */
#include "cadapi/runtime/QyDbExtents.h"

#include <algorithm>

QyDbExtents::QyDbExtents(const QyGePoint3d& a, const QyGePoint3d& b)
    : m_min(0, 0, 0), m_max(0, 0, 0) {
  set(a, b);
}

Qycore::ErrorStatus QyDbExtents::set(const QyGePoint3d& a, const QyGePoint3d& b) {
  m_min.x = std::min(a.x, b.x);
  m_min.y = std::min(a.y, b.y);
  m_max.x = std::max(a.x, b.x);
  m_max.y = std::max(a.y, b.y);
  m_valid = 1;
  return Qycore::eOk;
}

void QyDbExtents::addPoint(const QyGePoint3d& p) {
  if (!IsValid()) {
    m_min.x = m_max.x = p.x;
    m_min.y = m_max.y = p.y;
    m_valid = 1;
    return;
  }
  m_min.x = std::min(m_min.x, p.x);
  m_min.y = std::min(m_min.y, p.y);
  m_max.x = std::max(m_max.x, p.x);
  m_max.y = std::max(m_max.y, p.y);
}

void QyDbExtents::addExt(const QyDbExtents& other) {
  // An invalid box may still hold its starting corners (0, 0) and (-1, -1), which would otherwise
  // be added as real points.
  if (!other.IsValid()) return;
  addPoint(other.m_min);
  addPoint(other.m_max);
}
