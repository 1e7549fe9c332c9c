// The main frame's answers to the kit's notifications, the configuration thread's report, the
// browser panes' script calls and the close request.
#include "cadshell/CKvCloudChildFrame.h"
#include "cadshell/CMainFrame.h"
#include "cadshell/CTmpSetSendCloudThreadObject.h"
#include "cadshell/KvCefClient.h"
#include "cadshell/KvLoginStatus.h"
#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCADSeverConfigThread.h"
#include "cadshell/cloud/KvCADUpdata.h"
#include "cadshell/cloud/KvCADUsersData.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CView.h"
#include "platform/ui/CXTPCommandBars.h"
#include "platform/ui/CXTPToolBar.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/Profile.h"

namespace {

constexpr const wchar_t* kValueSection = L"CadShell_VALUE";
constexpr const wchar_t* kActiveCloudFrame = L"CadShell_ACTIVE_CLOUDFRAME";

// The tabs' pop-up menu: its first sub-menu holds "close" and "close all".
void MakeTabMenu(CMenu& menu) {
  menu.CreatePopupMenu();
  CMenu* tab = menu.AppendPopupMenu(L"");
  tab->AppendMenu(MF_STRING, CMainFrame::kFileClose, L"关闭");
  tab->AppendMenu(MF_STRING, CMainFrame::kCloseAll, L"关闭全部");
}

}  // namespace

bool CMainFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_CREATE:
      *result = OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam));
      return true;
    case WM_DESTROY:
      *result = CXTPMDIFrameWnd::WindowProc(message, wParam, lParam);
      m_tabClient.Detach();
      return true;
    case WM_TIMER:
      OnTimer(wParam);
      return true;
    case XTPWM_TABCLIENT_MOUSE:
      *result = OnTabClientMouse(wParam, lParam);
      return true;
    case XTPWM_DOCKINGPANE_NOTIFY:
      *result = OnDockingPaneNotify(wParam, lParam);
      return true;
    case WM_KVCONFIG_UPDATA:
      *result = OnConfigUpdate(wParam);
      return true;
    case XTPWM_CREATECONTROL:
      *result = OnCreateControl(lParam);
      return true;
    default:
      return false;
  }
}

LRESULT CMainFrame::OnConfigUpdate(WPARAM newer) {
  WinWriteProfileInt(KvCADSeverConfig::kSection, KvCADUpdata::kNeedUpdata, newer != 0 ? 1 : 0);
  if (newer != 0) {
    WinWriteProfileInt(KvCADSeverConfig::kSection, KvCADUpdata::kNeedVersion,
                       KvCADUpdata::GetInstance()->GetNewBuild());
  }
  return 1;
}

LRESULT CMainFrame::OnDockingPaneNotify(WPARAM action, LPARAM pane) {
  auto* shown = reinterpret_cast<CXTPDockingPane*>(pane);
  if (action != XTP_DPN_SHOWWINDOW) {
    // A pane a person closed leaves its room to the drawings.
    if (action == XTP_DPN_CLOSEPANE) RecalcLayout();
    return 0;
  }
  if (shown != nullptr &&
      (shown->GetChild() == nullptr || shown->GetChild()->GetSafeHwnd() == nullptr)) {
    KvCADDockingToolbarManager::getInstance()->Attach(shown->GetID());
  }
  return 1;
}

LRESULT CMainFrame::OnCreateControl(LPARAM request) {
  auto* control = reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(request);
  if (control == nullptr || control->nID < kNavigateBack || control->nID > kNavigateHome) {
    return 0;
  }
  control->buttonStyle = xtpButtonIconAndCaption;
  return 1;
}

LRESULT CMainFrame::OnTabClientMouse(WPARAM message, LPARAM point) {
  if (message != WM_RBUTTONDOWN) return 0;
  POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  POINT screen = at;
  m_tabClient.ClientToScreen(&screen);
  const int hit = m_tabClient.HitTest(at);
  if (hit < 0) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kCloseAll, L"关闭全部");
    CXTPCommandBars::TrackPopupMenu(&menu, TPM_RIGHTBUTTON, screen.x, screen.y, this);
    return 1;
  }
  CMDIChildWnd* child = m_tabClient.UiItem(hit).child;
  child->MDIActivate();
  if (CView* view = child->GetActiveView()) view->SetFocus();
  m_tabClient.Refresh();
  ShowTabMenu(child, screen);
  return 1;
}

void CMainFrame::ShowTabMenu(CMDIChildWnd* child, POINT screen) {
  // The browser pane's tab has no menu: it is closed with the program only.
  if (m_browserPaneActive || child == nullptr) return;
  CMenu menu;
  MakeTabMenu(menu);
  // The kit's pop-up bar runs its own loop; the choice comes back as a posted command.
  CXTPCommandBars::TrackPopupMenu(menu.GetSubMenu(0), 0, screen.x, screen.y, this);
}

bool CMainFrame::HoldCloseDuringCommand() {
  // A command's modal dialog runs a message loop of its own, and that loop brings the close
  // while the command still works on its drawing: closing now would free the drawing, its
  // document and its view under the command. The commands are told to end, and the close
  // waits until none runs; then it goes on as any close does, asking about modified drawings.
  if (KvDraw::IsRuningCommand(nullptr) == 0) return false;
  KvDraw::StopAllCommand();
  if (!m_closeHeld) {
    m_closeHeld = true;
    SetTimer(kHeldCloseTimer, kHeldCloseMilliseconds, nullptr);
    OutputDebugStringW(L"the close waits for the running command to end");
  }
  return true;
}

void CMainFrame::CloseWhenCommandsEnded() {
  if (KvDraw::IsRuningCommand(nullptr) != 0) return;
  KillTimer(kHeldCloseTimer);
  m_closeHeld = false;
  // Posted: the timer may fire inside some other loop; the close comes from the frame's own.
  PostMessage(WM_CLOSE, 0, 0);
}

void CMainFrame::OnClose() {
  if (HoldCloseDuringCommand()) return;
  if (m_closing) {
    CXTPMDIFrameWnd::OnClose();
    return;
  }
  KvCefClient* client = KvCefClient::GetInstance();
  if (client != nullptr && !client->IsClosing() && client->BrowserCount() > 0) {
    // The browsers close first; the last one gone brings the close request back.
    client->CloseAllBrowsers(true);
    return;
  }
  // No browser is listed (none came, or all are gone): nothing is waited for.
  SaveStateBeforeClose();
  m_closing = true;
  if (CKvCloudChildFrame* pane = CKvCloudChildFrame::GetBrowserFrame()) {
    pane->SendMessage(WM_CLOSE);
  }
  CXTPMDIFrameWnd::OnClose();
}

void CMainFrame::OnNavigate(UINT id) {
  KvCefClient* client = KvCefClient::GetInstance();
  if (client == nullptr || !client->HasMainBrowser()) return;
  switch (id) {
    case kNavigateBack:
      client->GoBack();
      break;
    case kNavigateForward:
      client->GoForward();
      break;
    case kNavigateReload:
      client->Reload();
      break;
    default:
      client->LoadURL(WinWideToMultiByte(
          KvCADSeverConfig::GetInstance()->GetCloudServerAddress().GetString(), CP_UTF8));
      break;
  }
}

void CMainFrame::SaveStateBeforeClose() {
  WinWriteProfileInt(kValueSection, kActiveCloudFrame, m_browserPaneActive ? 1 : 0);
  m_windowPos.SaveWindowPos(this, L"KvCadWndPos");
  KvCADDockingToolbarManager::getInstance()->SaveStatus(m_browserPaneActive);
  KvCADUsersData* usage = KvCADUsersData::GetInstance();
  usage->MakeJson();
  // The new file takes the old one's place only once it is whole.
  usage->WriteUsersDataFile();
}

void CMainFrame::OnCefData(const CString& name, const CString& text) {
  if (name.CompareNoCase(L"kvLoginStatus") == 0) {
    // The caption's timer shows the new name within its second.
    KvLoginStatus::GetInstance()->SetFromReport(text);
  } else if (name.CompareNoCase(L"kvLog") == 0) {
    OutputDebugStringW(text.GetString());
  }
  // The upload's answers ("kvGetId_Return", "kvPost_Return", ...) go to a running upload, under
  // the one lock that its setting and clearing take; without one they are dropped.
  CTmpSetSendCloudThreadObject::Dispatch(name, text);
}
