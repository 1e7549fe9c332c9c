/*
 * Derives a scale from the cursor's distance, keeps the last usable one and draws the outline at
 * it.
 */
#include "drawcore/output/KvInsertImageGetScale.h"

#include <algorithm>
#include <cmath>

#include "drawcore/output/KvInsertImageOutline.h"

namespace {
constexpr double kNoScale = 0.00001;
}  // namespace

bool KvInsertImageGetScale::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  const double scale = std::min(m_base.distanceTo(point) / m_reference, kMostScale);
  // On the base point the distance is 0; keeping the old scale stops the outline from collapsing.
  if (std::fabs(scale) > kNoScale) m_scale = scale;
  return KvInsertImageOutline(draw, m_base, QyGeVector3d(m_width * m_scale, 0, 0),
                              QyGeVector3d(0, m_height * m_scale, 0));
}
