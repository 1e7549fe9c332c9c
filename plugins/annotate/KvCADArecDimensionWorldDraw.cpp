/*
 * Draws a temporary polygon from the stored vertices on each call. With pointMode at kAppend the
 * cursor becomes a new vertex; the same call then switches to kMoveLast, so later calls shift that
 * vertex instead of adding more.
 */
#include "plugins/annotate/KvCADArecDimensionWorldDraw.h"

#include "cadapi/runtime/QyDbExtents.h"
#include "plugins/annotate/KvCADArecDimension.h"

bool KvCADArecDimensionWorldDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  KvCADArecDimension preview;
  preview.setShowText(textMode);
  if (pointMode == kAppend) {
    vertices.append(point);
  } else if (textMode) {
    preview.setTextPosition(point);
  } else if (!vertices.isEmpty()) {
    vertices[vertices.length() - 1] = point;
    if (vertices.length() > 2) {
      QyDbExtents box;
      for (const QyGePoint3d& v : vertices) box.addPoint(v);
      // A box from (0, 0) to (8, 4) puts the texts at (4, 2).
      const QyGePoint3d lo = box.minPoint(), hi = box.maxPoint();
      preview.setShowText(true);
      preview.setTextPosition(QyGePoint3d(lo.x + (hi.x - lo.x) * 0.5, lo.y + (hi.y - lo.y) * 0.5,
                                          lo.z + (hi.z - lo.z) * 0.5));
    }
  }
  (void)preview.setVertices(vertices);
  (void)preview.KvCADDimension::worldDraw(draw);
  pointMode = kMoveLast;
  return true;
}
