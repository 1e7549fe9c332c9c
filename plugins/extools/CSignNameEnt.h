#pragma once
// The signature's stroke while it is drawn: the points taken so far and the pen's position.
// Never added to a database; its preview paints it, so it draws nothing itself.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

namespace extools {

class CSignNameEnt : public QyDbEntity {
 public:
  CSignNameEnt();
  ~CSignNameEnt() override;
  bool worldDraw(QyGiWorldDraw*) override { return true; }

  QyArray<QyGePoint3d> m_points;
  QyGePoint3d m_currentPoint;
};

}  // namespace extools
