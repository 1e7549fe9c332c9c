/*
 * Grows a spatial box through one helper, Grow, which the axis methods call with their own bounds
 * and valid flag; points and boxes are split into those calls.
 */
#include "kernel/core/KvExtents3d.h"

#include <algorithm>

namespace {

// The references are the box's own fields, updated in place. Values 5, 2, 9 give 5 to 5, then 2 to
// 5, then 2 to 9.
void Grow(double value, double& low, double& high, bool& valid) {
  if (!valid) {
    low = high = value;
    valid = true;
    return;
  }
  low = std::min(low, value);
  high = std::max(high, value);
}

}  // namespace

KvExtents3d::KvExtents3d(const QyGePoint3d& minPoint, const QyGePoint3d& maxPoint)
    : m_min(minPoint), m_max(maxPoint), m_xValid(true), m_yValid(true), m_zValid(true) {}

void KvExtents3d::set(const QyGePoint3d& minPoint, const QyGePoint3d& maxPoint) {
  m_min = minPoint;
  m_max = maxPoint;
  m_xValid = m_yValid = m_zValid = true;
}

void KvExtents3d::addX(double x) { Grow(x, m_min.x, m_max.x, m_xValid); }

void KvExtents3d::addY(double y) { Grow(y, m_min.y, m_max.y, m_yValid); }

void KvExtents3d::addZ(double z) { Grow(z, m_min.z, m_max.z, m_zValid); }

void KvExtents3d::addPoint(const QyGePoint3d& p) {
  addX(p.x);
  addY(p.y);
  addZ(p.z);
}

void KvExtents3d::addPoint(const Kv3dPoint& p) {
  addX(p.x);
  addY(p.y);
  addZ(p.z);
}

void KvExtents3d::addExt(const KvExtents3d& other) {
  // A box without a value on even one axis adds nothing: its corners may still hold the default 0
  // there, which would stretch this box to the origin.
  if (!other.isValid()) return;
  addPoint(other.m_min);
  addPoint(other.m_max);
}
