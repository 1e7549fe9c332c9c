/*
 * Fills a temporary KvCADAlignedDimension with the two stored points and the cursor position at
 * every call and draws it.
 */
#include "plugins/annotate/KvCADAlignedDimensionWorldDraw.h"

#include "plugins/annotate/KvCADAlignedDimension.h"

bool KvCADAlignedDimensionWorldDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  KvCADAlignedDimension preview;
  preview.setPoint1(m_first);
  preview.setPoint2(m_second);
  preview.setPoint3(point);
  (void)preview.KvCADDimension::worldDraw(draw);
  return true;
}
