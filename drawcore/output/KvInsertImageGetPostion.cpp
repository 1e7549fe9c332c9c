/*
 * Draws the unturned outline with its corner at the cursor, keeping nothing from one call to the
 * next.
 */
#include "drawcore/output/KvInsertImageGetPostion.h"

#include "drawcore/output/KvInsertImageOutline.h"

bool KvInsertImageGetPostion::worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) {
  return KvInsertImageOutline(draw, point, QyGeVector3d(m_width, 0, 0),
                              QyGeVector3d(0, m_height, 0));
}
