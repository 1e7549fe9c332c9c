/*
 * Serves two prompts with one object: stage 0 looks for a line under the cursor and stores the
 * foot, and stage 1 draws a temporary dimension from that foot. The stage should change only once
 * lineFound has reported a catch, as the foot means nothing before.
 */
#include "plugins/annotate/KvCADPtToLineDimensionWorldDraw.h"

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "plugins/annotate/KvCADPtToLineDimension.h"
#include "plugins/annotate/KvCursorPick.h"

bool KvCADPtToLineDimensionWorldDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  if (m_stage == 0) {
    // The flag is overwritten at each cursor position, so leaving the line clears it, while the
    // foot keeps its last value.
    m_lineFound =
        annotate::PickUnderCursor({_T("直线"), _T("多段线")}, point, draw, [&](QyDbEntity& entity) {
          // Found whatever the nearest point reports: the foot stays as it was then.
          if (CString(entity.appName()) == _T("直线")) {
            if (auto* line = QyDbLine::cast(&entity))
              (void)line->getClosestPointTo(m_firstPoint, m_footPoint, true);
          } else if (auto* polyline = QyDbPolyline::cast(&entity)) {
            (void)polyline->getClosestPointTo(m_firstPoint, m_footPoint, true);
          }
        });
    return true;
  }
  KvCADPtToLineDimension preview;
  preview.setPoint1(m_firstPoint);
  preview.setPoint2(m_footPoint);
  preview.setPoint3(point);
  (void)preview.KvCADDimension::worldDraw(draw);
  return true;
}
