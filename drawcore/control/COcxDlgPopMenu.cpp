// The control window's context menus: the manager shows them for the window's document, and the
// window answers the states of their items while one is held.
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdJigPopMenu.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/ui/KvBarCommandIds.h"
#include "drawcore/ui/KvPopMenuBarManager.h"
#include "platform/ui/CCmdUI.h"

void COcxDlg::InitPopMenu() {
  KvPopMenuBarManager::Site site;
  site.window = this;
  site.document = m_document.get();
  site.refresh = [this] { RefreshCommandUi(); };
  m_popMenuManager->SetSite(std::move(site));
}

bool COcxDlg::UpdatePopupCommandUi(UINT id, CCmdUI* ui) {
  if (ui == nullptr || !m_popMenuManager->HasMenu()) return false;
  const int number = static_cast<int>(id);
  if (number >= KvBarIds::kExtenderFirst && number <= KvBarIds::kExtenderLast) {
    if (IKvPopMenuBarCustom* extender = m_popMenuManager->Extender()) {
      extender->OnUpdateMenuCommand(ui, nullptr, id);
      return true;
    }
    return false;
  }
  if (number >= KvBarIds::kSnapMenuFirst && number <= KvBarIds::kSnapMenuLast) {
    if (IKvRightKeyOsmodeSetPopMenu* snap = m_popMenuManager->SnapMenu()) {
      snap->OnUpdateMenuCommand(ui, nullptr, id);
      return true;
    }
    return false;
  }
  const BarItem* item = m_popMenuManager->FindItem(number);
  if (item == nullptr) return false;
  QyDbDatabase* database = m_document ? m_document->GetDatabase() : nullptr;
  KvUndo* undo = database != nullptr ? database->imp()->UndoController() : nullptr;
  if (number == KvBarIds::kRedo) {
    ui->Enable(undo != nullptr && !undo->RedoDataIsEmpty());
  } else if (number == KvBarIds::kUndo) {
    ui->Enable(undo != nullptr && !undo->UndoDataIsEmpty());
  } else {
    ui->Enable(item->enabled != 0);
  }
  return true;
}
