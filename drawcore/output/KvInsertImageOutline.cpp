/*
 * Draws a parallelogram as four separate lines, running round from the corner and back to it; the
 * position, scale and angle previews share it.
 */
#include "drawcore/output/KvInsertImageOutline.h"

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"

bool KvInsertImageOutline(QyGiWorldDraw* draw, const QyGePoint3d& corner, const QyGeVector3d& u,
                          const QyGeVector3d& v) {
  // Without a draw target nothing is drawn, and that counts as success.
  if (draw == nullptr) return true;
  draw->subEntityTraits().setColor(7);
  const QyGePoint3d right = corner + u;
  const QyGePoint3d top = right + v;
  const QyGePoint3d left = corner + v;
  QyGiWorldGeometry& geometry = draw->geometry();
  geometry.line(corner, right);
  geometry.line(right, top);
  geometry.line(top, left);
  geometry.line(left, corner);
  return true;
}
