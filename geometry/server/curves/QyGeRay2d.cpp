/*
 * Stores the two defining points as given, with no direction worked out or normalised. Copying and
 * assigning carry the curve base's part along with the points.
 */
#include "geometry/server/curves/QyGeRay2d.h"

QyGeRay2d::QyGeRay2d() : QyGeCurve2d(QyGe::kRay2d) {}

QyGeRay2d::QyGeRay2d(const QyGePoint2d& base, const QyGePoint2d& through)
    : QyGeCurve2d(QyGe::kRay2d), m_first(base), m_second(through) {}

QyGeRay2d::QyGeRay2d(const QyGeRay2d& other)
    : QyGeCurve2d(other), m_first(other.m_first), m_second(other.m_second) {}

QyGeRay2d& QyGeRay2d::operator=(const QyGeRay2d& other) {
  QyGeCurve2d::operator=(other);
  m_first = other.m_first;
  m_second = other.m_second;
  return *this;
}

QyGeRay2d::~QyGeRay2d() = default;

QyGeRay2d& QyGeRay2d::set(const QyGePoint2d& base, const QyGePoint2d& through) {
  m_first = base;
  m_second = through;
  // The type is written again, so the object counts as a ray whatever type it held before the
  // call.
  m_type = QyGe::kRay2d;
  return *this;
}

CCurve* QyGeRay2d::getData() const { return nullptr; }
