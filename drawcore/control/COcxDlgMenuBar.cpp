// The control window's menu bar: built from its menu file before the tool bars, laid out by the
// command bars above them, and its items run and kept current through the menu bar's id table.
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/ui/CKvMenuBarManager.h"
#include "drawcore/ui/CMyKvMenuBar.h"
#include "drawcore/ui/KvBarCommandIds.h"
#include "kernel/core/KvKernel.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CXTPCommandBars.h"

void COcxDlg::InitMenuBar() {
  m_commandBars->SetSite(this);
  COcxDoc* document = m_document.get();
  m_menuBarManager->SetBrowserQuery(
      [document] { return document != nullptr && document->IsBrowner() != 0; });
  m_menuBarManager->CreateMenuBar(m_commandBars.get(), (m_showFlags & kShowMenuBar) != 0);
}

bool COcxDlg::RouteMenuBarCommand(UINT id, int& status) {
  if (m_menuBarManager->GetMenuBar() == nullptr) return false;
  const BarItem* item = m_menuBarManager->FindItem(static_cast<int>(id));
  if (item == nullptr) return false;
  status = RunBarItem(*item);
  return true;
}

bool COcxDlg::UpdateMenuBarCommandUi(UINT id, CCmdUI* ui) {
  if (m_menuBarManager->GetMenuBar() == nullptr || ui == nullptr) return false;
  const BarItem* item = m_menuBarManager->FindItem(static_cast<int>(id));
  if (item == nullptr) return false;
  QyDbDatabase* database = m_document ? m_document->GetDatabase() : nullptr;
  KvUndo* undo = database != nullptr ? database->imp()->UndoController() : nullptr;
  if (id == KvBarIds::kRedo) {
    ui->Enable(undo != nullptr && !undo->RedoDataIsEmpty());
  } else if (id == KvBarIds::kUndo) {
    ui->Enable(undo != nullptr && !undo->UndoDataIsEmpty());
  } else {
    ui->Enable(item->enabled != 0);
  }
  return true;
}
