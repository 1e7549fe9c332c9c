/*
 * Owns a display handle from construction to destruction and draws the units within its view's
 * window into a DC.
 */
#include "cadapi/draw/KvOwnDisplay.h"

#include <vector>

#include "cadapi/draw/KvLineGraphProperty.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

KvOwnDisplay::KvOwnDisplay() : m_handle(KvDisplay::InitDisplay(nullptr, nullptr)) {}

KvOwnDisplay::~KvOwnDisplay() {
  if (m_handle == nullptr) return;
  KvDisplay::Release(m_handle);
  // The handle serves here only as the registry key. The records go last because graph units point
  // at them until the display is released.
  GraphUnitPropertyManage::ReleaseDisplay(m_handle);
}

void KvOwnDisplay::Draw(CDC* dc) const {
  if (m_handle == nullptr) return;
  KvViewData* view = KvDisplay::ViewData(m_handle);
  SpaceData* space = KvDisplay::TraitsSearchSpace(m_handle);
  if (view == nullptr || space == nullptr) return;
  // The view's opposite corners, (0,0) and its full extents, are converted to logical coordinates
  // to give the query window.
  const QyGePoint3d low = view->VToL(QyGePoint3d(0.0, 0.0, 0.0));
  const QyGePoint3d high = view->VToL(QyGePoint3d(view->GetVxlong(), view->GetVylong(), 0.0));
  std::vector<SpaceData::stuGraphUnit*> chains;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  if (!space->GetForDisplayAndVirtual(low.x, low.y, high.x, high.y, chains, virtualChain)) return;
  GraphUnitDraw draw(chains, *view, space);
  draw.NormalCDCDraw(dc);
}
