/*
 * Paints the unstopped clones over a DC that already holds the view. The clones are first
 * collected as graph units, then drawn onto a bitmap copy of the DC's content, which goes back in
 * one blit so that the DC shows no half-drawn state. A missing document, display or DC, a
 * paper-space document or an empty collection ends the work with the DC untouched.
 */
#include "drawcore/output/KvDrawDrawAnimationForUpdisplay.h"

#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "drawcore/output/CKvTwinkleGraphData.h"
#include "drawcore/output/KvDrawAnimationData.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/desktop/KvBmpDC.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

void KvDrawDrawAnimationForUpdisplay::OnDraw(void* display, CDC* dc) {
  auto* document = m_data != nullptr ? dynamic_cast<KvDocArx*>(m_data->Document()) : nullptr;
  KvViewData* viewData = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (document == nullptr || dc == nullptr || viewData == nullptr || !document->IsModelSpace())
    return;
  CKvTwinkleGraphData collector(display);
  {
    // The inner block ends the option's life before the collector's units are read.
    EntityWorldDrawOption option(&collector, document->DataBase(), false, false, true, 1.0,
                                 kQyGiStandardDisplay);
    for (auto& [id, record] : m_data->Records())
      if (!record.stopped && record.clone != nullptr)
        option.WorldDraw(record.clone.get(), false, QyDbObjectId());
  }
  if (collector.Units().empty()) return;
  KvBmpDC picture;
  const int width = static_cast<int>(viewData->GetVxlong());
  const int height = static_cast<int>(viewData->GetVylong());
  if (!picture.Create(width, height, 0)) return;
  // The present content goes in first, since the closing SRCCOPY overwrites the whole area of the
  // DC.
  picture.BitBlt(0, 0, width, height, dc, 0, 0, SRCCOPY);
  GraphUnitDraw(collector.Units(), *viewData, collector.GetSpaceData())
      .NormalCDCDraw(&picture, false, 0, 0, 0);
  dc->BitBlt(0, 0, width, height, &picture, 0, 0, SRCCOPY);
}
