// The drag of picked grips and their write-back: the body of "GridEdit".
#include <memory>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliGridEdit.h"
#include "drawcore/commands/KvExGripObject.h"
#include "drawcore/commands/KvExGripOpt.h"
#include "drawcore/commands/KvGripEditDispEntity.h"
#include "drawcore/commands/KvGripEditFocusObject.h"
#include "drawcore/commands/ReopenBlockReferenceForEdit.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/ML.h"
#include "kernel/desktop/KvTempDisplayObject.h"

namespace {
// Removes the editing marker when the drag ends, unless the document is going.
class CDisplayGripEdittingFocusObject {
 public:
  // Holds only the document, not the marker itself. DoGripEdit appends the marker before it builds
  // this guard, and the guard lives until the picked grips are written back or cancelled.
  explicit CDisplayGripEdittingFocusObject(KvDocBase* document) : m_document(document) {}
  ~CDisplayGripEdittingFocusObject() {
    if (m_document == nullptr || m_document->IsFastExit()) return;
    // Deletion goes by class, so no pointer to the marker has to be kept here.
    KvTempDisplayObjectControl::Del(m_document->DisplayHandle(),
                                    &KvGripEdittingFocusObject::classKvGripEdittingFocusObject);
  }
  // A copy would take the marker out when the first of the two ends, while the drag may still need
  // it.
  CDisplayGripEdittingFocusObject(const CDisplayGripEdittingFocusObject&) = delete;
  CDisplayGripEdittingFocusObject& operator=(const CDisplayGripEdittingFocusObject&) = delete;

 private:
  KvDocBase* m_document;
};

// Null when the current editor is not a QyEditorImp, so callers test it before they fire an event.
QyEditorImp* Editor() { return dynamic_cast<QyEditorImp*>(Kv::qyedEditor()); }

// Sets or clears the highlight of each picked entity to match the preview's XOR flag. An entity
// that cannot be opened for write is skipped and the others are still handled.
void MarkPicked(const std::map<QyDbObjectId, int32_t>& picked, bool highlight) {
  CDesableNodifyObjectModify quiet;
  for (const auto& entry : picked) {
    QyDbObjectPointer<QyDbEntity> entity(entry.first, QyDb::kForWrite);
    if (entity.object() == nullptr) continue;
    if (highlight)
      entity->highlight();
    else
      entity->unhighlight();
  }
}

void PrepareInput(KvDocArx* document, const QyGePoint3d& base) {
  QyDbDatabase* database = document != nullptr ? document->DataBase() : nullptr;
  if (database == nullptr) return;
  // The base point becomes LASTPOINT before the drag starts, so input that refers to the last
  // point counts from the grip.
  database->imp()->SysVar().SetSysVar(_T("LASTPOINT"), base, true);
  int status = 0;
  if (!database->imp()->SysVar().GetSysVar(_T("GETPOINTESTATUS"), status)) status = 0;
  // Clears bit 0 alone and keeps the other bits: 5 becomes 4, and 4 stays 4. A variable that
  // cannot be read counts as 0.
  database->imp()->SysVar().SetSysVar(_T("GETPOINTESTATUS"), static_cast<int32_t>(status & ~1),
                                      true);
}

// Moves the entity's picked grip to the point; true when it moved and the end was told.
void MoveGripTo(const QyDbObjectId& id, int index, const QyGePoint3d& c) {
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite) != Qycore::eOk) return;
  QyDbEntity* entity = QyDbEntity::cast(object);
  if (entity == nullptr) {
    object->close();
    return;
  }
  QyArray<QyGePoint3d> points;
  QyArray<int> modes;
  QyArray<int> geometry;
  // The index was stored when the grip was picked, so it is checked against the grips the entity
  // has now.
  if (entity->getGripPoints(points, modes, geometry) != Qycore::eOk || index < 0 ||
      index >= points.length()) {
    entity->close();
    return;
  }
  // No z: grips keep their height.
  const QyGeVector3d v(c.x - points[index].x, c.y - points[index].y, 0.0);
  // A grip already at the point in x and y is left alone, and no end event is fired for it.
  // Otherwise the vector runs from this grip's own place: a grip at (10, 5) dragged to (13, 9)
  // gives (3, 4, 0).
  if (v.isZeroLength()) {
    entity->close();
    return;
  }
  // On 0 the entity is already closed and the pointer may be null, so it must not be closed again
  // here.
  if (ReopenBlockReferenceForEdit(entity) == 0) return;
  QyArray<int> indices;
  indices.append(index);
  entity->moveGripPointsAt(indices, v);
  // The status object has to live through the recompute, hence its place in the condition. The
  // cast is unchecked and relies on a status being made for dimensions only.
  if (std::unique_ptr<CSetDimDragStatus> status = MakeDimDragStatus(index, entity, id))
    static_cast<QyDbDimension*>(entity)->recomputeDimBlock(true);
  // Read while the entity is still open, because the event below is fired after the close. By then
  // a listener can open the entity itself.
  QyDbDatabase* database = entity->database();
  entity->close();
  if (QyEditorImp* editor = Editor()) editor->FireGripEditEnded(database, id, index);
}
}  // namespace

// Closes a block reference that has attributes and opens it again for write, replacing the
// caller's pointer. Returns 1 with an open entity: the same one if it is no block reference or has
// no attributes, else the reopened one. Returns 0 with nothing left open, so the caller must drop
// the pointer.
int ReopenBlockReferenceForEdit(QyDbEntity*& entity) {
  auto* reference = QyDbBlockReference::cast(entity);
  if (reference == nullptr || reference->attributeIds().empty()) return 1;
  // The id is the only way back to the object after the close, so it is taken first.
  const QyDbObjectId id = reference->objectId();
  reference->assertWriteEnabled(true, true, true);
  reference->close();
  entity = nullptr;
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite) != Qycore::eOk) return 0;
  entity = QyDbEntity::cast(object);
  if (entity == nullptr) {
    object->close();
    return 0;
  }
  return 1;
}

void IntelliGridEdit::DoGripEdit() {
  auto* document = dynamic_cast<KvDocArx*>(GetDocument());
  // The preview works from the base point and picked grips that were stored before the command was
  // sent.
  auto preview = std::make_unique<KvGripEditDispEntity>(m_base, m_picked, document);
  auto jig = std::make_unique<KvGripEditJig>(preview.get());
  MarkPicked(m_picked, preview->XorFlag() != 0);
  if (GetDocument() != nullptr)
    KvTempDisplayObjectControl::Append(
        new KvGripEdittingFocusObject(GetDocument()->DisplayHandle(), m_base), false);
  {
    CDisplayGripEdittingFocusObject marker(GetDocument());
    PrepareInput(document, m_base);
    Kv::qyedUpdateDisplay();
    const std::vector<QyGeVector3d>& snaps = preview->SnapVectors();
    // The drag gets a null pointer instead of an empty list of snap vectors.
    const QyEdJig::DragStatus status =
        jig->drag(snaps.empty() ? nullptr : &snaps, nullptr, preview->XorFlag(), 2,
                  KvDrawData::Get().corelDrawMode ? 1 : 0, 0, 0);
    // Asked after the drag, because the document may have started to close while the drag ran. In
    // that case a cancelled drag opens no entities and fires no events.
    const bool exiting = GetDocument() == nullptr || GetDocument()->IsFastExit();
    if (status == QyEdJig::kNormal) {
      const QyGePoint3d c = preview->CurrentPoint();
      for (const auto& [id, index] : m_picked) MoveGripTo(id, index, c);
      // The stretched entities have new extents: the command's end recomputes the frame.
      if (KvExGripObject* frame = KvExGripOpt(GetDocument()).GetExGripObject())
        frame->SetDirty(true);
    } else if (!exiting) {
      for (const auto& [id, index] : m_picked) {
        QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
        QyDbDatabase* database = entity.object() != nullptr ? entity->database() : nullptr;
        // Closed before the event, as in MoveGripTo. An entity that cannot be opened is still
        // reported, with a null database.
        entity.close();
        if (QyEditorImp* editor = Editor()) editor->FireGripEditCancelled(database, id, index);
      }
    }
    // Each pick serves one drag, whether it was finished or cancelled.
    m_picked.clear();
  }
  // The jig holds a raw pointer to the preview, so it goes first.
  jig.reset();
  preview.reset();
}

void IntelliGridEdit::GridEditCommand() {
  Kv::qyutPrintf(_T("%s"),
                 ML::GetLanguageString("ID_GRIDEDIT", L"** 拉伸 ** \n指定拉伸点:").GetString());
  QyApDocument* active = Kv::qyDocManager()->curDocument();
  if (active == nullptr) return;
  IntelliCmdDocData* data = IntelliCmdDocDataContainer::Get().docData(active);
  // The handler belongs to the document that is current when the command runs; without one, only
  // the prompt appears.
  if (data != nullptr && data->GridEdit() != nullptr) data->GridEdit()->DoGripEdit();
}
