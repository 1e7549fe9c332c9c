/*
 * Draws the line between the last point taken and the cursor; CRevcloudJig fills both members as
 * the drag goes on.
 */
#include "plugins/extools/CRevcloudEnt.h"

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGePoint2d.h"

namespace extools {

CRevcloudEnt::CRevcloudEnt() { m_points.setGrowLength(8); }

CRevcloudEnt::~CRevcloudEnt() = default;

bool CRevcloudEnt::worldDraw(QyGiWorldDraw* draw) {
  // last() needs at least one point, hence the check for an empty list.
  if (draw == nullptr || m_points.isEmpty()) return true;
  const QyGePoint3d& last = m_points.last();
  (void)draw->geometry().line(QyGePoint2d(last.x, last.y),
                              QyGePoint2d(m_currentPoint.x, m_currentPoint.y));
  return true;
}

}  // namespace extools
