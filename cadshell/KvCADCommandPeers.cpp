#include "cadshell/KvCADCommandPeers.h"

#include "cadshell/CKvCADApp.h"
#include "cadshell/CKvCADView.h"
#include "cadshell/CMainFrame.h"
#include "cadshell/CMenuBarManager.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CXTPMenuBar.h"
#include "platform/ui/WinMessage.h"

CKvCADView* KvCADCommandPeers::LiveView(int64_t address) {
  return address != 0 ? CKvCADView::FromAddress(address) : nullptr;
}

COcxDlg* KvCADCommandPeers::ViewControl(const CKvCADView* view) {
  return CKvCADView::IsLive(view) ? view->Control() : nullptr;
}

void KvCADCommandPeers::CloseViewFrame(CKvCADView* view) {
  // The caller's box may have run long enough for the window to be closed meanwhile: the view
  // is compared with the live views before it is followed.
  CMDIChildWnd* frame = CKvCADView::IsLive(view) ? view->GetParentFrame() : nullptr;
  if (frame != nullptr && frame->GetSafeHwnd() != nullptr) frame->PostMessage(WM_CLOSE, 0, 0);
}

int KvCADCommandPeers::TakePendingPdfPage() {
  CKvCADApp* app = KvCADGetApp();
  if (app == nullptr) return 0;
  const int page = app->pendingPdfPage;
  app->pendingPdfPage = 0;
  return page;
}

CRuntimeClass* KvCADCommandPeers::DockbarDialogClass() {
  CKvCADApp* app = KvCADGetApp();
  return app != nullptr ? app->dockbarDialogClass : nullptr;
}

void KvCADCommandPeers::SwitchPane(const wchar_t* title) {
  KvCADDockingToolbarManager::getInstance()->SwitchShow(title);
}

void KvCADCommandPeers::LoadModeMenu(bool edit) {
  auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
  CMenuBarManager* manager = frame != nullptr ? frame->GetMenuBarManager() : nullptr;
  if (manager == nullptr) return;
  LoadModeMenuInto(manager->GetMenuBar(), manager->GetNoDocumentMenu(), manager->GetBrowseMenu(),
                   manager->GetEditMenu(), edit);
}

void KvCADCommandPeers::LoadModeMenuInto(CXTPMenuBar* bar, const CMenu* noDocument,
                                         const CMenu* browse, const CMenu* edit, bool editMode) {
  if (bar == nullptr || noDocument == nullptr || browse == nullptr) return;
  const CMenu* menu = editMode ? edit : browse;
  if (menu != nullptr) bar->LoadMenu(menu);
}
