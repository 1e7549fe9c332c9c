/*
 * Finds a chain dimension through the shared pick and keeps its grip points as the chain to label.
 * They are replaced only inside the callback, and ViewLengthCommand passes them to the new labels
 * at each click.
 */
#include "plugins/annotate/KvCADViewLengthDimensionWorldDraw.h"

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/annotate/KvCursorPick.h"

bool KvCADViewLengthDimensionWorldDraw::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  // Found without the pick square: the chain is marked by a circle of the pick's reach.
  (void)annotate::PickUnderCursor(
      {_T("KvCAD KvCADConTiDimension Entity")}, point, nullptr, [&](QyDbEntity& entity) {
        // Converted anew at each call, since the drawing length of a number of view pixels depends
        // on the current zoom.
        const double reach = KvDraw::ViewLongToDocCoord(KvDraw::GetCurOcxHandle(), 20);
        if (draw != nullptr) draw->geometry().circle(point, reach, QyGeVector3d::kZAxis);
        // Emptied first, because a getGripPoints such as the rectangle dimension's appends to what
        // the array already holds.
        m_points.setLogicalLength(0);
        QyArray<int> modes, ids;
        (void)entity.getGripPoints(m_points, modes, ids);
      });
  return true;
}
