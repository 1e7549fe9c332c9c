/*
 * Keeps the hover highlight as a list of graph units in one temporary object per display and draws
 * that list over the view. UpdateDynamicHighlight finds the entity under the resting cursor,
 * empties the list, draws the entity into it and asks for a redraw, and Draw then shows the units.
 * ClearDynamicHighlight takes the same steps back. The record's id and the list have to change
 * together, because the id alone decides whether the next check rebuilds the highlight.
 */
#include "cadapi/editor/KvDynamicHighlightGraphData.h"

#include <cmath>
#include <memory>

#include "base/core/KvNumeric.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/WinMessage.h"

namespace {
// Without a host callback the answer is false, so Draw goes on as usual.
bool HostPansInRealTime() {
  IKvArx* host = ArxData::Get().arxCallback;
  return host != nullptr && host->IsPanRunning();
}
}  // namespace

KvDynamicHighlightGraphData::KvDynamicHighlightGraphData(void* displayHandle)
    : GraphUnitOpt(displayHandle, false), KvTempDisplayObjectNoBuffer(displayHandle) {
  SetBuildBuffers(true);
}

KvDynamicHighlightGraphData::~KvDynamicHighlightGraphData() { Clear(); }

KV_IMPLEMENT_DYNAMIC(KvDynamicHighlightGraphData, KvTempDisplayObjectNoBuffer)

void KvDynamicHighlightGraphData::OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) {
  if (unit == nullptr) return;
  // The list is this object's alone: no query chain runs through these units.
  unit->resultNext = nullptr;
  // From here on the unit belongs to this list, and Clear gives it back; a unit freed elsewhere
  // would be freed twice.
  m_units.push_back(unit);
}

void KvDynamicHighlightGraphData::Clear() {
  for (SpaceData::stuGraphUnit* unit : m_units) FreeGraphUnitNoPrvGraph(unit);
  m_units.clear();
}

void KvDynamicHighlightGraphData::Draw(CDC* dc) {
  if (dc == nullptr || m_units.empty() || HostPansInRealTime()) return;
  KvViewData* view = KvDisplay::ViewData(GetDisplayHandle());
  if (view == nullptr) return;
  GraphUnitDraw draw(m_units, *view, GetSpaceData());
  draw.NormalCDCDraw(dc, true, 0, true, true);
}

// A new object is handed to the display's list by Append, so the next call finds it there instead
// of making a second one. With create false the result can be null.
KvDynamicHighlightGraphData* KvDynamicHighlightGraphData::Get(void* displayHandle, bool create) {
  if (displayHandle == nullptr) return nullptr;
  const auto found = KvTempObjects::Of<KvDynamicHighlightGraphData>(displayHandle);
  if (!found.empty()) return found.front();
  if (!create) return nullptr;
  auto* made = new KvDynamicHighlightGraphData(displayHandle);
  KvTempDisplayObjectControlNoBuffer::Append(made);
  return made;
}

namespace Kv {

void UpdateDynamicHighlight(KvDynamicHighlight& record, KvDocArx* document,
                            const QyGePoint3d& point) {
  if (!Kv::isDynamicHighlight()) return;
  record.document = document;
  if (document == nullptr || document->IsFastExit()) return;
  void* display = document->DisplayHandle();
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr) return;
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return;
  ScreenToClient(document->GetViewWindow(), &cursor);
  // The cursor goes through the view's present transform, so a pan or zoom since the point was
  // stored also counts as movement, even if the mouse itself stood still.
  const QyGePoint3d at =
      KvTempObjects::ClientToDrawing(*view, QyGePoint3d(cursor.x, cursor.y, 0.0));
  if (std::fabs(at.x - point.x) > KvBase::kDblEpsilon ||
      std::fabs(at.y - point.y) > KvBase::kDblEpsilon)
    return;
  QyDbObjectId first;
  KvDisplay::GetDataFromPointForFastExitWhenMessage(
      point.x, point.y, display, [] { return false; },
      [&first](long long found) {
        // The search can report several ids; only the first is kept.
        if (first.isNull()) first.setFromOldId(found);
      },
      -1.0);
  // Over empty space, or over the entity already highlighted, the list and the record stay as they
  // are and no redraw is asked for.
  if (first.isNull() || first == record.id) return;
  KvDynamicHighlightGraphData* data = KvDynamicHighlightGraphData::Get(display, true);
  data->Clear();
  // Forgotten before the open: if that fails, the record does not claim an entity whose units are
  // gone, and the next check tries again.
  record.id = QyDbObjectId();
  QyDbEntity* entity = nullptr;
  if (Kv::qydbOpenAcDbEntity(entity, first, QyDb::kForRead) != Qycore::eOk) return;
  {
    QyDbBlockReference* reference = QyDbBlockReference::cast(entity);
    // Lives in this block so that it spans the WorldDraw call and is gone before the entity is
    // closed.
    std::unique_ptr<QyDbBlockReferenceFastWorldDraw> fast;
    if (reference != nullptr) fast = std::make_unique<QyDbBlockReferenceFastWorldDraw>(reference);
    EntityWorldDrawOption option(data, document->GetDatabase(), false, false, true, 1.0,
                                 static_cast<QyGiRegenType>(10));
    option.WorldDraw(entity, false, QyDbObjectId());
  }
  record.id = first;
  document->RedrawView();
  entity->close();
}

void ClearDynamicHighlight(KvDynamicHighlight& record, KvDocArx* document) {
  // The id is reset even without a document, so that the next check cannot mistake the entity for
  // one still shown.
  record.id = QyDbObjectId();
  if (document == nullptr) return;
  KvDynamicHighlightGraphData* data =
      KvDynamicHighlightGraphData::Get(document->DisplayHandle(), false);
  if (data != nullptr && !data->isEmpty()) {
    data->Clear();
    document->RedrawView();
  }
}

}  // namespace Kv
