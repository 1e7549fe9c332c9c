/*
 * Keeps one heap line of its own and carries points between the plane and the line's space: x and
 * y go in with z 0, and z is dropped on the way out. Allocation does not throw, so the line may be
 * null and is tested before it is followed. The middle and the box are worked out from startPoint
 * and endPoint, so without a line they collapse to the origin.
 */
#include "geometry/server/curves/QyGeLineSeg2d.h"

#include <algorithm>
#include <new>

#include "geometry/curves/Line.h"

QyGeLineSeg2d::QyGeLineSeg2d()
    : QyGeLinearEnt2d(QyGe::kLineSeg2d), m_line(new (std::nothrow) CLine) {}

QyGeLineSeg2d::QyGeLineSeg2d(const QyGePoint2d& start, const QyGePoint2d& end)
    : QyGeLinearEnt2d(QyGe::kLineSeg2d),
      m_line(new (std::nothrow) CLine(C3Point(start.x, start.y, 0.0), C3Point(end.x, end.y, 0.0))) {
}

QyGeLineSeg2d::QyGeLineSeg2d(const QyGeLineSeg2d& other)
    : QyGeLinearEnt2d(QyGe::kLineSeg2d),
      m_line(other.m_line != nullptr ? new (std::nothrow) CLine(*other.m_line) : nullptr) {}

QyGeLineSeg2d& QyGeLineSeg2d::operator=(const QyGeLineSeg2d& other) {
  if (this == &other) return *this;
  // The copy is made before the old line is deleted; if the allocation fails, the segment ends up
  // without a line.
  CLine* copy = other.m_line != nullptr ? new (std::nothrow) CLine(*other.m_line) : nullptr;
  delete m_line;
  m_line = copy;
  return *this;
}

QyGeLineSeg2d::~QyGeLineSeg2d() { delete m_line; }

QyGeLineSeg2d& QyGeLineSeg2d::set(const QyGePoint2d& start, const QyGePoint2d& end) {
  // A segment without a line gets one here; if that fails too, the call changes nothing.
  if (m_line == nullptr) m_line = new (std::nothrow) CLine;
  if (m_line != nullptr) {
    m_line->SetStartPoint(C3Point(start.x, start.y, 0.0));
    m_line->SetEndPoint(1, C3Point(end.x, end.y, 0.0));
  }
  return *this;
}

QyGePoint2d QyGeLineSeg2d::startPoint() const {
  C3Point p;
  if (m_line == nullptr || m_line->StartPoint(p) != kGeoOk) return QyGePoint2d::kOrigin;
  return QyGePoint2d(p.x, p.y);
}

QyGePoint2d QyGeLineSeg2d::endPoint() const {
  C3Point p;
  if (m_line == nullptr || m_line->EndPoint(p) != kGeoOk) return QyGePoint2d::kOrigin;
  return QyGePoint2d(p.x, p.y);
}

QyGePoint2d QyGeLineSeg2d::midPoint() const {
  const QyGePoint2d s = startPoint();
  const QyGePoint2d e = endPoint();
  // Ends (2, 0) and (6, 4) give (2 + 4 * 0.5, 0 + 4 * 0.5) = (4, 2).
  return QyGePoint2d(s.x + (e.x - s.x) * 0.5, s.y + (e.y - s.y) * 0.5);
}

QyGeBoundBlock2d QyGeLineSeg2d::orthoBoundBlock() const {
  const QyGePoint2d s = startPoint();
  const QyGePoint2d e = endPoint();
  QyGeBoundBlock2d box;
  // The ends may come in any order: (3, 1) and (0, 5) give the corners (0, 1) and (3, 5).
  box.m_min.set(std::min(s.x, e.x), std::min(s.y, e.y));
  box.m_max.set(std::max(s.x, e.x), std::max(s.y, e.y));
  return box;
}

QyGeLineSeg2d& QyGeLineSeg2d::transformBy(const QyGeMatrix2d& m) {
  if (m_line == nullptr) return *this;
  QyGePoint2d s = startPoint();
  QyGePoint2d e = endPoint();
  s.transformBy(m);
  e.transformBy(m);
  m_line->SetStartPoint(C3Point(s.x, s.y, 0.0));
  m_line->SetEndPoint(1, C3Point(e.x, e.y, 0.0));
  return *this;
}

CCurve* QyGeLineSeg2d::getData() const { return m_line; }
