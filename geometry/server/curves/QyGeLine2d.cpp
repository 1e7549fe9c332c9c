#include "geometry/server/curves/QyGeLine2d.h"

#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGeMatrix3d.h"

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
  m_type = QyGe::kLine2d;
  return *this;
}

QyGeLine2d& QyGeLine2d::transformBy(const QyGeMatrix2d& m) {
  m_first.transformBy(m);
  m_second.transformBy(m);
  return *this;
}

CCurve* QyGeLine2d::getData() const { return nullptr; }

// The value types' mirror in a line: the line is a curve of this library, above them.

QyGeMatrix2d& QyGeMatrix2d::setToMirroring(const QyGeLine2d&) { return *this; }

QyGeMatrix2d QyGeMatrix2d::mirroring(const QyGeLine2d& line) {
  // The plane through the first point whose normal is the line's direction turned a quarter
  // turn contains the line: its reflection, taken on the xy plane, is the reflection in the
  // line.
  const QyGePoint2d p1 = line.m_first;
  const QyGePoint2d p2 = line.m_second;
  const QyGeVector2d n = (p2 - p1).perpVector();
  const QyGeMatrix3d r = QyGeMatrix3d::mirroring(QyGePoint3d(p1.x, p1.y, 0.0),
                                                 QyGePoint3d(p1.x + n.x, p1.y + n.y, 0.0));
  QyGeMatrix2d m;
  m.entry[0][0] = r.entry[0][0];
  m.entry[0][1] = r.entry[0][1];
  m.entry[0][2] = r.entry[0][3];
  m.entry[1][0] = r.entry[1][0];
  m.entry[1][1] = r.entry[1][1];
  m.entry[1][2] = r.entry[1][3];
  return m;
}

QyGePoint2d& QyGePoint2d::mirror(const QyGeLine2d& line) {
  return transformBy(QyGeMatrix2d::mirroring(line));
}
