/*
 * Grows a planar box by reducing points and other boxes to addX and addY, where an axis's valid
 * flag decides whether a value starts the axis or widens it.
 */
#include "kernel/core/KvExtents.h"

#include <algorithm>

KvExtents::KvExtents(const QyGePoint2d& minPoint, const QyGePoint2d& maxPoint)
    : m_min(minPoint), m_max(maxPoint), m_xValid(true), m_yValid(true) {}

void KvExtents::set(const QyGePoint2d& minPoint, const QyGePoint2d& maxPoint) {
  m_min = minPoint;
  m_max = maxPoint;
  m_xValid = true;
  m_yValid = true;
}

void KvExtents::addX(double x) {
  if (!m_xValid) {
    // The first value replaces the default 0; otherwise a lone 5 would give 0 to 5.
    m_min.x = m_max.x = x;
    m_xValid = true;
    return;
  }
  m_min.x = std::min(m_min.x, x);
  m_max.x = std::max(m_max.x, x);
}

void KvExtents::addY(double y) {
  if (!m_yValid) {
    m_min.y = m_max.y = y;
    m_yValid = true;
    return;
  }
  m_min.y = std::min(m_min.y, y);
  m_max.y = std::max(m_max.y, y);
}

void KvExtents::addPoint(const QyGePoint2d& p) {
  addX(p.x);
  addY(p.y);
}

void KvExtents::addPoint(const QyGePoint3d& p) {
  addX(p.x);
  addY(p.y);
}

void KvExtents::addExt(const KvExtents& other) {
  if (!other.isValid()) return;
  // Both corners pass through min and max, so an unsorted box is covered whole too.
  addPoint(other.m_min);
  addPoint(other.m_max);
}
