#pragma once
// The preview of Kv_Matrixarec's second corner: the rectangle of the first point and the cursor
// with its area and perimeter.
#include <vector>

#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "geometry/api/QyGePoint3d.h"

class KvCADMatrixArecDimensionWorldDraw : public QyEdGetPointWorldDraw {
 public:
  // The first point in world coordinates.
  explicit KvCADMatrixArecDimensionWorldDraw(const QyGePoint3d& first) : m_first(first) {}
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;
  // The corners of the rectangle of the first point and the point, in corner order, z 0.
  static std::vector<QyGePoint3d> CornersOf(const QyGePoint3d& first, const QyGePoint3d& second);
  // The corners of the last drawing.
  std::vector<QyGePoint3d> previewCorners() const { return m_corners; }

 private:
  QyGePoint3d m_first;
  std::vector<QyGePoint3d> m_corners = std::vector<QyGePoint3d>(4);
};
