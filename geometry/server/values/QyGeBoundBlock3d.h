#pragma once
// An axis-aligned box of space: a minimum and a maximum corner, both (0, 0, 0) by default.
// The curves that fill it keep minimum <= maximum.
#include "geometry/api/QyGePoint3d.h"

class QyGeBoundBlock3d {
 public:
  QyGeBoundBlock3d() = default;
  QyGeBoundBlock3d(const QyGeBoundBlock3d&) = default;
  QyGeBoundBlock3d& operator=(const QyGeBoundBlock3d&) = default;
  virtual ~QyGeBoundBlock3d();

  void getMinMaxPoints(QyGePoint3d& min, QyGePoint3d& max) const {
    min = m_min;
    max = m_max;
  }

 private:
  friend class QyGeNurbCurve3d;

  QyGePoint3d m_min;
  QyGePoint3d m_max;
};
