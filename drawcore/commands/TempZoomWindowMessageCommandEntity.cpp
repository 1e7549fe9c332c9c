/*
 * Draws the zoom window's band as four lines in drawing coordinates. The corners are stored in the
 * drawing but the rectangle is squared up in view coordinates, so each draw asks the document's
 * display for its current view data.
 */
#include "drawcore/commands/TempZoomWindowMessageCommandEntity.h"

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/view/KvViewData.h"

namespace KvTempObjects {

// Mixes the corners' view coordinates and converts back. With the view twisted by 45 degrees,
// corners (0, 0) and (4, 0) get (2, 2) and (2, -2) as the other two.
void ClacOrthViewRect(const KvViewData& view, const QyGePoint2d& first, const QyGePoint2d& second,
                      QyGePoint2d& third, QyGePoint2d& fourth) {
  const QyGePoint2d a = view.DToV(first);
  const QyGePoint2d b = view.DToV(second);
  third = view.VToD(QyGePoint2d(b.x, a.y));
  fourth = view.VToD(QyGePoint2d(a.x, b.y));
}

}  // namespace KvTempObjects

bool TempZoomWindowMessageCommandEntity::worldDraw(QyGiWorldDraw* draw) {
  if (document == nullptr || draw == nullptr) return true;
  void* display = document->DisplayHandle();
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr) return true;
  draw->subEntityTraits().setColor(7);
  QyGePoint2d third, fourth;
  KvTempObjects::ClacOrthViewRect(*view, firstCorner, secondCorner, third, fourth);
  auto at = [](const QyGePoint2d& p) { return QyGePoint3d(p.x, p.y, 0.0); };
  QyGiWorldGeometry& geometry = draw->geometry();
  // Goes round the outline: first, third, second, fourth and back.
  geometry.line(at(firstCorner), at(third));
  geometry.line(at(third), at(secondCorner));
  geometry.line(at(secondCorner), at(fourth));
  geometry.line(at(fourth), at(firstCorner));
  return true;
}
