#pragma once
// The sampling command's preview: the sampled points of the picked curve moved so that the
// first of them lies on the current point, drawn as lines between consecutive points. Never
// added to a database.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class CSampleCurveEnt : public QyDbEntity {
 public:
  CSampleCurveEnt() = default;
  ~CSampleCurveEnt() override;

  bool worldDraw(QyGiWorldDraw* draw) override;

  QyGePoint3d currentPoint;
  QyArray<QyGePoint3d> samplePoints;
};
