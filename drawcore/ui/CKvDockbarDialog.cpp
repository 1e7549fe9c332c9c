/*
 * Builds the dock bar's frame window from a template held in code, keeps its button, line and
 * current panel placed, and turns a click on the button into hiding the bar. Create registers the
 * template and notes the owner's control; the manager enables the layout afterwards. From then on
 * WM_SIZE runs Layout, which gets the current panel through the manager's child manager.
 */
#include "drawcore/ui/CKvDockbarDialog.h"

#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawPanelKeys.h"
#include "drawcore/ui/CKvDockbarChildManager.h"
#include "drawcore/ui/CKvDockbarManager.h"
#include "drawcore/ui/IKvPanelHost.h"
#include "drawcore/ui/KvDockbarBaseDialog.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CStatic.h"

namespace {

UiDialogTemplate FrameTemplate() {
  UiDialogTemplate t;
  t.id = CKvDockbarDialog::kTemplateId;
  // Without WS_VISIBLE the frame starts hidden and waits for the manager's SetShow. The sizes are
  // dialog units, not pixels.
  t.style = WS_CHILD | DS_SETFONT;
  t.cx = 106;
  t.cy = 290;
  t.pointSize = 9;
  t.face = _T("宋体");
  t.items = {
      {_T("STATIC"), static_cast<UINT>(CKvDockbarDialog::kLineId), _T(""),
       WS_VISIBLE | SS_ETCHEDHORZ, 5, 6, 84, 1},
      {_T("BUTTON"), static_cast<UINT>(CKvDockbarDialog::kCloseId), _T("×"),
       WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 94, 1, 12, 12},
  };
  return t;
}

bool Exists(const CWnd* window) { return window != nullptr && window->GetSafeHwnd() != nullptr; }

RECT RectIn(const CWnd* window, const CWnd* parent) {
  RECT r;
  window->GetWindowRect(&r);
  parent->ScreenToClient(&r);
  return r;
}

}  // namespace

CKvDockbarDialog::CKvDockbarDialog(CKvDockbarManager* manager)
    : CDialog(kTemplateId, nullptr), m_manager(manager) {}

void CKvDockbarDialog::RegisterTemplate() {
  static const bool registered = [] {
    UiRegisterDialogTemplate(CKvDrawLocalResource::ControlResources(), FrameTemplate());
    return true;
  }();
  (void)registered;
}

BOOL CKvDockbarDialog::Create(CWnd* parent) {
  RegisterTemplate();
  IKvPanelHost* owner = m_manager != nullptr ? m_manager->Owner() : nullptr;
  // Stays null when there is no owner, and Layout then places nothing.
  m_control = owner != nullptr ? owner->PanelControl() : nullptr;
  CKvDrawLocalResource local;
  return CDialog::Create(kTemplateId, parent);
}

void CKvDockbarDialog::Layout(int width, int height) {
  if (GetSafeHwnd() == nullptr || m_control == nullptr || !m_layoutEnabled) return;
  CWnd* button = CloseButton();
  CWnd* line = Line();
  int panelTop = 5;
  if (Exists(line) && Exists(button)) {
    const RECT b = RectIn(button, this);
    const int s = b.bottom - b.top;
    // The button is squared to its height s. With width 300, s = 20 and a top of 2, it goes to x =
    // 280, the line runs from 10 to 270, and the panel starts at 2 + 20 + 5 = 27.
    button->MoveWindow(width - s, b.top, s, s, TRUE);
    const RECT l = RectIn(line, this);
    line->MoveWindow(s / 2, l.top, width - s - s / 2 - s / 2, l.bottom - l.top, TRUE);
    panelTop = b.top + s + 5;
  } else if (Exists(button)) {
    panelTop = RectIn(button, this).bottom + 5;
  }
  KvDockbarBaseDialog* panel = m_manager->ChildManager()->Current();
  // The top offset is taken off twice to leave an equal gap below: height 600 with offset 27 gives
  // a panel 546 high.
  if (Exists(panel)) panel->MoveWindow(0, panelTop, width, height - 2 * panelTop, TRUE);
}

void CKvDockbarDialog::OnClose() {
  // This only hides the bar; the frame and its panels stay alive for the next showing.
  if (m_manager != nullptr && m_manager->IsShown()) m_manager->SetShow(false);
}

BOOL CKvDockbarDialog::PreTranslateMessage(MSG* msg) {
  return KvDrawPanelKeys::PreTranslateMessage(*this, msg);
}

LRESULT CKvDockbarDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      Layout(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return result;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kCloseId && HIWORD(wParam) == BN_CLICKED) {
        OnClose();
        return 0;
      }
      break;
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
