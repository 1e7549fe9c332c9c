#include "plugins/common/CPencilEnt.h"

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGePoint2d.h"

namespace KV_PENCIL_NAMESPACE {

CPencilEnt::CPencilEnt() { m_points.setGrowLength(8); }

CPencilEnt::~CPencilEnt() = default;

bool CPencilEnt::worldDraw(QyGiWorldDraw* draw) {
  if (draw == nullptr || m_points.isEmpty()) return true;
  const QyGePoint3d& last = m_points.last();
  (void)draw->geometry().line(QyGePoint2d(last.x, last.y),
                              QyGePoint2d(m_currentPoint.x, m_currentPoint.y));
  return true;
}

}  // namespace KV_PENCIL_NAMESPACE
