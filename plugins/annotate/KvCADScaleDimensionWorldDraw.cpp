/*
 * Sends the fixed point and the cursor to the draw as a two-point polyline, building no dimension
 * and changing no state.
 */
#include "plugins/annotate/KvCADScaleDimensionWorldDraw.h"

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"

bool KvCADScaleDimensionWorldDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  const QyGePoint3d line[2] = {m_first, point};
  (void)draw->geometry().polyline(2, line, nullptr, -1);
  return false;
}
