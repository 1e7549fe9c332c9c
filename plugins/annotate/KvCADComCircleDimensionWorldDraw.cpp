/*
 * Works in two stages that share the kept measures: stage 0 looks for a circle under the cursor
 * and stores its values, any other stage draws a temporary label from them.
 */
#include "plugins/annotate/KvCADComCircleDimensionWorldDraw.h"

#include "cadapi/entities/QyDbCircle.h"
#include "plugins/annotate/KvCADComCircleDimension.h"
#include "plugins/annotate/KvCursorPick.h"

namespace {

// The circle's values are worked out with this value of pi, not the full-precision one.
constexpr double kPi = 3.1415926;

}  // namespace

bool KvCADComCircleDimensionWorldDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  if (m_stage == 0) {
    m_circleFound = annotate::PickUnderCursor({_T("圆")}, point, draw, [&](QyDbEntity& entity) {
      const QyDbCircle* circle = QyDbCircle::cast(&entity);
      if (circle == nullptr) return;
      const double r = circle->radius();
      m_radius = r;
      // Radius 10 gives perimeter 62.831852 and area 314.15926.
      m_perimeter = r * 2 * kPi;
      m_area = r * r * kPi;
      m_center = circle->center();
    });
    return true;
  }
  // The values go in unscaled, because the label's explode applies the scale.
  KvCADComCircleDimension preview(point, m_area, m_perimeter, m_radius);
  (void)preview.worldDraw(draw);
  return true;
}
