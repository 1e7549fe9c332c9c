#pragma once
// What a caller of a point, distance or angle prompt draws beside the rubber band: the prompt's
// dragged entity hands it the world draw and the cursor point (world coordinates) on every
// step, and tells it the second point when the cursor, not a typed value, answered.
// Desktop family only.
#include "geometry/api/QyGePoint3d.h"

class QyGiWorldDraw;

class QyEdGetPointWorldDraw {
 public:
  virtual ~QyEdGetPointWorldDraw() = default;
  // Draws the caller's graphics for the cursor at the point.
  virtual bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) = 0;
  virtual void setCurrentPoint(const QyGePoint3d&) {}
};
