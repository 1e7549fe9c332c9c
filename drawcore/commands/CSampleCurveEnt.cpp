/*
 * Draws the samples shifted by a single offset, computed afresh at each draw, so the stored
 * samples stay unchanged while the current point moves.
 */
#include "drawcore/commands/CSampleCurveEnt.h"

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"

CSampleCurveEnt::~CSampleCurveEnt() { samplePoints.setLogicalLength(0); }

bool CSampleCurveEnt::worldDraw(QyGiWorldDraw* draw) {
  if (draw == nullptr || samplePoints.isEmpty()) return true;
  const QyGeVector3d offset = currentPoint - samplePoints[0];
  QyGiWorldGeometry& geometry = draw->geometry();
  // Starts at the second sample; a single one draws nothing.
  for (int32_t i = 1; i < samplePoints.length(); ++i)
    geometry.line(samplePoints[i - 1] + offset, samplePoints[i] + offset);
  return true;
}
