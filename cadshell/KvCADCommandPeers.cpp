#include "cadshell/KvCADCommandPeers.h"

#include <vector>

#include "cadshell/CKvCADApp.h"
#include "cadshell/CKvCADView.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/WinMessage.h"

CKvCADView* KvCADCommandPeers::LiveView(int64_t address) {
  // The views keep the set of the live ones; the number is only compared with it.
  return CKvCADView::FromAddress(address);
}

COcxDlg* KvCADCommandPeers::ViewControl(const CKvCADView* view) {
  if (view == nullptr) return nullptr;
  std::vector<COcxDlg*> controls;
  KvDraw::getAllKvDraw(controls);
  for (COcxDlg* control : controls) {
    CWnd* window = KvDraw::GetKvDrawWnd(control);
    if (window != nullptr && window->GetParent() == view) return control;
  }
  return nullptr;
}

void KvCADCommandPeers::CloseViewFrame(CKvCADView* view) {
  CMDIChildWnd* frame = view != nullptr ? view->GetParentFrame() : nullptr;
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

void KvCADCommandPeers::SwitchPane(const wchar_t* /*title*/) {}

void KvCADCommandPeers::LoadModeMenu(bool /*edit*/) {}
