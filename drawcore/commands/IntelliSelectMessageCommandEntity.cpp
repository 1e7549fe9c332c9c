/*
 * Draws the band as four lines in drawing coordinates. Both corners are read afresh on each draw
 * from the public members the command updates, and the view supplies the screen's directions, so
 * without a document, display or view nothing is drawn.
 */
#include "drawcore/commands/IntelliSelectMessageCommandEntity.h"

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/commands/IntelliSelectMessageCommand.h"
#include "drawcore/commands/TempDynDisplayMessageCommandGraphData.h"
#include "drawcore/commands/TempZoomWindowMessageCommandEntity.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/view/KvViewData.h"

bool IntelliSelectMessageCommandEntity::worldDraw(QyGiWorldDraw* draw) {
  KvDocBase* document = command != nullptr ? command->GetDocument() : nullptr;
  if (document == nullptr || draw == nullptr) return true;
  void* display = document->DisplayHandle();
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr) return true;
  draw->subEntityTraits().setColor(7);
  QyGePoint2d third, fourth;
  // The two known corners form one diagonal and this call fills in the other, which is why the
  // lines below run first, third, second, fourth and back to first.
  KvTempObjects::ClacOrthViewRect(*view, firstCorner, secondCorner, third, fourth);
  // The same screen direction the selection goes by, so the band shows what will be selected.
  if (TempDynDisplayMessageCommandGraphData* graphics = command->Graphics())
    graphics->SetDash(IntelliSelect::IsCrossing(view, firstCorner, secondCorner));
  auto at = [](const QyGePoint2d& p) { return QyGePoint3d(p.x, p.y, 0.0); };
  QyGiWorldGeometry& geometry = draw->geometry();
  geometry.line(at(firstCorner), at(third));
  geometry.line(at(third), at(secondCorner));
  geometry.line(at(secondCorner), at(fourth));
  geometry.line(at(fourth), at(firstCorner));
  return true;
}
