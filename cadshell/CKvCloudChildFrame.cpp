#include "cadshell/CKvCloudChildFrame.h"

#include "cadshell/CMainFrame.h"
#include "cadshell/CMenuBarManager.h"
#include "cadshell/KvCefClient.h"
#include "cadshell/cloud/KvCADUsersData.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "cadshell/public/KvCADFun.h"
#include "platform/ui/CView.h"
#include "platform/ui/CXTPMenuBar.h"
#include "platform/ui/CXTPToolBar.h"
#include "platform/win/CodePage.h"

IMPLEMENT_DYNCREATE(CKvCloudChildFrame, CMDIChildWnd)

namespace {

CKvCloudChildFrame* g_browserFrame = nullptr;

}  // namespace

CKvCloudChildFrame::CKvCloudChildFrame() { g_browserFrame = this; }

CKvCloudChildFrame::~CKvCloudChildFrame() {
  if (g_browserFrame == this) g_browserFrame = nullptr;
}

CKvCloudChildFrame* CKvCloudChildFrame::GetBrowserFrame() { return g_browserFrame; }

bool CKvCloudChildFrame::LoadURL(const std::string& url) {
  KvCADFun::Bug(url.c_str(), "LoadURL");
  KvCefClient* client = KvCefClient::GetInstance();
  if (client == nullptr || !client->LoadURL(url)) return false;
  ActivateCloudFrame();
  return true;
}

bool CKvCloudChildFrame::LoadURL(const wchar_t* url) {
  return LoadURL(WinWideToMultiByte(url != nullptr ? url : L"", CP_UTF8));
}

void CKvCloudChildFrame::ActivateCloudFrame() {
  MDIActivate();
  CWnd* focus = CWnd::GetFocus();
  for (CWnd* at = focus; at != nullptr; at = at->GetParent()) {
    if (at == this) return;
  }
  SetFocus();
}

void CKvCloudChildFrame::OnUpdateFrameMenu(BOOL activate, CWnd* /*activated*/,
                                           CMenu* /*alternateMenu*/) {
  OnMDIActivate(activate != FALSE);
  auto* frame = dynamic_cast<CMainFrame*>(GetMDIFrame());
  CMenuBarManager* manager = frame != nullptr ? frame->GetMenuBarManager() : nullptr;
  CXTPMenuBar* bar = manager != nullptr ? manager->GetMenuBar() : nullptr;
  if (bar == nullptr) return;
  if (activate) {
    CMenu* menu = manager->GetBrowserPaneMenu() != nullptr ? manager->GetBrowserPaneMenu()
                                                           : manager->GetNoDocumentMenu();
    if (menu != nullptr) bar->LoadMenu(menu);
  } else if (manager->GetNoDocumentMenu() != nullptr && manager->GetBrowseMenu() != nullptr) {
    bar->LoadMenu(manager->GetNoDocumentMenu());
  }
}

void CKvCloudChildFrame::OnMDIActivate(bool active) {
  auto* frame = dynamic_cast<CMainFrame*>(GetMDIFrame());
  KvCADUsersData::GetInstance()->AddFeature(active ? L"KvCloud_Active" : L"KVCAD_Active");
  if (frame == nullptr || !frame->IsCreated()) return;
  frame->SetBrowserPaneActive(active);
  KvCADDockingToolbarManager* panes = KvCADDockingToolbarManager::getInstance();
  if (active) {
    panes->updateTempStatus();
    panes->closePan();
  } else {
    panes->restoreTempStatus();
  }
  if (CXTPToolBar* bar = frame->GetNavigationToolBar()) bar->SetVisible(active ? TRUE : FALSE);
  frame->RecalcLayout();
}
