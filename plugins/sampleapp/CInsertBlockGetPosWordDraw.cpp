/*
 * Updates the preview block from the cursor and then draws it, so each picture shows the block as
 * the current point would leave it. The mode selects which one property follows the cursor.
 */
#include "plugins/sampleapp/CInsertBlockGetPosWordDraw.h"

#include <algorithm>

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyGeScale3d.h"
#include "geometry/api/QyGeVector3d.h"

namespace {
constexpr double kZeroScale = 1e-6;
}  // namespace

bool CInsertBlockGetPosWordDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  if (draw == nullptr || m_preview == nullptr) return true;
  if (m_mode == kRotation) draw->geometry().line(m_preview->position(), point);
  setCurrentPoint(point);
  m_preview->worldDraw(draw);
  return true;
}

void CInsertBlockGetPosWordDraw::setCurrentPoint(const QyGePoint3d& point) {
  if (m_preview == nullptr) return;
  if (m_mode == kPosition) {
    m_preview->setPosition(point);
  } else if (m_mode == kScale) {
    // The base distance stays 1, so a cursor 2.5 units from the position gives a scale of 2.5.
    const double scale =
        std::min(m_preview->position().distanceTo(point) / m_baseDistance, kLargestScale);
    // With the cursor on the position the last scale is kept, as a zero scale would collapse the
    // block.
    if (!KvDraw::IsZero(scale, kZeroScale)) m_preview->setScaleFactors(QyGeScale3d(scale));
  } else if (m_mode == kRotation) {
    // Counter-clockwise about Z, as angles are read everywhere else: the cursor straight above
    // the position is a quarter turn.
    m_preview->setRotation(
        QyGeVector3d::kXAxis.angleTo(point - m_preview->position(), QyGeVector3d::kZAxis));
  }
}
