/*
 * Works in two stages on one object: stage 0 copies the geometry of the arc under the cursor, and
 * any other stage draws a temporary dimension from that copy.
 */
#include "plugins/annotate/KvCADArcLengthDimensionWorldDraw.h"

#include "cadapi/entities/QyDbArc.h"
#include "plugins/annotate/KvCADArcLengthDimension.h"
#include "plugins/annotate/KvCursorPick.h"

bool KvCADArcLengthDimensionWorldDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  if (m_stage == 0) {
    // m_arcFound is overwritten by every call in this stage, so it reflects the latest cursor
    // position only.
    m_arcFound = annotate::PickUnderCursor({_T("圆弧")}, point, draw, [&](QyDbEntity& entity) {
      const QyDbArc* arc = QyDbArc::cast(&entity);
      if (arc == nullptr) return;
      m_center = arc->center();
      m_startAngle = arc->startAngle();
      m_endAngle = arc->endAngle();
      m_radius = arc->radius();
    });
    return true;
  }
  KvCADArcLengthDimension preview(m_radius, m_center, m_startAngle, m_endAngle, point);
  (void)preview.worldDraw(draw);
  return true;
}
