/*
 * Draws the area command's outline for the given cursor point, working on a copy so that m_points
 * stays as picked.
 */
#include "plugins/extools/KvCaleAreaWorldDraw.h"

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"

bool KvCaleAreaWorldDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  std::vector<QyGePoint3d> points = m_points;
  points.push_back(point);
  QyGiWorldGeometry& geometry = draw->geometry();
  for (size_t i = 0; i + 1 < points.size(); ++i) (void)geometry.line(points[i], points[i + 1]);
  // Two points would only retrace their single edge.
  if (points.size() > 2) (void)geometry.line(points.front(), points.back());
  return true;
}
