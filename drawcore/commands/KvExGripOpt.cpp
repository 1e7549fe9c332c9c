/*
 * Keeps the picked entities as a set inside one temporary display object per view and hangs a
 * shared object reactor on them. Most work starts from the display handle of the document's
 * current view, so without a document or view no frame is found. Changing the set marks the frame
 * dirty and invalidates the view's temporary buffer; the corners follow later in UpdateExtents,
 * reached through UpdateExGripObject or EndRunCommand. HitTest reads the frame as it stands and
 * recomputes nothing.
 */
#include "drawcore/commands/KvExGripOpt.h"

#include <set>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvExGripFunctions.h"
#include "drawcore/commands/KvExGripObject.h"
#include "drawcore/commands/KvExGripOptObjectReactor.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"

namespace {
const KvDynCreate* FrameClass() { return &KvExGripObject::classKvExGripObject; }

KvExGripObject* FrameOf(void* displayHandle) {
  if (displayHandle == nullptr) return nullptr;
  // Takes the first object of the frame class; AddEntityExGrips makes one only when this finds
  // none, so it adds no second frame to a view.
  const auto found = KvTempDisplayObjectControl::Get(displayHandle, FrameClass());
  return found.empty() ? nullptr : static_cast<KvExGripObject*>(found.front());
}

void DetachReactor(const QyDbObjectId& entity) {
  // Declared before the pointer so that it outlives it: locals go in reverse order, and the entity
  // is closed while the guard still holds.
  CDesableNodifyObjectModify quiet;
  QyDbObjectPointer<QyDbEntity> open(entity, QyDb::kForWrite);
  if (open.object() != nullptr) open->removeReactor(KvExGripOptObjectReactor::Instance());
}

bool SameIgnoringCase(const KvStringA& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    const auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  // Both strings must end together. "GridEdit" against "GridEditEx" stops at i = 8 with an 'E'
  // left in b, so they differ.
  return i == a.size() && b[i] == '\0';
}
}  // namespace

KvExGripOpt* KvExGripOpt::Instance() {
  static KvExGripOpt instance(nullptr);
  return &instance;
}

void* KvExGripOpt::CurrentView() const {
  return m_document != nullptr ? m_document->DisplayHandle() : nullptr;
}

KvExGripObject* KvExGripOpt::GetExGripObject(void* displayHandle) const {
  return FrameOf(displayHandle != nullptr ? displayHandle : CurrentView());
}

void KvExGripOpt::AddEntityExGrips(const QyDbObjectId& entity) {
  void* view = CurrentView();
  {
    // Both read opens end with this block, before the write open further down asks for the same
    // entity.
    QyDbObjectPointer<QyDbEntity> open(entity, QyDb::kForRead);
    if (open.object() == nullptr) return;
    QyDbObjectPointer<QyDbLayerTableRecord> layer(open->layerId(), QyDb::kForRead);
    if (layer.object() == nullptr || layer->isLocked()) return;
  }
  if (view == nullptr) return;
  KvExGripObject* frame = FrameOf(view);
  if (frame == nullptr) {
    frame = new KvExGripObject(view);
    if (!KvTempDisplayObjectControl::Append(frame, false)) return;
  }
  // The insert reports whether the id is new, so adding an entity twice does not make the frame
  // dirty again.
  if (frame->Entities().insert(entity).second) frame->SetDirty(true);
  KvDisplay::InvalidateTempObjectBufer(view);
  CDesableNodifyObjectModify quiet;
  CDisableCloseOption noClose;
  QyDbObjectPointer<QyDbEntity> write(entity, QyDb::kForWrite);
  if (write.object() != nullptr) write->addReactor(KvExGripOptObjectReactor::Instance());
}

void KvExGripOpt::ForgetIn(void* displayHandle, const QyDbObjectId& entity) {
  KvExGripObject* frame = FrameOf(displayHandle);
  if (frame == nullptr) return;
  frame->Entities().erase(entity);
  if (frame->Entities().empty()) frame->SetValid(false);
  frame->SetDirty(true);
  KvDisplay::InvalidateTempObjectBufer(displayHandle);
}

void KvExGripOpt::ForgetEntity(const QyDbObjectId& entity) {
  if (m_document == nullptr) return;
  void* current = CurrentView();
  // The current view is handled apart from the table, so its frame is updated even when the
  // document has no display table; the loop then skips that handle.
  ForgetIn(current, entity);
  if (KvDispalyTable* table = m_document->DispalyTable()) {
    std::vector<void*> handles;
    table->GetAllDisplayHandle(handles);
    for (void* handle : handles)
      if (handle != current) ForgetIn(handle, entity);
  }
}

void KvExGripOpt::RemoveEntity(const QyDbObjectId& entity) {
  DetachReactor(entity);
  ForgetEntity(entity);
}

void KvExGripOpt::RemoveAll() {
  void* view = CurrentView();
  KvExGripObject* frame = FrameOf(view);
  if (frame == nullptr) return;
  // A copy: an erased entity's close takes it out of the frame while the walk runs.
  const std::set<QyDbObjectId> ids = frame->Entities();
  for (const QyDbObjectId& id : ids) DetachReactor(id);
  frame->Entities().clear();
  frame->SetValid(false);
  frame->SetDirty(true);
  KvDisplay::InvalidateTempObjectBufer(view);
}

bool KvExGripOpt::IsEmpty() const {
  const KvExGripObject* frame = GetExGripObject();
  return frame == nullptr || frame->Entities().empty();
}

void KvExGripOpt::UpdateExGripObject() {
  if (KvExGripObject* frame = GetExGripObject()) frame->UpdateExtents();
}

bool KvExGripOpt::HitTest(const QyGePoint2d& cursor, ExGripHandle& hit) const {
  const KvExGripObject* frame = GetExGripObject();
  // Without a frame the test is not run and hit keeps the caller's value.
  return frame != nullptr && HitTestExGripHandles(*frame, cursor, hit);
}

void KvExGripOpt::EndRunCommand(KvDocBase* doc, const KvStringA& name, const QyEdCommand*) {
  if (SameIgnoringCase(name, "GridEditEx")) return;
  // The registered instance starts without a document, so it takes the one the event names before
  // looking for a frame.
  m_document = doc;
  KvExGripObject* frame = GetExGripObject();
  if (frame == nullptr) return;
  frame->UpdateExtents();
  KvDisplay::InvalidateTempObjectBufer(CurrentView());
}

void KvExGripOpt::DatabaseReInit(KvDocBase* doc) {
  // Set first, because RemoveAll finds its view through m_document.
  m_document = doc;
  RemoveAll();
}
