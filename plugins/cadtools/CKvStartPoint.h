#pragma once
// The arc from its start and end point, then the included angle (kind 0), the start direction
// (1) or the radius (2) shown with the cursor. The arc is the one of the last point: a point
// that gives none (a radius below half the chord) makes no arc.
#include <cstdint>

#include "plugins/cadtools/CKvDrawArc.h"

namespace cadtools {

class CKvStartPoint : public CKvDrawArc {
 public:
  explicit CKvStartPoint(int32_t kind = 0) : m_kind(kind) {}

  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;
  int run() override;
  int compute(QyDbArc& arc) override;

  QyGePoint3d m_startPoint;
  QyGePoint3d m_endPoint;
  QyGePoint3d m_cursorPoint;
  int32_t m_kind = 0;

 private:
  // The vector from the start point to the centre for the chord; false when there is none.
  bool centreOffset(const QyGeVector3d& chord, QyGeVector3d& offset, double& radius) const;
};

void StartPointAngle();
void StartPointDirection();
void StartPointRadius();

}  // namespace cadtools
