#include "plugins/cadtools/KvCADAnnoCoorDinateWorldDraw.h"

#include "plugins/cadtools/KvAnnoCommands.h"
#include "plugins/cadtools/KvCADCoorDraw.h"

namespace cadtools {

bool KvCADAnnoCoorDinateWorldDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  KvCADCoorDraw shown(m_point, point);
  SizeCoordinateAnnotation(shown);
  return shown.worldDraw(draw);
}

}  // namespace cadtools
