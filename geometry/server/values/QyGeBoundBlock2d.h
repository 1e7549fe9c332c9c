#pragma once
// An axis-aligned box of the plane: a minimum and a maximum corner, both (0, 0) by default.
// The curves that fill it keep minimum <= maximum.
#include "geometry/api/QyGePoint2d.h"

class QyGeBoundBlock2d {
 public:
  QyGeBoundBlock2d() = default;
  QyGeBoundBlock2d(const QyGeBoundBlock2d&) = default;
  QyGeBoundBlock2d& operator=(const QyGeBoundBlock2d&) = default;
  virtual ~QyGeBoundBlock2d();

  void getMinMaxPoints(QyGePoint2d& min, QyGePoint2d& max) const {
    min = m_min;
    max = m_max;
  }

 private:
  friend class QyGeCurve2d;
  friend class QyGeLineSeg2d;
  friend class QyGeCircArc2d;
  friend class QyGeEllipArc2d;
  friend class QyGeNurbCurve2d;

  QyGePoint2d m_min;
  QyGePoint2d m_max;
};
