#pragma once
// The arc through three points: the first, the second and the cursor (the last point).
#include "plugins/cadtools/CKvDrawArc.h"

namespace cadtools {

class CKvDrawArcDragDraw : public CKvDrawArc {
 public:
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;
  int run() override;
  // No arc for coinciding points, for points on one line (their cross product within
  // 1.1920928955078125e-06 of the product of the two lengths from the first point) or for
  // points that are not finite.
  int compute(QyDbArc& arc) override;

  QyGePoint3d m_firstPoint;
  QyGePoint3d m_secondPoint;
  QyGePoint3d m_cursorPoint;
};

void ArcThreePoints();

}  // namespace cadtools
