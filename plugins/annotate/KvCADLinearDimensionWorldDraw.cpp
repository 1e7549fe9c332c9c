/*
 * Builds a temporary dimension on the stack at each call from the two fixed points and the cursor,
 * so nothing enters the drawing.
 */
#include "plugins/annotate/KvCADLinearDimensionWorldDraw.h"

#include "plugins/annotate/KvCADLinearDimension.h"

bool KvCADLinearDimensionWorldDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  KvCADLinearDimension preview;
  preview.setPoint1(m_first);
  preview.setPoint2(m_second);
  preview.setPoint3(point);
  (void)preview.KvCADDimension::worldDraw(draw);
  return true;
}
