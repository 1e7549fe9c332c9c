#pragma once
// The preview of Kv_ArcLength: while the arc is chosen, the arc under the cursor is marked and
// its centre, radius and angles kept; while the dimension is placed, the dimension through the
// cursor.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "geometry/api/QyGePoint3d.h"

class KvCADArcLengthDimensionWorldDraw : public QyEdGetPointWorldDraw {
 public:
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;

  // 0 while the arc is chosen, 1 while the dimension is placed.
  void setStage(int stage) { m_stage = stage; }
  bool arcFound() const { return m_arcFound; }
  const QyGePoint3d& center() const { return m_center; }
  double startAngle() const { return m_startAngle; }
  double endAngle() const { return m_endAngle; }
  double radius() const { return m_radius; }

 private:
  int m_stage = 0;
  QyGePoint3d m_center;
  double m_startAngle = 0;
  double m_endAngle = 0;
  double m_radius = 0;
  bool m_arcFound = false;
};
