#pragma once
// The revision cloud's stroke while it is dragged: the points taken so far and the cursor.
// Never added to a database; it draws the rubber band from the last point to the cursor.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

namespace extools {

class CRevcloudEnt : public QyDbEntity {
 public:
  CRevcloudEnt();
  ~CRevcloudEnt() override;
  // Nothing before the first point; then the line from the last point to the cursor, both on
  // the XY plane.
  bool worldDraw(QyGiWorldDraw* draw) override;

  QyArray<QyGePoint3d> m_points;
  QyGePoint3d m_currentPoint;
};

}  // namespace extools
