#pragma once
// The preview of Kv_CompCircle: while the circle is chosen, the circle under the cursor is
// marked and its values kept; while the label is placed, the label at the cursor.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "geometry/api/QyGePoint3d.h"

class KvCADComCircleDimensionWorldDraw : public QyEdGetPointWorldDraw {
 public:
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;

  // 0 while the circle is chosen, 1 while the label is placed.
  void setStage(int stage) { m_stage = stage; }
  bool circleFound() const { return m_circleFound; }
  double area() const { return m_area; }
  double perimeter() const { return m_perimeter; }
  double radius() const { return m_radius; }

 private:
  int m_stage = 0;
  QyGePoint3d m_center;
  double m_area = 0;
  double m_perimeter = 0;
  double m_radius = 0;
  bool m_circleFound = false;
};
