// The repaint of a display through a device context: the units of the display's view window
// and the temporary objects over them; and the drawing of another window of a display.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/core/IKernel.h"
#include "kernel/core/KernelData.h"
#include "kernel/desktop/KvDisplayCallUp.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

namespace {

// Draws the units of the space data that fall in the view's window onto the DC.
void DrawViewWindow(KvViewData& view, SpaceData& space, CDC* dc) {
  // The logic box of all four view corners: a twisted view's other diagonal reaches beyond
  // the box of the first.
  const double w = view.GetVxlong(), h = view.GetVylong();
  const QyGePoint3d corners[4] = {
      view.VToL(QyGePoint3d(0.0, 0.0, 0.0)), view.VToL(QyGePoint3d(w, 0.0, 0.0)),
      view.VToL(QyGePoint3d(w, h, 0.0)), view.VToL(QyGePoint3d(0.0, h, 0.0))};
  QyGePoint3d low = corners[0], high = corners[0];
  for (const QyGePoint3d& c : corners) {
    low.x = std::min(low.x, c.x);
    low.y = std::min(low.y, c.y);
    high.x = std::max(high.x, c.x);
    high.y = std::max(high.y, c.y);
  }
  std::vector<SpaceData::stuGraphUnit*> chains;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  if (space.GetForDisplayAndVirtual(low.x, low.y, high.x, high.y, chains, virtualChain)) {
    // The virtual units are those of highlighted (selected) entities: they are drawn as usual,
    // after the others so that nothing covers them, and never left out.
    if (virtualChain != nullptr) chains.push_back(virtualChain);
    GraphUnitDraw draw(chains, view, &space);
    draw.NormalCDCDraw(dc);
  }
}

}  // namespace

KvSystemEventCallUpDisplayFunManager& Kv::SystemEventCallUpDisplayFunManager() {
  static KvSystemEventCallUpDisplayFunManager manager;
  return manager;
}

void KvDisplay::UpdateDisplay(KvDocBase* doc, void* handle, CDC* dc, int, int, KvBmpDC*, int,
                              bool first, bool second) {
  const bool ownPicture = dc == nullptr;
  if (dc == nullptr) {
    dc = doc != nullptr ? doc->GetViewDC() : nullptr;
    if (dc == nullptr) return;
    CBitmap* picture = dc->GetCurrentBitmap();
    if (picture != nullptr)
      dc->FillSolidRect(0, 0, picture->Width(), picture->Height(),
                        static_cast<COLORREF>(doc->GetViewGroundColor()));
    // The host's background lies under the drawing of the view's own picture.
    if (IKernel* host = KernelData::Instance().m_host) host->PaintBackground(doc, dc);
  }
  if (handle == nullptr) return;
  // A repaint of the view's own picture shows every unit as it is now.
  if (ownPicture) KvDisplay::ValidateAllBufer(handle);
  KvViewData* view = KvDisplay::ViewData(handle);
  SpaceData* space = KvDisplay::TraitsSearchSpace(handle);
  if (view != nullptr && space != nullptr) DrawViewWindow(*view, *space, dc);
  KvTempDisplayObjectControlNoBuffer::DrawAll(handle, dc);
  KvTempDisplayObjectControl::DrawAll(handle, dc);
  // What the host animates lies over the drawing, under the overlays.
  if (IKernel* host = KernelData::Instance().m_host)
    host->PaintAnimation(static_cast<KvDisplay*>(handle), dc);
  // The host's overlays lie over the whole picture; whether a view shows them is the host's.
  if (IKernel* host = KernelData::Instance().m_host) {
    host->PaintUcsIcon(static_cast<KvDisplay*>(handle), dc);
    host->PaintScaleBar(static_cast<KvDisplay*>(handle), dc);
  }
  Kv::SystemEventCallUpDisplayFunManager().FireCallUpDisplayFun(handle, first, second);
}

bool KvDisplay::CoustomViewParamForDisplay(void* handle, int width, int height, double x1,
                                           double y1, double x2, double y2, CDC* dc,
                                           const uint32_t* background, bool, bool, void*, void*) {
  if (handle == nullptr || dc == nullptr || width <= 0 || height <= 0) return false;
  KvViewData* own = KvDisplay::ViewData(handle);
  SpaceData* space = KvDisplay::TraitsSearchSpace(handle);
  if (own == nullptr || space == nullptr) return false;
  // A view of its own over the same logic space: the display's units are kept in the logic
  // coordinates of its view, so the window must be shown without moving the logic square.
  KvViewData view(nullptr, false, width, height, nullptr, nullptr);
  own->copyTo(&view);
  bool recomputed = false;
  if (!view.ZoomW(QyGePoint3d(x1, y1, 0.0), QyGePoint3d(x2, y2, 0.0), recomputed) || recomputed)
    return false;
  if (background != nullptr)
    dc->FillSolidRect(0, 0, width, height, static_cast<COLORREF>(*background));
  DrawViewWindow(view, *space, dc);
  return true;
}

int KvDisplay::GripRectWdith(KvViewBase*) { return Kv::GripRectWdith(); }
