/*
 * Derives the two missing corners of the box from the two known ones and draws each side as a
 * polyline of two points.
 */
#include "plugins/cadtools/cut/QyChooseMatrix.h"

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"

namespace {

void Side(QyGiWorldDraw* draw, const QyGePoint3d& from, const QyGePoint3d& to) {
  const QyGePoint3d points[2] = {from, to};
  (void)draw->geometry().polyline(2, points, nullptr, -1);
}

}  // namespace

bool QyChooseMatrix::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& cursor) {
  if (draw == nullptr) return false;
  // With the first corner at (2, 3) and the cursor at (8, 7), these are (2, 7) and (8, 3).
  const QyGePoint3d firstXCursorY(m_first.x, cursor.y, 0);
  const QyGePoint3d cursorXFirstY(cursor.x, m_first.y, 0);
  Side(draw, m_first, firstXCursorY);
  Side(draw, m_first, cursorXFirstY);
  Side(draw, cursor, cursorXFirstY);
  Side(draw, cursor, firstXCursorY);
  return false;
}
