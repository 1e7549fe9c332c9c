#include "cadapi/database/KvDxfOpt.h"

#include <cmath>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDatabaseShells.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

using Qycore::ErrorStatus;

namespace {

// The view record that shows the layout: model space shows through the "*Active" viewport
// record. Paper layouts keep their active viewport in the layout, which does not carry one
// yet, so their view is left as it is.
QyDbObjectId ActiveViewportOf(QyDbDatabase* database, const QyDbObjectId& layoutBlock) {
  if (layoutBlock.isNull() || layoutBlock != database->modelSpace()) return QyDbObjectId();
  QyDbObjectPointer<QyDbViewportTable> table(database->imp()->viewportTableId(), QyDb::kForRead);
  if (table.openStatus() != Qycore::eOk) return QyDbObjectId();
  QyDbObjectId id;
  table->getAt(_T("*Active"), id);
  return id;
}

// Fits the active view of the current layout to the extents of its block.
void FitCurrentLayout(QyDbDatabase* database) {
  QyDbObjectId block;
  {
    QyDbObjectPointer<QyDbLayout> layout(database->currentLayoutId(), QyDb::kForRead);
    if (layout.openStatus() != Qycore::eOk) return;
    block = layout->getBlockTableRecordId();
  }
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  if (!Kv::GetQyDbDatabaseBound(database, minX, minY, maxX, maxY, block)) return;
  const QyDbObjectId viewport = ActiveViewportOf(database, block);
  QyDbObjectPointer<QyDbAbstractViewTableRecord> view(viewport, QyDb::kForWrite);
  if (view.openStatus() != Qycore::eOk) return;
  view->setWidth(std::fabs(maxX - minX));
  view->setHeight(std::fabs(maxY - minY));
  view->setCenterPoint(QyGePoint2d((minX + maxX) / 2, (minY + maxY) / 2));
}

}  // namespace

KvDxfOpt::KvDxfOpt() : m_module(IKvDxf::Get()) {}

ErrorStatus KvDxfOpt::readDxfFile(QyDbDatabase* database, const wchar_t* path) {
  if (m_module == nullptr) return Qycore::eInvalidInput;
  if (database == nullptr) return Qycore::eNullPointer;
  KvDabebaseSystemVariable& sysVar = database->imp()->SysVar();
  ErrorStatus status;
  {
    // Entered in this order and left in the reverse one, whatever the module does.
    KvSetCallReadOpt reading;
    CNoAutoUpdateGraphicsManager noGraphicsUpdate(database);
    // A drawing read from a file is where undo starts, not a step of it.
    CNoRecordUndoManager noUndo(database->imp()->UndoController(), true);
    CTempDisableQyDbAbstractViewTableRecordCloseEvent noViewEvents;
    KvDabebaseSystemVariableAutoCreateSysVar createVariables(&sysVar);
    KvDabebaseSystemVariableNoFireEvent noHeaderEvents(&sysVar);
    status = m_module->readDxfFile(database, path);
    if (status == Qycore::eOk) FitCurrentLayout(database);
  }
  return status;
}

ErrorStatus KvDxfOpt::writeDxfFile(QyDbDatabase* database, const wchar_t* path) {
  if (m_module == nullptr) return Qycore::eInvalidInput;
  return m_module->writeDxfFile(database, path);
}
