/*
 * Each drawing first replaces the stored corners and then shows them through a temporary
 * dimension, so previewCorners and the picture agree.
 */
#include "plugins/annotate/KvCADMatrixArecDimensionWorldDraw.h"

#include <algorithm>

#include "plugins/annotate/KvCADMatrixArecDimension.h"

std::vector<QyGePoint3d> KvCADMatrixArecDimensionWorldDraw::CornersOf(const QyGePoint3d& f,
                                                                      const QyGePoint3d& c) {
  // Sorting x and y separately makes the direction of the drag irrelevant: (5,1) and (2,7) give
  // (2,1), (2,7), (5,1), (5,7).
  const double x0 = std::min(f.x, c.x), x1 = std::max(f.x, c.x);
  const double y0 = std::min(f.y, c.y), y1 = std::max(f.y, c.y);
  return {QyGePoint3d(x0, y0, 0), QyGePoint3d(x0, y1, 0), QyGePoint3d(x1, y0, 0),
          QyGePoint3d(x1, y1, 0)};
}

bool KvCADMatrixArecDimensionWorldDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  m_corners = CornersOf(m_first, point);
  KvCADMatrixArecDimension preview;
  preview.setCorners(m_corners);
  (void)preview.KvCADDimension::worldDraw(draw);
  return true;
}
