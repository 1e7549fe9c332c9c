/*
 * Moves each model-space entity by the world-to-user matrix, so that coordinates once read in the
 * user system become world coordinates. The order matters: the matrix is read, the user system is
 * reset to world, the view twist is cleared, and only then are the entities transformed and the
 * view fitted.
 */
#include "plugins/sampleapp/KvRotatePaper.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/win/Debug.h"

namespace sampleapp {
namespace {

void FitView() {
  QyApDocManager* documents = Kv::qyDocManager();
  if (documents != nullptr && documents->curDocument() != nullptr)
    Kv::ZoomE(documents->curDocument());
}

// Exactly the identity: a user system off by any amount still moves the drawing.
bool IsIdentity(const QyGeMatrix3d& matrix) {
  for (unsigned int row = 0; row < 4; ++row) {
    for (unsigned int column = 0; column < 4; ++column) {
      if (matrix(row, column) != QyGeMatrix3d::kIdentity(row, column)) return false;
    }
  }
  return true;
}

}  // namespace

bool RotatePaperFunction(const KvResbuf*, KvResbuf*) {
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  QyDbDatabase* database = KvDraw::GetDatabase(control);
  // Refused before anything is changed.
  if (database == nullptr || !KvDraw::IsModelSpace(control)) {
    OutputDebugString(_T("!KvDraw::IsModelSpace()"));
    return false;
  }
  // Read before the reset below; afterwards the user system is the world and the matrix would move
  // nothing.
  QyGeMatrix3d toUser;
  KplDbgUtils::getWcsToUcsMatrix(toUser, database);
  KvDraw::SetUcsMatrix(control, QyGeMatrix3d::kIdentity);
  {
    // The inner block ends the write access to the view record before FitView runs.
    QyDbObjectPointer<QyDbViewportTableRecord> view(
        QyDbLayoutImp::GetActiveViewportId(database->currentLayoutId()), QyDb::kForWrite);
    if (view.openStatus() != Qycore::eOk) return false;
    view->setViewTwist(0);
  }
  // Nothing to move, but the twist has been cleared, so the view is still fitted.
  if (IsIdentity(toUser)) {
    FitView();
    return true;
  }
  QyDbObjectPointer<QyDbBlockTableRecord> model(database->imp()->modelSpace(), QyDb::kForRead);
  if (model.openStatus() != Qycore::eOk) return false;
  QyDbBlockTableRecordIterator* iterator = nullptr;
  if (model->newIterator(iterator, true, true) != Qycore::eOk || iterator == nullptr) return false;
  // With a user origin at (100, 50) and unturned axes, an entity at (100, 50) lands on (0, 0). An
  // entity that does not open for writing is passed over and keeps its place.
  for (; !iterator->done(); iterator->step(true, true)) {
    QyDbObjectId id;
    if (iterator->getEntityId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.openStatus() == Qycore::eOk) entity->transformBy(toUser);
  }
  // The iterator belongs to this function once newIterator has handed it out.
  delete iterator;
  FitView();
  return true;
}

}  // namespace sampleapp
