/*
 * Turns a frame list into mark entities in the drawing and back again. All operations start from
 * MarkIds, which selects the marks by type name, so the drawing itself holds the state and no list
 * is kept here. Marks the user has moved or erased in between are therefore read back as they now
 * stand.
 */
#include "cadshell/batch/KvBatchPrintMarks.h"

#include <vector>

#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadshell/batch/QyDbNewBatchPrintMark.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyGeVector3d.h"

namespace {

constexpr std::uint16_t kLayerColour = 24;

// The entities of the marks' DXF name in the active document's layout. The entity type's group
// code 0 would end the list at once and leave no filter, so that every entity of the layout
// were taken: the type goes under its list code.
std::vector<QyDbObjectId> MarkIds() {
  std::vector<QyDbObjectId> ids;
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, L"BatchPrintMark", KvRb::kRtNone);
  if (filter == nullptr) return ids;
  std::int32_t set[2] = {0, 0};
  const int status = Kv::qyedSSGet(L"X", nullptr, nullptr, filter, set);
  Kv::qyutRelRb(filter);
  // Any status but normal, as when nothing matches, gives an empty list, and the callers' loops
  // then do nothing.
  if (status != KvRb::kNormal) return ids;
  std::int32_t count = 0;
  Kv::qyedSSLength(set, &count);
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t name[2] = {0, 0};
    QyDbObjectId id;
    if (Kv::qyedSSName(set, i, name) == KvRb::kNormal &&
        Kv::qydbGetObjectId(id, name) == Qycore::eOk)
      ids.push_back(id);
  }
  Kv::qyedSSFree(set);
  return ids;
}

}  // namespace

void KvBatchPrintMarks::EraseMarks() {
  for (const QyDbObjectId& id : MarkIds()) {
    QyDbObjectPointer<QyDbEntity> mark(id, QyDb::kForWrite);
    if (mark.openStatus() == Qycore::eOk) mark->erase();
  }
}

// The cast guards the call to frameNumber: an entity of another class gives null and is left
// alone.
void KvBatchPrintMarks::EraseMarksNumbered(std::int32_t number) {
  for (const QyDbObjectId& id : MarkIds()) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.openStatus() != Qycore::eOk) continue;
    QyDbNewBatchPrintMark* mark = QyDbNewBatchPrintMark::cast(entity.object());
    if (mark != nullptr && mark->frameNumber() == number) mark->erase();
  }
}

void KvBatchPrintMarks::MakeMarks(const BatchPrintFrameList& frames, COcxDlg* control) {
  EraseMarks();
  QyCmColor colour;
  colour.setColorIndex(kLayerColour);
  const QyDbObjectId layer = KplDbgUtils::addLayer(kLayer, QyDbObjectId(), &colour);
  // Two screen pixels as a drawing length, so the margin depends on the zoom at the time of the
  // call.
  const double d =
      KvDraw::ViewLongToDocCoord(control != nullptr ? control : KvDraw::GetCurOcxHandle(), 2);
  for (const BatchPrintFrame& frame : frames) {
    // The unit diagonal spreads the margin over both axes. For corners (0,0) and (300,400), u is
    // (0.6,0.8); with d at 10 the mark runs from (-6,-8) to (306,408).
    QyGeVector3d u = frame.maxCorner - frame.minCorner;
    u.normalize();
    auto* mark = new QyDbNewBatchPrintMark();
    mark->setCorners(frame.minCorner - u * d, frame.maxCorner + u * d);
    mark->setFrameNumber(frame.number);
    if (!layer.isNull()) mark->setLayer(layer);
    // A mark that was not added still belongs to this function and is deleted; an added one
    // belongs to the drawing and is only closed.
    if (KplDbgUtils::addToCurrentSpace(mark) != Qycore::eOk) {
      delete mark;
      continue;
    }
    mark->close();
  }
}

// The margin added by MakeMarks is not taken off again, so these frames are slightly larger than
// the ones first marked.
void KvBatchPrintMarks::ReadMarks(BatchPrintFrameList& frames) {
  frames.clear();
  for (const QyDbObjectId& id : MarkIds()) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    const QyDbNewBatchPrintMark* mark = QyDbNewBatchPrintMark::cast(entity.object());
    if (mark == nullptr) continue;
    frames.push_back({mark->frameNumber(), mark->corner1(), mark->corner2()});
  }
}
