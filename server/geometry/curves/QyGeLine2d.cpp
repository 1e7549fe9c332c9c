/*
 * Keeps a line of the plane as two points, which are copied, replaced or moved together, so the
 * line follows its points through any matrix.
 */
#include "server/geometry/curves/QyGeLine2d.h"

QyGeLine2d::QyGeLine2d() : QyGeLinearEnt2d(QyGe::kLine2d) {}

QyGeLine2d::QyGeLine2d(const QyGePoint2d& p1, const QyGePoint2d& p2)
    : QyGeLinearEnt2d(QyGe::kLine2d), m_first(p1), m_second(p2) {}

QyGeLine2d::QyGeLine2d(const QyGeLine2d& other)
    : QyGeLinearEnt2d(other), m_first(other.m_first), m_second(other.m_second) {}

QyGeLine2d& QyGeLine2d::operator=(const QyGeLine2d& other) {
  QyGeLinearEnt2d::operator=(other);
  m_first = other.m_first;
  m_second = other.m_second;
  return *this;
}

QyGeLine2d::~QyGeLine2d() = default;

QyGeLine2d& QyGeLine2d::set(const QyGePoint2d& p1, const QyGePoint2d& p2) {
  m_first = p1;
  m_second = p2;
  // Set again with the points, so the type tag matches the constructors'.
  m_type = QyGe::kLine2d;
  return *this;
}

QyGeLine2d& QyGeLine2d::transformBy(const QyGeMatrix2d& m) {
  m_first.transformBy(m);
  m_second.transformBy(m);
  return *this;
}

// The two points are the whole state; there is no library curve to hand out.
CCurve* QyGeLine2d::getData() const { return nullptr; }
