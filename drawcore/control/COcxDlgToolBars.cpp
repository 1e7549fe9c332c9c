// The control window's tool bars: built from the definition files when the window is made, laid
// out by the command bars, and their buttons run and kept current through the id table.
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/core/ICallCommandId.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/ui/CPropertyToolBarControl.h"
#include "drawcore/ui/CToolBarManager.h"
#include "drawcore/ui/KvBarCommandIds.h"
#include "kernel/core/KvKernel.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CXTPCommandBars.h"

namespace {

// Null without a document or without a database, so callers test one pointer for all these cases.
KvUndo* UndoOf(COcxDoc* document) {
  QyDbDatabase* database = document != nullptr ? document->GetDatabase() : nullptr;
  return database != nullptr ? database->imp()->UndoController() : nullptr;
}

}  // namespace

// The site lends plain pointers to objects the control goes on owning, so they must stay in place
// while the manager uses them.
void COcxDlg::InitToolBars() {
  m_commandBars->SetSite(this);
  CToolBarManager::Site site;
  site.window = this;
  site.bars = m_commandBars.get();
  site.property = m_propertyToolBar.get();
  site.document = m_document.get();
  m_toolBarManager->Init(site, (m_showFlags & kShowToolBars) != 0);
  KvUndo* undo = UndoOf(m_document.get());
  // Here the undo control follows whether recording is on; UpdateBarCommandUi later looks at
  // whether there is anything to undo.
  m_toolBarManager->EnableControl(CToolBarManager::kUndoCaption,
                                  undo != nullptr && undo->IsRecordUndo());
}

void COcxDlg::RecalcBarsLayout() {
  // Without a window there is nothing to lay out yet.
  if (GetSafeHwnd() == nullptr) return;
  LayoutChildWindows();
}

// False means the id is no bar item, and the status is then left as it was; true says only that
// the item ran, with its result in the status.
bool COcxDlg::RouteToolBarCommand(UINT id, int& status) {
  const BarItem* item = m_toolBarManager->ItemOf(static_cast<int>(id));
  if (item == nullptr) return false;
  status = RunBarItem(*item);
  return true;
}

// An item with a number runs through the command interface when there is one. An item numbered -1,
// or any item without that interface, has its command text sent to the document instead.
int COcxDlg::RunBarItem(const BarItem& item) {
  RefreshCommandUi();
  ICallCommandId* numbers = KvDrawData::Get().drawCommandIdCall;
  if (item.number != -1 && numbers != nullptr) {
    // CallCommandId is given no document, so this control's one is made active first.
    Kv::SetActiveDoc(m_document.get());
    return numbers->CallCommandId(item.number, 0);
  }
  return static_cast<int>(QyApDocManagerImp::Get().sendStringToExecute(
      m_document.get(), item.command.GetString(), true, false, true));
}

bool COcxDlg::UpdateBarCommandUi(UINT id, CCmdUI* ui) {
  const BarItem* item = m_toolBarManager->ItemOf(static_cast<int>(id));
  if (item == nullptr || ui == nullptr) return false;
  KvUndo* undo = UndoOf(m_document.get());
  // Undo and redo follow the undo data at this moment, and are off without a controller; other
  // items use their stored flag.
  if (id == KvBarIds::kRedo) {
    ui->Enable(undo != nullptr && !undo->RedoDataIsEmpty());
  } else if (id == KvBarIds::kUndo) {
    ui->Enable(undo != nullptr && !undo->UndoDataIsEmpty());
  } else {
    ui->Enable(item->enabled != 0);
  }
  return true;
}
