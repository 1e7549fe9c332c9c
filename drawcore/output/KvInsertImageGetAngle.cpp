/*
 * Turns the cursor position into an angle, keeps it for Angle and draws the scaled outline turned
 * by it.
 */
#include "drawcore/output/KvInsertImageGetAngle.h"

#include <cmath>

#include "drawcore/output/KvInsertImageOutline.h"

bool KvInsertImageGetAngle::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  m_angle = std::atan2(point.y - m_base.y, point.x - m_base.x);
  // A cursor straight below the base gives -pi/2, which becomes 3*pi/2.
  if (m_angle < 0) m_angle += 2 * M_PI;
  const double c = std::cos(m_angle), s = std::sin(m_angle);
  const double w = m_width * m_scale, h = m_height * m_scale;
  return KvInsertImageOutline(draw, m_base, QyGeVector3d(w * c, w * s, 0),
                              QyGeVector3d(-h * s, h * c, 0));
}
