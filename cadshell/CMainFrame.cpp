#include "cadshell/CMainFrame.h"

#include "cadapi/editor/QyEditor.h"
#include "cadshell/CChildFrame.h"
#include "cadshell/CKvCADApp.h"
#include "cadshell/CKvCADDoc.h"
#include "cadshell/CKvCADView.h"
#include "cadshell/CMenuBarManager.h"
#include "cadshell/KvCADCommandPeers.h"
#include "cadshell/KvCADCommands.h"
#include "cadshell/KvCefClient.h"
#include "cadshell/KvMenuIds.h"
#include "cadshell/KvLoginStatus.h"
#include "cadshell/cloud/KvCADSeverConfigThread.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CXTPControlCustom.h"
#include "platform/ui/CXTPControls.h"
#include "platform/ui/CXTPPaintManager.h"
#include "platform/ui/WinMessage.h"

IMPLEMENT_DYNAMIC(CMainFrame, CXTPMDIFrameWnd)

namespace {

CMainFrame* g_mainFrame = nullptr;

// The navigation bar's buttons and their captions, spaces included: they set the buttons apart
// on the bar.
struct NavigationButton {
  UINT id;
  const wchar_t* caption;
};
constexpr NavigationButton kNavigationButtons[] = {
    {CMainFrame::kNavigateBack, L" 后退  "},
    {CMainFrame::kNavigateForward, L" 前进  "},
    {CMainFrame::kNavigateReload, L" 刷新   "},
    {CMainFrame::kNavigateHome, L" 主页  "},
};

}  // namespace

CMainFrame::CMainFrame() : m_menuBarManager(std::make_unique<CMenuBarManager>()) {
  g_mainFrame = this;
  OnCommandRange(kFirstMenuItem, kLastMenuItem, [this](UINT id) { OnMenuItem(id); });
  OnUpdateCommandUIRange(kFirstMenuItem, kLastMenuItem, [this](CCmdUI* ui) {
    if (ui->m_nID == KvMenuIds::kOpenDwg || MDIGetActive() == nullptr ||
        !m_menuBarManager->UpdateCommandUI(ui)) {
      // An item the manager leaves alone has a command here, so it stays usable.
      ui->Enable(TRUE);
    }
  });
  OnCommand(kCloseActiveChild, [this](UINT) { CloseActiveChild(); });
  // The tabs' "close": the drawing in front, which the right click brought there.
  OnCommand(kFileClose, [this](UINT) { CloseActiveChild(); });
  // The buttons act on the browser pane's browser; until a pane brings one they do nothing.
  OnCommandRange(kNavigateBack, kNavigateHome, [this](UINT id) { OnNavigate(id); });
}

CMainFrame::~CMainFrame() {
  // No script call reaches the frame once it starts to go; one being delivered ends first.
  if (KvCefClient* client = KvCefClient::GetInstance()) {
    client->SetObserver(nullptr);
    client->SetMainFrame(nullptr);
  }
  // The window goes while every member is still whole: its children and timers refer to them.
  if (GetSafeHwnd() != nullptr) DestroyWindow();
  if (g_mainFrame == this) g_mainFrame = nullptr;
}

CMainFrame* CMainFrame::GetMainFrame() { return g_mainFrame; }

CString CMainFrame::BuildTitle() {
  int major = 0;
  int build = 0;
  KvDraw::GetBulidVersion(major, build);
  CString user = KvLoginStatus::GetInstance()->GetUserName();
  if (user.IsEmpty()) user = L"游客";
  CString title;
  title.Format(L"CAD柯维画图(6.0.%d)<%s>", build, user.GetString());
  return title;
}

int CMainFrame::OnCreate(CREATESTRUCT* create) {
  if (CXTPMDIFrameWnd::WindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(create)) == -1) {
    return -1;
  }
  m_title = BuildTitle();
  UpdateFrameText();
  // The command table lives only while the drawing system runs.
  if (Kv::qyedRegCmds() != nullptr) KvCADCommands::Register();
  if (!InitCommandBars()) return -1;
  CXTPPaintManager::SetTheme(xtpThemeWhidbey);
  // A missing menu file leaves the frame without a menu bar; it opens all the same.
  m_menuBarManager->LoadMenus(this);
  if (!CreateNavigationBar() || !CreateAnimation()) return -1;
  m_browserLoading = true;
  m_animation.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1));
  m_animationShown = true;
  m_tabClient.Attach(this);
  SetTimer(kSplashTimer, kSplashMilliseconds, nullptr);
  SetTimer(kCaptionTimer, kCaptionMilliseconds, nullptr);
  // The panes' theme is left out: the plain look draws every theme alike.
  m_dockingPanes.InstallDockingPanes(this);
  UiSetDockingPanes(&m_dockingPanes);
  KvCADDockingToolbarManager::getInstance()->CreatePane(&m_dockingPanes, this);
  RecalcLayout();
  StartBackgroundWork();
  m_created = true;
  SetTimer(kAnimationTimer, kAnimationMilliseconds, nullptr);
  if (KvCefClient* client = KvCefClient::GetInstance()) {
    client->SetMainFrame(this);
    client->SetObserver(this);
  }
  return 0;
}

bool CMainFrame::CreateNavigationBar() {
  m_navigationBar = GetCommandBars()->Add(L"CAD.KvCloud", xtpBarTop);
  if (m_navigationBar == nullptr) return false;
  m_navigationBar->SetBarID(kNavigationToolBar);
  UINT ids[std::size(kNavigationButtons)];
  for (size_t i = 0; i < std::size(kNavigationButtons); ++i) ids[i] = kNavigationButtons[i].id;
  if (!m_navigationBar->UiLoadButtons(ids, static_cast<int>(std::size(ids)))) return false;
  for (const NavigationButton& button : kNavigationButtons) {
    if (CXTPControl* control =
            m_navigationBar->GetControls()->FindControl(static_cast<int>(button.id))) {
      control->SetCaption(button.caption);
      control->SetTooltip(button.caption);
    }
  }
  return true;
}

bool CMainFrame::CreateAnimation() {
  const RECT size{0, 0, kAnimationWidth, kAnimationHeight};
  if (!m_animation.Create(WS_CHILD | WS_VISIBLE | ACS_CENTER, size, this, kAnimationClip)) {
    return false;
  }
  m_animation.Open(kAnimationClip);
  m_animationControl = CXTPControlCustom::CreateControlCustom(&m_animation);
  m_navigationBar->GetControls()->Add(m_animationControl, 0);
  if (CXTPMenuBar* menuBar = GetCommandBars()->GetMenuBar()) {
    // Beside the menu bar, in its row.
    CRect beside;
    menuBar->GetWindowRect(&beside);
    beside.OffsetRect(2, 2);
    GetCommandBars()->DockCommandBar(m_navigationBar, beside, xtpBarTop);
  }
  RecalcLayout();
  return true;
}

void CMainFrame::StartBackgroundWork() {
  // The thread reports a newer build with WM_KVCONFIG_UPDATA; the frame never waits for it.
  KvCADSeverConfigThread::GetInstance()->Start(this);
}

void CMainFrame::OnTimer(UINT_PTR id) {
  switch (id) {
    case kSplashTimer:
      KillTimer(kSplashTimer);
      if (CKvCADApp* app = KvCADGetApp()) app->DeleteSplash();
      break;
    case kCaptionTimer:
      RefreshCaption();
      break;
    case kAnimationTimer:
      ShowOrHideAnimation();
      break;
    case kMenuCommandTimer:
      KillTimer(kMenuCommandTimer);
      RunPendingMenuItem();
      break;
    case kHeldCloseTimer:
      CloseWhenCommandsEnded();
      break;
    default:
      CXTPMDIFrameWnd::WindowProc(WM_TIMER, id, 0);
      break;
  }
}

void CMainFrame::RefreshCaption() {
  m_title = BuildTitle();
  MarkModifiedDocument();
  UpdateFrameText();
}

void CMainFrame::MarkModifiedDocument() {
  auto* child = dynamic_cast<CChildFrame*>(MDIGetActive());
  auto* document =
      child != nullptr ? dynamic_cast<CKvCADDoc*>(child->GetActiveDocument()) : nullptr;
  if (document == nullptr || document->UiViews().empty()) return;
  auto* view = dynamic_cast<CKvCADView*>(document->UiViews().front());
  COcxDlg* control = KvCADCommandPeers::ViewControl(view);
  if (control == nullptr) return;
  const CString before = document->GetTitle();
  CString title = before;
  const bool marked = title.GetLength() > 0 && title[title.GetLength() - 1] == L'*';
  const bool modified = KvDraw::IsModifyed(control);
  if (modified && !marked) title += L"*";
  if (!modified && marked) title = title.Left(title.GetLength() - 1);
  if (title == before) return;
  document->SetTitle(title);
  Invalidate();
}

void CMainFrame::UpdateFrameText() {
  // The children fill the client area, so the active one's title follows the frame's.
  CString text = m_title;
  if (CMDIChildWnd* child = MDIGetActive()) {
    const CString document = child->GetWindowText();
    if (!document.IsEmpty()) text += L" - " + document;
  }
  if (text != GetWindowText()) SetWindowText(text);
}

void CMainFrame::ShowOrHideAnimation() {
  if (!m_browserPaneActive) return;
  if (m_browserLoading && !m_animationShown) {
    m_animation.ShowWindow(SW_SHOW);
    if (m_animationControl != nullptr) m_animationControl->SetVisible(TRUE);
    m_animation.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1));
    m_animationShown = true;
    RecalcLayout();
  } else if (!m_browserLoading && m_animationShown) {
    m_animation.ShowWindow(SW_HIDE);
    if (m_animationControl != nullptr) m_animationControl->SetVisible(FALSE);
    m_animation.Stop();
    m_animationShown = false;
    RecalcLayout();
  }
}

void CMainFrame::OnMenuItem(UINT id) {
  if (id == KvMenuIds::kOpenDwg) {
    SendMessage(WM_COMMAND, KvMenuIds::kOpenDwgCommand);
    return;
  }
  if (MDIGetActive() == nullptr) return;
  // The item runs once the menu has closed, from a short timer.
  m_pendingMenuCommand = id;
  SetTimer(kMenuCommandTimer, kMenuCommandMilliseconds, nullptr);
}

void CMainFrame::RunPendingMenuItem() {
  const UINT id = m_pendingMenuCommand;
  m_pendingMenuCommand = 0;
  m_menuBarManager->RunItem(id);
}

void CMainFrame::CloseActiveChild() {
  if (CMDIChildWnd* child = MDIGetActive()) child->SendMessage(WM_CLOSE);
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleMessage(message, wParam, lParam, &result)) return result;
  return CXTPMDIFrameWnd::WindowProc(message, wParam, lParam);
}
