#pragma once
// The arc from its start point and centre (asked in either order, by kind), then an end point
// (kinds 0 and 3), an included angle (1 and 4) or a chord length (2 and 5) shown with the
// cursor; the radius may be typed in place of the last point.
#include <cstdint>

#include "plugins/cadtools/CKvDrawArc.h"

namespace cadtools {

class CKvCenterStart : public CKvDrawArc {
 public:
  explicit CKvCenterStart(int32_t kind = 0) : m_kind(kind) {}

  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;
  int run() override;
  int compute(QyDbArc& arc) override;

  QyGePoint3d m_startPoint;
  QyGePoint3d m_cursorPoint;
  int32_t m_kind = 0;

 private:
  bool askFirstTwo();
  // The last prompt, repeated after every typed radius; a point ends it.
  bool askLast();
};

void ArcStartCenterPoint();
void ArcStartCenterAngle();
void ArcStartCenterLength();
void ArcCenterStartPoint();
void ArcCenterStartAngle();
void ArcCenterStartLength();

}  // namespace cadtools
