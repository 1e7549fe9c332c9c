#include "drawcore/commands/CDrawEllipseArcJigEnt.h"

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/entities/QyDbEllipse.h"

bool CDrawEllipseArcJigEnt::worldDraw(QyGiWorldDraw* draw) {
  if (draw == nullptr || ellipse == nullptr) return true;
  ellipse->worldDraw(draw);
  if (showRadius) draw->geometry().line(ellipse->center(), cursor);
  return true;
}
