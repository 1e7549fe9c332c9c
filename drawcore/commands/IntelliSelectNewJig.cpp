#include "drawcore/commands/IntelliSelectNewJig.h"

#include <cmath>

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/commands/IntelliSelectNewEnt.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/WinMessage.h"

IntelliSelectNewJig::IntelliSelectNewJig(IntelliSelectNewEnt* entity) : m_entity(entity) {
  if (m_entity != nullptr) m_entity->jig = this;
}

IntelliSelectNewJig::~IntelliSelectNewJig() { delete m_entity; }

QyDbEntity* IntelliSelectNewJig::entity() const { return m_entity; }

QyEdJig::DragStatus IntelliSelectNewJig::sampler() {
  setUserInputControls(2);
  setSpecialCursorType(13);
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, 3);
  if (status != kNormal) return status;
  if (m_entity != nullptr) m_entity->secondCorner = point;
  return kNormal;
}

QyEdJig::DragStatus IntelliSelectNewJig::Run(KvDocArx* document) {
  IntelliSelect* selection = IntelliSelect::OfDocument(document);
  KvViewData* view = document != nullptr ? document->ViewData() : nullptr;
  if (selection == nullptr || view == nullptr) return kCancel;
  auto* band = new IntelliSelectNewEnt(selection->FirstCorner(), document);
  // The view's x axis in the drawing gives its twist.
  const QyGePoint2d origin = view->VToD(QyGePoint2d(0, 0)), unit = view->VToD(QyGePoint2d(1, 0));
  band->twist = std::atan2(unit.y - origin.y, unit.x - origin.x);
  IntelliSelectNewJig jig(band);
  const DragStatus status = jig.drag();
  if (status != kNormal) return status;
  const QyGePoint3d& first = band->firstCorner;
  const QyGePoint3d& second = band->secondCorner;
  selection->SelectByWindow(first.x, first.y, second.x, second.y, GetKeyState(VK_CONTROL) < 0,
                            GetKeyState(VK_SHIFT) < 0);
  document->RedrawView();
  return status;
}
