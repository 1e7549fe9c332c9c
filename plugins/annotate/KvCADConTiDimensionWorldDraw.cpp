/*
 * Adds the cursor to a copy of the picked points and draws a temporary chain, leaving the stored
 * points unchanged.
 */
#include "plugins/annotate/KvCADConTiDimensionWorldDraw.h"

#include "plugins/annotate/KvCADConTiDimension.h"

bool KvCADConTiDimensionWorldDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  if (m_points.isEmpty()) return true;
  QyArray<QyGePoint3d> chain(m_points);
  chain.append(point);
  KvCADConTiDimension preview(chain);
  (void)preview.KvCADDimension::worldDraw(draw);
  return true;
}
