#pragma once
// The preview of Kv_Conti: the chain of the points given so far through the cursor.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class KvCADConTiDimensionWorldDraw : public QyEdGetPointWorldDraw {
 public:
  // Nothing without a point given; true.
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;

  QyArray<QyGePoint3d>& points() { return m_points; }

 private:
  QyArray<QyGePoint3d> m_points;
};
