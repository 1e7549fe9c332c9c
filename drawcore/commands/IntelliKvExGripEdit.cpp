// The drag of an extended grip handle and its write-back: the body of "GridEditEx".
#include <memory>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliKvExGrip.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/commands/KvExGripDispEntity.h"
#include "drawcore/commands/KvExGripEdittingFocusObject.h"
#include "drawcore/commands/KvExGripObject.h"
#include "drawcore/commands/KvExGripOpt.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/ML.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"

namespace {
// The jig's special cursor in the CorelDRAW mode.
constexpr int kCorelDrawJigCursor = 7;

// Removes the editing marker when the drag ends, unless the document is going.
class CEdittingExGripFocusObject {
 public:
  // Built right after the marker is appended, and lives through the drag and the write-back, so
  // the marker disappears only when the frame has its new corners.
  explicit CEdittingExGripFocusObject(KvDocBase* document) : m_document(document) {}
  ~CEdittingExGripFocusObject() {
    if (m_document == nullptr || m_document->IsFastExit()) return;
    KvTempDisplayObjectControl::Del(m_document->DisplayHandle(),
                                    &KvExGripEdittingFocusObject::classKvExGripEdittingFocusObject);
  }
  // Not copyable, since a second guard would remove the marker early.
  CEdittingExGripFocusObject(const CEdittingExGripFocusObject&) = delete;
  CEdittingExGripFocusObject& operator=(const CEdittingExGripFocusObject&) = delete;

 private:
  KvDocBase* m_document;
};

// Computes the matrix for a handle dragged to the cursor from the frame's present corners. It
// changes nothing, so it gives the same result until the corners are set. False means that there
// is no view, or that the point stands for no transform.
bool FrameTransform(const KvExGripObject& frame, const ExGripHandle& handle,
                    const QyGePoint3d& cursor, QyGeMatrix3d& transform) {
  KvViewData* view = frame.GetViewData();
  if (view == nullptr) return false;
  const ExGripCorners& c = frame.Corners();
  // The last two corners go in swapped, as 0, 1, 3, 2, so the stored order must not be passed
  // straight through.
  return ComputeExGripTransform(handle.kind, ExGripFramePointOf(*view, handle, cursor), c[0], c[1],
                                c[3], c[2], transform);
}

// Tells the host which handle went where and which entities it moved.
void FireExGripEdit(const KvExGripObject& frame, const ExGripHandle& handle,
                    const QyGePoint3d& cursor) {
  // The order is what the host reads by: the handle's old place, the cursor point, then the entity
  // ids. Three entities make five entries.
  KvResbuf list;
  list.AddPoint(QyGePoint3d(handle.x, handle.y, 0.0));
  list.AddPoint(cursor);
  for (const QyDbObjectId& id : frame.Entities()) list.AddObjectId(id.asOldId());
  IKvDrawCustomEventBase* sink = KvDrawData::Get().customEventSink;
  if (sink == nullptr) return;
  CString reply;
  // The list and the reply are locals, so the pointers are good only during the call. The reply is
  // not used.
  sink->OnCustomEvent(KvDocumentControl::ControlOf(Kv::ActiveDoc()), CString(_T("Kv_ExGripEdit")),
                      &list, reply);
}
}  // namespace

bool ApplyExGripTransform(KvExGripObject& frame, const ExGripHandle& handle,
                          const QyGePoint3d& cursor) {
  QyGeMatrix3d transform;
  // The matrix is computed once, before any entity moves, so all of them get the same one. On
  // false no entity has been touched.
  if (!frame.IsValid() || !FrameTransform(frame, handle, cursor, transform)) return false;
  for (const QyDbObjectId& id : frame.Entities()) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    // An entity that cannot be opened is left where it is, and the result is still true. The
    // frame's corners are not moved here; that is the caller's part.
    if (entity.object() == nullptr) continue;
    entity->transformBy(transform);
  }
  return true;
}

void IntelliKvExGrip::DoExGripEdit() {
  KvDocBase* document = GetDocument();
  if (document == nullptr) return;
  KvExGripObject* frame = KvExGripOpt(document).GetExGripObject();
  // Leaves before the preview and the marker exist, so there is nothing to undo.
  if (frame == nullptr || frame->Entities().empty() || !frame->IsValid()) return;
  auto preview = std::make_unique<KvExGripDispEntity>(frame->Corners(), m_picked, frame->Entities(),
                                                      frame->GetViewData());
  // The jig keeps a raw pointer to the preview, so the preview has to outlive it.
  auto jig = std::make_unique<KvExGripJig>(preview.get());
  const bool corel = KvDrawData::Get().corelDrawMode;
  {
    KvTempDisplayObjectControl::Append(
        new KvExGripEdittingFocusObject(document->DisplayHandle(), m_picked, frame->Corners()),
        false);
    CEdittingExGripFocusObject marker(document);
    Kv::qyedUpdateDisplay();
    if (corel) jig->setSpecialCursorType(kCorelDrawJigCursor);
    const QyEdJig::DragStatus status = jig->drag(nullptr, nullptr, 0, 2, corel ? 1 : 0, 0, 0);
    // The drag ran the view's messages: look the frame up again.
    frame = KvExGripOpt(document).GetExGripObject();
    // A cancelled drag, or a frame that went away during it, changes no entity and sends no event.
    if (status == QyEdJig::kNormal && frame != nullptr) {
      const QyGePoint3d cursor = preview->CurrentPoint();
      // A point that stands for no transform changes nothing, so there is nothing to tell.
      if (ApplyExGripTransform(*frame, m_picked, cursor)) {
        QyGeMatrix3d transform;
        // The entities have moved but the corners have not, so this yields the matrix just
        // applied. It has to come before SetCorners, after which it would start from the moved
        // corners.
        if (frame->IsValid() && FrameTransform(*frame, m_picked, cursor, transform)) {
          // All four corners are moved in a copy and set together. For a shift by (5, 0), a corner
          // at (2, 1) goes to (7, 1).
          ExGripCorners corners = frame->Corners();
          for (QyGePoint3d& corner : corners) corner.transformBy(transform);
          frame->SetCorners(corners);
        }
        // Sent even when the corners could not be updated, because the entities were already
        // transformed.
        FireExGripEdit(*frame, m_picked, cursor);
      }
    }
  }
  // The jig goes before the preview it points to.
  jig.reset();
  preview.reset();
}

void IntelliKvExGrip::GridEditExCommand() {
  Kv::qyutPrintf(_T("%s"),
                 ML::GetLanguageString("ID_GRIDEDIT", L"** 拉伸 ** \n指定拉伸点:").GetString());
  QyApDocument* active = Kv::qyDocManager()->curDocument();
  if (active == nullptr) return;
  IntelliCmdDocData* data = IntelliCmdDocDataContainer::Get().docData(active);
  // Runs on the current document's handler, whose m_picked was filled by the click that sent the
  // command.
  if (data != nullptr && data->ExGrip() != nullptr) data->ExGrip()->DoExGripEdit();
}
