// The control window's own messages: the keys it keeps from closing it, its command ids, the
// status bar buttons, its timers and full screen.
#include <algorithm>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/global/KvDraftingSettings.h"
#include "cadapi/editor/QyEdJigPopMenu.h"
#include "drawcore/ui/KvPopMenuBarManager.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/commands/CCmdChildDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvFullScreenKeyboardManager.h"
#include "drawcore/control/KvTzConvertedLoad.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/ui/CKvDrawStatusBar.h"
#include "platform/ui/CCmdUI.h"
#include "drawcore/output/KvDrawAnimationData.h"
#include "drawcore/output/KvDrawAnimationTwinke.h"
#include "drawcore/ui/CKvDeskCmdDialog.h"
#include "kernel/desktop/KvMessageManager.h"

namespace {

// The fixed command ids of the dialog and the command texts they run.
struct FixedCommand {
  UINT id;
  const wchar_t* text;
};
constexpr FixedCommand kFixedCommands[] = {
    {32771, L"z"}, {32772, L"p"},     {32773, L"u"},    {32774, L"OpenDwg"},
    {4000, L"Re"}, {32776, L"ZoomP"}, {32777, L"Plot"},
};
// Only refreshes the command user interface.
constexpr UINT kRefreshCommand = 31223;
// The object snap button and its "snapping off" bit.
constexpr UINT kOsnapButton = 150;
constexpr int kOsnapOff = 0x4000;
constexpr int kOsnapPage = 0;

// The status bar buttons that toggle a variable: the variable, the bit toggled (0: the value
// between 0 and 1) and what the user's drafting settings take of the new value.
struct ToggleButton {
  UINT id;
  const wchar_t* variable;
  int bit;
  void (*keep)(int value);
};
constexpr ToggleButton kToggleButtons[] = {
    {153, L"ORTHOMODE", 0, nullptr},
    {154, L"DYNINPUT", 0,
     [](int value) {
       if (value == 1) Kv::SetDynInput(true);
     }},
    {155, L"DYNTRACE", 0,
     [](int value) {
       if (value == 1) Kv::SetDynTrace(true);
     }},
    {156, L"LWDISPLAY", 0, nullptr},
    {157, L"AUTOSNAP", 8, [](int value) { Kv::SetAutoOsnap(value); }},
    {158, L"GRIDMODE", 0, [](int value) { Kv::SetGridMode(value != 0); }},
};

bool IsKey(const MSG& msg, WPARAM key) {
  return (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_CHAR) &&
         msg.wParam == key;
}

// The styles full screen takes away (child, system menu, the dialog's font and 3D look) and
// adds (pop-up, clipping its siblings and children), as the window system numbers them.
constexpr DWORD kSysMenuStyle = 0x00080000u;
constexpr DWORD kDialog3DLook = 0x00000004u;
constexpr DWORD kClipSiblings = 0x04000000u;
constexpr DWORD kClipChildren = 0x02000000u;
constexpr DWORD kWindowedOnly = WS_CHILD | kSysMenuStyle | DS_SETFONT | kDialog3DLook;
constexpr DWORD kFullScreenOnly = WS_POPUP | kClipSiblings | kClipChildren;

}  // namespace

BOOL COcxDlg::PreTranslateMessage(MSG* msg) {
  // Esc and Enter go to the command line through the document's message manager, never to the
  // dialog, which would close on them.
  if (msg != nullptr && (IsKey(*msg, VK_ESCAPE) || IsKey(*msg, VK_RETURN))) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

bool COcxDlg::OnCommandId(UINT id) {
  for (const FixedCommand& fixed : kFixedCommands) {
    if (fixed.id != id) continue;
    RunCommandText(fixed.text);
    return true;
  }
  if (id == kRefreshCommand) {
    RefreshCommandUi();
    return true;
  }
  if (id >= kFirstRoutedCommand && id <= kLastRoutedCommand) {
    m_pendingCommandId = id;
    SetTimer(kPendingCommandTimer, kPendingCommandPeriod, nullptr);
    return true;
  }
  if (id == kOsnapButton || std::any_of(std::begin(kToggleButtons), std::end(kToggleButtons),
                                        [id](const ToggleButton& b) { return b.id == id; })) {
    OnStatusBarButton(id);
    return true;
  }
  return false;
}

void COcxDlg::SetPopMenuCommandHandlers(IKvPopMenuBarCustom* items,
                                        IKvRightKeyOsmodeSetPopMenu* osnap) {
  m_popMenuManager->SetHandlers(items, osnap);
}

int COcxDlg::RouteCommandId(UINT id) {
  if (id == 0) return 0;
  int status = kCommandNotRouted;
  if (RouteToolBarCommand(id, status) && (status == 0 || status == kCommandSkipsDefault))
    return status;
  // The menu bar next; an id it does not hold, or another status, goes on to the pop-up menu's
  // handlers.
  if (RouteMenuBarCommand(id, status) && (status == 0 || status == kCommandSkipsDefault))
    return status;
  return m_popMenuManager->RouteCommandId(static_cast<int>(id));
}

void COcxDlg::OnStatusBarButton(UINT id) {
  if (!m_statusBar || m_statusBar->GetSafeHwnd() == nullptr) return;
  QyDbDatabase* database = m_document->GetDatabase();
  if (database == nullptr) return;
  KvDabebaseSystemVariable& variables = database->imp()->SysVar();
  if (id == kOsnapButton) {
    const int mode = variables.GetOSmode();
    // Snapping goes off with the bit; without any mode to put back on, the user picks modes in
    // the drafting settings' object snap page.
    const int next =
        (mode != 0 && (mode & kOsnapOff) == 0) ? (mode | kOsnapOff) : (mode & ~kOsnapOff);
    if (next != mode) variables.SetOSmode(next);
    if (mode == 0 || mode == kOsnapOff)
      KvDrawServices::DraftingSettings().DoModal(kOsnapPage, m_document.get(), this);
    return;
  }
  for (const ToggleButton& button : kToggleButtons) {
    if (button.id != id) continue;
    int value = 0;
    if (!variables.GetSysVar(button.variable, value)) return;
    const int next = button.bit != 0 ? (value ^ button.bit) : (value != 0 ? 0 : 1);
    if (variables.SetSysVar(button.variable, next) && button.keep != nullptr) button.keep(next);
    return;
  }
}

bool COcxDlg::UpdatePaneCommandUi(UINT id, CCmdUI* ui) {
  if (ui == nullptr || !m_statusBar) return false;
  QyDbDatabase* database = m_document->GetDatabase();
  if (database == nullptr) return false;
  KvDabebaseSystemVariable& variables = database->imp()->SysVar();
  if (id == kOsnapButton) {
    const int mode = variables.GetOSmode();
    ui->SetCheck(mode != 0 && (mode & kOsnapOff) == 0 ? 1 : 0);
    return true;
  }
  for (const ToggleButton& button : kToggleButtons) {
    if (button.id != id) continue;
    int value = 0;
    variables.GetSysVar(button.variable, value);
    const bool pressed = button.bit != 0 ? (value & button.bit) != 0 : value != 0;
    ui->SetCheck(pressed ? 1 : 0);
    return true;
  }
  return false;
}

void COcxDlg::OnTzConvertProgress(int stage, int error) {
  if (!m_statusBar) return;
  CString finished;
  m_statusBar->OnTzConvertProgress(stage, error, finished);
  if (!finished.IsEmpty()) m_document->GetCmdFace()->AcutPrintf(_T("\n%s\n"), finished.GetString());
}

bool COcxDlg::OnTimer(UINT_PTR id) {
  switch (id) {
    case kCreateCompleteTimer:
      KillTimer(id);
      CompleteCreation();
      return true;
    case kDefaultCommandTimer:
      KillTimer(id);
      RunCommandText(KvDrawData::Get().defCommand);
      return true;
    case kFullScreenEscTimer:
    case kFullScreenEnterTimer:
      KillTimer(id);
      SendKeyToCommandLine(id == kFullScreenEscTimer ? VK_ESCAPE : VK_RETURN);
      return true;
    case KvDrawAnimationTwinke::kTimerId:
      if (GetDocument() != nullptr && GetDocument()->AnimationData() != nullptr)
        GetDocument()->AnimationData()->Twinke().OnTimer();
      return true;
    case kDeskCommandTimer:
      KillTimer(id);
      if (m_desk) ShowDeskCommandWindow(!m_desk->IsWindowVisible());
      return true;
    case kPendingCommandTimer: {
      KillTimer(id);
      // The id is cleared first: a command that closes the document frees this window with it.
      const UINT pending = m_pendingCommandId;
      m_pendingCommandId = 0;
      return RouteCommandId(pending) != kCommandSkipsDefault;
    }
    case KvPopMenuBarManager::kCloseMenuTimer: {
      m_popMenuManager->OnCloseMenuTimer();
      return true;
    }
    case kTzLoadTimer:
      OnTzLoadTimer();
      return true;
    default:
      return OnUserTimer(id);
  }
}

bool COcxDlg::OnUserTimer(UINT_PTR id) {
  if (id == kUserTimer) {
    KvResbuf none;
    FireCustomEvent(_T("Kv_UserTimer"), &none);
  } else if (id > kUserTimerExBase && id <= kUserTimerExLast) {
    KvResbuf number;
    number.AddLong(static_cast<int32_t>(id - kUserTimerExBase));
    FireCustomEvent(_T("Kv_UserTimerEx"), &number);
  }
  return true;
}

void COcxDlg::FireCustomEvent(const CString& name, KvResbuf* arguments) {
  CString result;
  KvDraw::FireCustomEventToKvDrawX(this, name, arguments, result);
}

void COcxDlg::SendKeyToCommandLine(WPARAM key) {
  KvMessageManager* manager = Kv::GetDocMessageManager(m_document.get());
  if (manager == nullptr) return;
  HWND target = m_commandLine ? m_commandLine->Input().GetSafeHwnd() : nullptr;
  for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
    MSG msg{};
    msg.hwnd = target;
    msg.message = message;
    msg.wParam = key;
    manager->CmdEditMsg(msg);
  }
}

void COcxDlg::OnTzLoadTimer() {
  // A command of the document runs first; the drawing is loaded once it has ended.
  if (m_document->IsRunningCommand()) return;
  KillTimer(kTzLoadTimer);
  LoadTzConvertedResult(*m_document);
}

void COcxDlg::SetFullScreen(int mode) {
  const bool wanted = mode == 0 ? false : mode == 2 ? !m_fullScreen : true;
  if (wanted == m_fullScreen || GetSafeHwnd() == nullptr) return;
  if (wanted) {
    m_fullScreenParent = GetParent();
    GetWindowRect(&m_fullScreenRect);
    if (m_fullScreenParent != nullptr) {
      POINT topLeft{m_fullScreenRect.left, m_fullScreenRect.top};
      POINT bottomRight{m_fullScreenRect.right, m_fullScreenRect.bottom};
      m_fullScreenParent->ScreenToClient(&topLeft);
      m_fullScreenParent->ScreenToClient(&bottomRight);
      m_fullScreenRect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    m_fullScreenStyle = GetStyle();
    HWND desktop = ::GetDesktopWindow();
    UiSetWindowOwner(m_hWnd, desktop);
    ModifyStyle(kWindowedOnly, kFullScreenOnly);
    // Maximised: the desktop's whole area.
    RECT screen{0, 0, 0, 0};
    ::GetWindowRect(desktop, &screen);
    MoveWindow(screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
               TRUE);
    ShowWindow(SW_SHOW);
    m_fullScreen = true;
    // Enter and Esc bring the control back.
    if (KvDrawData::Get().escExitFullScreen) KvFullScreenKeyboardManager::Get().Install(true, this);
    return;
  }
  UiSetWindowOwner(m_hWnd,
                   m_fullScreenParent != nullptr ? m_fullScreenParent->GetSafeHwnd() : nullptr);
  ModifyStyle(GetStyle(), m_fullScreenStyle);
  const RECT& r = m_fullScreenRect;
  MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  m_fullScreenParent = nullptr;
  if (KvDrawData::Get().escExitFullScreen) KvFullScreenKeyboardManager::Get().Install(false, this);
  m_fullScreen = false;
}
