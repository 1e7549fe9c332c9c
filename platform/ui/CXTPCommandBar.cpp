#include "platform/ui/CXTPCommandBar.h"

#include <algorithm>

#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CXTPCommandBars.h"
#include "platform/ui/CXTPControlCustom.h"
#include "platform/ui/CXTPControlPopup.h"
#include "platform/ui/CXTPPopupBar.h"
#include "platform/ui/WinMessage.h"

namespace {

using namespace XTPBarMetrics;

// The owner's answer for one control, written straight into the control.
class ControlCmdUI : public CCmdUI {
 public:
  explicit ControlCmdUI(CXTPControl& control)
      : CCmdUI(static_cast<UINT>(control.GetID())), m_control(control) {}
  void Enable(BOOL on) override { m_control.SetEnabled(on ? TRUE : FALSE); }
  void SetCheck(int check) override { m_control.SetChecked(check != 0 ? TRUE : FALSE); }
  void SetText(LPCTSTR text) override { m_control.SetCaption(text); }

 private:
  CXTPControl& m_control;
};

// Asks the site for the state of every control that is not updated by hand, pop-ups' controls
// included; true when a control changed.
bool UpdateControls(CWnd* site, CXTPControls& controls) {
  bool changed = false;
  for (int i = 0; i < controls.GetCount(); ++i) {
    CXTPControl* control = controls.GetAt(i);
    if (control->GetType() == xtpControlPopup) {
      auto* popup = static_cast<CXTPControlPopup*>(control);
      changed = UpdateControls(site, *popup->GetCommandBar()->GetControls()) || changed;
      continue;
    }
    if (control->GetType() == xtpControlCustom || (control->GetFlags() & xtpFlagManualUpdate) ||
        control->GetID() == 0 || site == nullptr || site->GetSafeHwnd() == nullptr)
      continue;
    const BOOL enabled = control->GetEnabled(), checked = control->GetChecked();
    const CString caption = control->GetCaption();
    ControlCmdUI answer(*control);
    ::SendMessage(site->GetSafeHwnd(), WM_KIT_UPDATECOMMANDUI,
                  static_cast<WPARAM>(control->GetID()), reinterpret_cast<LPARAM>(&answer));
    changed = changed || enabled != control->GetEnabled() || checked != control->GetChecked() ||
              caption != control->GetCaption();
  }
  return changed;
}

}  // namespace

IMPLEMENT_DYNAMIC(CXTPCommandBar, CWnd)

CXTPCommandBar::CXTPCommandBar() : m_controls(this) {}

CXTPCommandBar::~CXTPCommandBar() = default;

void CXTPCommandBar::SetVisible(BOOL visible) {
  m_visible = visible ? TRUE : FALSE;
  if (GetSafeHwnd() != nullptr) ShowWindow(m_visible ? SW_SHOW : SW_HIDE);
  for (int i = 0; i < m_controls.GetCount(); ++i) {
    auto* custom = dynamic_cast<CXTPControlCustom*>(m_controls.GetAt(i));
    if (custom == nullptr || custom->GetControl() == nullptr ||
        custom->GetControl()->GetSafeHwnd() == nullptr)
      continue;
    custom->GetControl()->ShowWindow(m_visible && custom->IsVisible() ? SW_SHOW : SW_HIDE);
  }
}

void CXTPCommandBar::CreateOriginalControls() {
  m_originalIds.clear();
  for (int i = 0; i < m_controls.GetCount(); ++i)
    m_originalIds.push_back(m_controls.GetAt(i)->GetID());
}

CSize CXTPCommandBar::CalcSize(bool horizontal) const {
  int along = 0, across = kButtonHeight;
  bool first = true;
  for (int i = 0; i < m_controls.GetCount(); ++i) {
    const CXTPControl* control = m_controls.GetAt(i);
    if (!control->IsVisible()) continue;
    if (control->GetBeginGroup() && !first)
      along = std::min(along + kSeparatorWidth, kMaxBarLength);
    first = false;
    const CSize size = control->GetSize();
    along = std::min(along + (horizontal ? size.cx : kButtonHeight), kMaxBarLength);
    across = std::max<int>(across, horizontal ? kButtonHeight : size.cx);
  }
  along += 2 * kBarBorder;
  across += 2 * kBarBorder;
  return horizontal ? CSize(along, across) : CSize(across, along);
}

void CXTPCommandBar::PlaceAt(const RECT& rect, bool horizontal) {
  m_barRect = rect;
  if (GetSafeHwnd() != nullptr)
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  int at = kBarBorder;
  bool first = true;
  for (int i = 0; i < m_controls.GetCount(); ++i) {
    CXTPControl* control = m_controls.GetAt(i);
    // Only a custom control has a window to move; its type says so before any cast.
    auto* custom = control->GetType() == xtpControlCustom
                       ? dynamic_cast<CXTPControlCustom*>(control)
                       : nullptr;
    CWnd* window = custom != nullptr ? custom->GetControl() : nullptr;
    const bool hasWindow = window != nullptr && window->GetSafeHwnd() != nullptr;
    if (!control->IsVisible()) {
      control->SetRect(CRect());
      if (hasWindow) window->ShowWindow(SW_HIDE);
      continue;
    }
    if (control->GetBeginGroup() && !first) at = std::min(at + kSeparatorWidth, kMaxBarLength);
    first = false;
    const CSize size = control->GetSize();
    CRect place = horizontal ? CRect(at, kBarBorder, at + size.cx, kBarBorder + kButtonHeight)
                             : CRect(kBarBorder, at, kBarBorder + size.cx, at + kButtonHeight);
    control->SetRect(place);
    at = std::min(at + (horizontal ? size.cx : kButtonHeight), kMaxBarLength);
    if (!hasWindow) continue;
    // The window keeps its own size (a combo box's includes its drop list); only its place and
    // whether it shows follow the control.
    POINT topLeft{place.left, place.top};
    if (window->GetParent() != this) {
      ClientToScreen(&topLeft);
      if (CWnd* parent = window->GetParent()) parent->ScreenToClient(&topLeft);
    }
    window->SetWindowPos(nullptr, topLeft.x, topLeft.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    window->ShowWindow(m_visible ? SW_SHOW : SW_HIDE);
  }
}

CXTPControl* CXTPCommandBar::HitTest(POINT point) const {
  for (int i = 0; i < m_controls.GetCount(); ++i) {
    CXTPControl* control = m_controls.GetAt(i);
    const CRect r = control->GetRect();
    if (control->IsVisible() && point.x >= r.left && point.x < r.right && point.y >= r.top &&
        point.y < r.bottom)
      return control;
  }
  return nullptr;
}

CWnd* CXTPCommandBar::GetSite() const {
  if (m_commandBars != nullptr && m_commandBars->GetSite() != nullptr)
    return m_commandBars->GetSite();
  return GetParent();
}

void CXTPCommandBar::UpdateCommandUi() {
  if (UpdateControls(GetSite(), m_controls)) Invalidate();
}

void CXTPCommandBar::OnExecute(CXTPControl* control) {
  if (control == nullptr || !control->GetEnabled() || !control->IsVisible()) return;
  CWnd* site = GetSite();
  if (site == nullptr || site->GetSafeHwnd() == nullptr) return;
  UINT id = 0;
  if (auto* popup = dynamic_cast<CXTPControlPopup*>(control)) {
    UpdateControls(site, *popup->GetCommandBar()->GetControls());
    CMenu menu;
    menu.CreatePopupMenu();
    popup->ToMenu(menu);
    POINT below{control->GetRect().left, control->GetRect().bottom};
    if (GetSafeHwnd() != nullptr) ClientToScreen(&below);
    // The controls have the site's states already.
    id = static_cast<UINT>(
        menu.TrackPopupMenuEx(TPM_RETURNCMD, below.x, below.y, site->GetSafeHwnd()));
  } else if (control->GetType() == xtpControlButton) {
    id = static_cast<UINT>(control->GetID());
  }
  if (id != 0) ::PostMessage(site->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

LRESULT CXTPCommandBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE: {
      CXTPControl* hot = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      if (hot != m_hot) {
        m_hot = hot;
        Invalidate();
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
      m_pressed = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // A menu opens as the button goes down.
      if (m_pressed != nullptr && m_pressed->GetType() == xtpControlPopup) {
        CXTPControl* popup = m_pressed;
        m_pressed = nullptr;
        OnExecute(popup);
      }
      return 0;
    case WM_LBUTTONUP: {
      CXTPControl* up = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      CXTPControl* pressed = m_pressed;
      m_pressed = nullptr;
      if (up != nullptr && up == pressed) OnExecute(up);
      return 0;
    }
    case WM_IDLEUPDATECMDUI:
      UpdateCommandUi();
      return 0;
    case WM_RBUTTONUP:
      if (m_commandBars != nullptr) {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(&at);
        m_commandBars->ShowToolBarsContextMenu(at);
      }
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
