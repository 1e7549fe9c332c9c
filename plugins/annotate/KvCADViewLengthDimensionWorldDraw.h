#pragma once
// The preview of Kv_ViewLength: the continuous dimension under the cursor is marked with a
// circle and its points kept; with none under it the points found last stay.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class KvCADViewLengthDimensionWorldDraw : public QyEdGetPointWorldDraw {
 public:
  KvCADViewLengthDimensionWorldDraw() : m_points(0, 8) {}
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;

  const QyArray<QyGePoint3d>& points() const { return m_points; }

 private:
  QyArray<QyGePoint3d> m_points;
};
