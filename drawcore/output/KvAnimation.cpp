/*
 * Plays frames over a document's view by drawing clones where hidden entities stood.
 * InitAnimationEntity puts a clone in the document's shared records and hides its source;
 * StartDraw then opens a collector, Draw feeds clones into it, and EndDraw has Present compose the
 * picture and copy it to the window. The records belong to the document's animation data, so
 * KvAnimation objects on one document share them, while the collector, the option and the drawing
 * flag belong to a single object. Without animation data the calls change nothing.
 */
#include "drawcore/output/KvAnimation.h"

#include <memory>

#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/output/CKvTwinkleGraphData.h"
#include "drawcore/output/KvDrawAnimationData.h"
#include "drawcore/output/KvDrawAnimationImp.h"
#include "drawcore/output/KvDrawAnimationTwinke.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/desktop/KvAnimationStatus.h"
#include "kernel/desktop/KvBmpDC.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CWnd.h"

namespace {

// Null also for a document of another class, which StartDraw and EndDraw treat as nothing to draw
// on.
KvDocArx* ArxDocument(KvDrawAnimationData* data) {
  return data != nullptr ? dynamic_cast<KvDocArx*>(data->Document()) : nullptr;
}

// The pointer leads into a map node: adding other records leaves it valid, erasing this one in
// Remove or Clear does not.
KvDrawAnimationData::Record* RecordOf(KvDrawAnimationData* data, const QyDbObjectId& id) {
  if (data == nullptr) return nullptr;
  auto found = data->Records().find(id);
  return found != data->Records().end() ? &found->second : nullptr;
}

// The frame reaches the view window in one copy: a picture of the view without the animated
// entities (they are hidden on the display), the clones drawn over it.
void Present(KvDocArx* document, CKvTwinkleGraphData& collector) {
  void* display = document->DisplayHandle();
  KvViewData* viewData = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  const HWND view = Kv::GetDocViewWindow(document);
  CWnd* window = view != nullptr ? CWnd::FromHandlePermanent(view) : nullptr;
  // A frame that collected no units copies nothing, so the window keeps the picture it already
  // has.
  if (collector.Units().empty() || viewData == nullptr || window == nullptr) return;
  RECT client{};
  window->GetClientRect(&client);
  KvBmpDC frame;
  if (!frame.Create(client.right - client.left, client.bottom - client.top,
                    document->GetViewGroundColor()))
    return;
  // The view's picture has to go into the frame before the clones; in the other order it would be
  // painted over them.
  KvDisplay::UpdateDisplay(document, display, &frame, 0, 0, nullptr, 0, false, false);
  GraphUnitDraw(collector.Units(), *viewData, collector.GetSpaceData())
      .NormalCDCDraw(&frame, false, 0, 0, 0);
  CDC* dc = window->GetDC();
  if (dc == nullptr) return;
  dc->BitBlt(0, 0, frame.Width(), frame.Height(), &frame, 0, 0, SRCCOPY);
  window->ReleaseDC(dc);
}

}  // namespace

// A control whose document has no animation data gives a null data pointer, which the methods test
// for.
KvAnimation::KvAnimation(COcxDlg* control)
    : m_imp(std::make_unique<KvDrawAnimationImp>(
          KvDrawAnimationData::Of(KvDocumentControl::DocumentOf(control)))) {}

KvAnimation::KvAnimation(KvDrawAnimationData* data)
    : m_imp(std::make_unique<KvDrawAnimationImp>(data)) {}

KvAnimation::~KvAnimation() {
  // A frame left open ends without being shown.
  if (m_imp->drawing) KvAnimationStatus::Instance()->SetDrawFrame(false);
}

void KvAnimation::InitAnimationEntity(const QyDbObjectId& id) {
  // Read access alone: the entity is hidden on the display, never changed, so the drawing is
  // not marked modified, no undo is recorded and a save stores it as it is.
  QyDbObjectPointer<QyDbEntity> source(id, QyDb::kForRead);
  if (source.object() == nullptr || source->database() == nullptr) return;
  // The data is found through the entity's own database, which is why this method needs no
  // KvAnimation object.
  QyApDocument* api = Kv::qyDocManager()->document(source->database());
  KvDrawAnimationData* data = api != nullptr ? KvDrawAnimationData::Of(api->Doc()) : nullptr;
  if (data == nullptr || RecordOf(data, id) != nullptr) return;
  QyRxObject* made = source->clone();
  QyDbEntity* clone = QyDbEntity::cast(made);
  // Nothing owns the copy yet, so one that is not an entity has to be deleted here.
  if (clone == nullptr) {
    delete made;
    return;
  }
  // The record is stored before the source is hidden, because Remove and Clear go by the records
  // to show sources again.
  data->Records()[id] = KvDrawAnimationData::Record{std::unique_ptr<QyDbEntity>(clone), false};
  KvEntityDisplayDataControl::SetHiddenOnDisplay(source.object(), true);
}

void KvAnimation::StartDraw() {
  KvDocArx* document = ArxDocument(m_imp->data);
  if (document == nullptr || !document->IsModelSpace()) return;
  KvAnimationStatus::Instance()->SetDrawFrame(true);
  m_imp->drawing = true;
  // A second StartDraw without an EndDraw keeps the collector, so units already drawn stay in the
  // frame.
  if (m_imp->collector != nullptr) return;
  // The option keeps a raw pointer to the collector, which therefore has to be made first and
  // freed last.
  m_imp->collector = std::make_unique<CKvTwinkleGraphData>(document->DisplayHandle());
  m_imp->option = std::make_unique<EntityWorldDrawOption>(
      m_imp->collector.get(), document->DataBase(), false, false, true, 1.0, kQyGiStandardDisplay);
}

void KvAnimation::Draw(const QyDbObjectId& id) {
  KvDrawAnimationData::Record* record = RecordOf(m_imp->data, id);
  // While the drawing flag is set the option exists, so this test also guards the call below.
  if (!m_imp->drawing || record == nullptr || record->stopped || record->clone == nullptr) return;
  m_imp->option->WorldDraw(record->clone.get(), false, QyDbObjectId());
}

void KvAnimation::EndDraw() {
  if (!m_imp->drawing) return;
  KvAnimationStatus::Instance()->SetDrawFrame(false);
  if (KvDocArx* document = ArxDocument(m_imp->data)) Present(document, *m_imp->collector);
  m_imp->option.reset();
  m_imp->collector.reset();
  m_imp->drawing = false;
}

// The clone stays owned by its record: callers must not delete it, nor keep the pointer past
// Remove or Clear.
QyDbEntity* KvAnimation::GetAnimationEntity(const QyDbObjectId& id) {
  KvDrawAnimationData::Record* record = RecordOf(m_imp->data, id);
  return record != nullptr && !record->stopped ? record->clone.get() : nullptr;
}

bool KvAnimation::Stop(const QyDbObjectId& id, bool stop) {
  if (m_imp->data == nullptr) return false;
  // The flag and the visibility change together or not at all: a source that cannot be opened
  // leaves its record as it was. Stopping, for example, sets stopped to true and hidden to false.
  auto change = [stop](const QyDbObjectId& source, KvDrawAnimationData::Record& record) {
    QyDbObjectPointer<QyDbEntity> entity(source, QyDb::kForRead);
    if (entity.object() == nullptr) return false;
    record.stopped = stop;
    KvEntityDisplayDataControl::SetHiddenOnDisplay(entity.object(), !stop);
    return true;
  };
  // With a null id the result is true even when there are no records or some source could not be
  // opened.
  if (id.isNull()) {
    for (auto& [source, record] : m_imp->data->Records())
      if (record.stopped != stop) change(source, record);
    return true;
  }
  KvDrawAnimationData::Record* record = RecordOf(m_imp->data, id);
  if (record == nullptr) return false;
  // A record already in the wanted state counts as success without opening its source.
  return record->stopped == stop || change(id, *record);
}

void KvAnimation::Remove(const QyDbObjectId& id) {
  if (RecordOf(m_imp->data, id) == nullptr) return;
  QyDbObjectPointer<QyDbEntity> source(id, QyDb::kForRead, true);
  if (source.object() != nullptr)
    KvEntityDisplayDataControl::SetHiddenOnDisplay(source.object(), false);
  // The record goes even when the source could not be opened, and the clone is freed with it.
  m_imp->data->Records().erase(id);
}

bool KvAnimation::Twinke(const QyDbObjectId& id, int count) {
  if (RecordOf(m_imp->data, id) == nullptr) return false;
  m_imp->data->Twinke().SetCount(id, count);
  return true;
}

// The result is true whether or not the entity was flashing, so it tells the caller nothing about
// that.
bool KvAnimation::DelTewink(const QyDbObjectId& id) {
  if (m_imp->data != nullptr) m_imp->data->Twinke().Remove(id);
  return true;
}

bool KvAnimation::DelAllTewink() {
  if (m_imp->data != nullptr) m_imp->data->Twinke().RemoveAll();
  return true;
}

void KvAnimation::SetTwinkeColor(const std::vector<unsigned long>& colours) {
  if (m_imp->data != nullptr) m_imp->data->Twinke().SetColours(colours);
}

void KvAnimation::SetTwinkeTime(int milliseconds) {
  if (m_imp->data != nullptr) m_imp->data->Twinke().SetPeriod(milliseconds);
}
