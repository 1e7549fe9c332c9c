#pragma once
// The rectangle command's preview: a cross of two 10-unit diagonals through the first corner
// while that corner is taken, then the four sides of the axis-parallel rectangle of the two
// corners, all at z = 0. Never added to a database.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"

class CDrawRectSelEnt : public QyDbEntity {
 public:
  CDrawRectSelEnt() = default;
  ~CDrawRectSelEnt() override = default;

  bool worldDraw(QyGiWorldDraw* draw) override;

  QyGePoint3d firstCorner;
  QyGePoint3d secondCorner;
  bool firstCornerStage = true;
};
