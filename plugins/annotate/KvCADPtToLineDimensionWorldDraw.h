#pragma once
// The preview of Kv_PtToLine: while the line is chosen, the line or polyline under the cursor is
// marked and the point of it (extended beyond its ends) nearest the measured point is kept as
// the foot; while the dimension line is placed, the dimension through the cursor.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "geometry/api/QyGePoint3d.h"

class KvCADPtToLineDimensionWorldDraw : public QyEdGetPointWorldDraw {
 public:
  // The measured point as it was entered.
  explicit KvCADPtToLineDimensionWorldDraw(const QyGePoint3d& first) : m_firstPoint(first) {}
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;

  // 0 while the line is chosen, 1 while the dimension line is placed.
  void setStage(int stage) { m_stage = stage; }
  // Whether the last cursor position found a line, and the foot it gave.
  bool lineFound() const { return m_lineFound; }
  const QyGePoint3d& footPoint() const { return m_footPoint; }

 private:
  int m_stage = 0;
  bool m_lineFound = false;
  QyGePoint3d m_firstPoint;
  QyGePoint3d m_footPoint;
};
