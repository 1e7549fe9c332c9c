// The repaint of a display through a device context: the units of the display's view window
// and the temporary objects over them.
#include <algorithm>
#include <vector>

#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#include "platform/ui/CDC.h"

void KvDisplay::UpdateDisplay(KvDocBase* doc, void* handle, CDC* dc, int, int, KvBmpDC*, int, bool,
                              bool) {
  if (dc == nullptr) {
    dc = doc != nullptr ? doc->GetViewDC() : nullptr;
    if (dc == nullptr) return;
    CBitmap* picture = dc->GetCurrentBitmap();
    if (picture != nullptr)
      dc->FillSolidRect(0, 0, picture->Width(), picture->Height(),
                        static_cast<COLORREF>(doc->GetViewGroundColor()));
  }
  if (handle == nullptr) return;
  KvViewData* view = KvDisplay::ViewData(handle);
  SpaceData* space = KvDisplay::TraitsSearchSpace(handle);
  if (view != nullptr && space != nullptr) {
    // The logic box of all four view corners: a twisted view's other diagonal reaches beyond
    // the box of the first.
    const double w = view->GetVxlong(), h = view->GetVylong();
    const QyGePoint3d corners[4] = {
        view->VToL(QyGePoint3d(0.0, 0.0, 0.0)), view->VToL(QyGePoint3d(w, 0.0, 0.0)),
        view->VToL(QyGePoint3d(w, h, 0.0)), view->VToL(QyGePoint3d(0.0, h, 0.0))};
    QyGePoint3d low = corners[0], high = corners[0];
    for (const QyGePoint3d& c : corners) {
      low.x = std::min(low.x, c.x);
      low.y = std::min(low.y, c.y);
      high.x = std::max(high.x, c.x);
      high.y = std::max(high.y, c.y);
    }
    std::vector<SpaceData::stuGraphUnit*> chains;
    SpaceData::stuGraphUnit* virtualChain = nullptr;
    if (space->GetForDisplayAndVirtual(low.x, low.y, high.x, high.y, chains, virtualChain)) {
      GraphUnitDraw draw(chains, *view, space);
      draw.NormalCDCDraw(dc);
    }
  }
  KvTempDisplayObjectControlNoBuffer::DrawAll(handle, dc);
}
