#include "platform/ui/CXTPStatusBar.h"

#include <algorithm>

#include "platform/ui/CCmdUI.h"
#include "platform/ui/WinMessage.h"

namespace {

// The owner's answer for one button pane, written into the pane.
class PaneCmdUI : public CCmdUI {
 public:
  explicit PaneCmdUI(CXTPStatusBarPane& pane) : CCmdUI(pane.GetID()), m_pane(pane) {}
  void Enable(BOOL on) override { m_pane.SetEnabled(on); }
  void SetCheck(int check) override { m_pane.SetChecked(check != 0 ? TRUE : FALSE); }
  void SetText(LPCTSTR text) override { m_pane.SetText(text); }

 private:
  CXTPStatusBarPane& m_pane;
};

}  // namespace

IMPLEMENT_DYNAMIC(CXTPStatusBar, CWnd)

CXTPStatusBar::~CXTPStatusBar() = default;

BOOL CXTPStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  if (parent == nullptr || parent->GetSafeHwnd() == nullptr) return FALSE;
  RECT client{};
  parent->GetClientRect(&client);
  const RECT place{client.left, client.bottom - XTPBarMetrics::kStatusBarHeight, client.right,
                   client.bottom};
  if (!CreateEx(0, _T("XTPStatusBar"), nullptr, style | WS_CHILD, place, parent, id)) return FALSE;
  PositionPanes();
  return TRUE;
}

BOOL CXTPStatusBar::SetIndicators(const UINT* ids, int count) {
  RemoveAll();
  if (ids == nullptr && count > 0) return FALSE;
  for (int i = 0; i < count; ++i) AddIndicator(ids[i]);
  return TRUE;
}

CXTPStatusBarPane* CXTPStatusBar::AddIndicator(UINT id, int index) {
  if (CXTPStatusBarPane* there = FindPane(id)) return there;
  const size_t at = index < 0 || static_cast<size_t>(index) > m_panes.size()
                        ? m_panes.size()
                        : static_cast<size_t>(index);
  auto pane = std::make_unique<CXTPStatusBarPane>(this, id);
  CXTPStatusBarPane* made = pane.get();
  m_panes.insert(m_panes.begin() + static_cast<std::ptrdiff_t>(at), std::move(pane));
  PositionPanes();
  return made;
}

BOOL CXTPStatusBar::RemoveIndicator(UINT id) {
  const int at = CommandToIndex(id);
  if (at < 0) return FALSE;
  if (m_pressed == m_panes[static_cast<size_t>(at)].get()) m_pressed = nullptr;
  m_panes.erase(m_panes.begin() + at);
  PositionPanes();
  return TRUE;
}

void CXTPStatusBar::RemoveAll() {
  m_pressed = nullptr;
  m_panes.clear();
  Invalidate();
}

CXTPStatusBarPane* CXTPStatusBar::GetPane(int index) const {
  if (index < 0 || index >= GetPaneCount()) return nullptr;
  return m_panes[static_cast<size_t>(index)].get();
}

CXTPStatusBarPane* CXTPStatusBar::FindPane(UINT id) const { return GetPane(CommandToIndex(id)); }

int CXTPStatusBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_panes.size(); ++i)
    if (m_panes[i]->GetID() == id) return static_cast<int>(i);
  return -1;
}

BOOL CXTPStatusBar::SetPaneText(int index, LPCTSTR text) {
  CXTPStatusBarPane* pane = GetPane(index);
  if (pane == nullptr) return FALSE;
  pane->SetText(text);
  return TRUE;
}

CString CXTPStatusBar::GetPaneText(int index) const {
  const CXTPStatusBarPane* pane = GetPane(index);
  return pane != nullptr ? pane->GetText() : CString();
}

void CXTPStatusBar::PositionPanes() {
  if (GetSafeHwnd() == nullptr) return;
  RECT client{};
  GetClientRect(&client);
  PositionPanes(client.right - client.left);
  Invalidate();
}

void CXTPStatusBar::PositionPanes(int width) {
  int fixed = 0, stretching = 0;
  for (const auto& pane : m_panes) {
    if (!pane->IsVisible()) continue;
    if (pane->GetStyle() & SBPS_STRETCH)
      ++stretching;
    else
      fixed = std::min(fixed + pane->GetBestFit(), XTPBarMetrics::kMaxBarLength);
  }
  const int left = std::max(0, width - fixed);
  int x = 0, stretched = 0;
  for (const auto& pane : m_panes) {
    if (!pane->IsVisible()) {
      pane->SetRect(CRect());
      continue;
    }
    int w = pane->GetBestFit();
    if (pane->GetStyle() & SBPS_STRETCH) {
      // The last stretching pane takes the remainder of the share.
      const int share = ++stretched == stretching ? left - (left / stretching) * (stretching - 1)
                                                  : left / stretching;
      w = std::max(w, share);
    }
    const CRect place(x, 0, x + w, XTPBarMetrics::kStatusBarHeight);
    pane->SetRect(place);
    if (CWnd* control = pane->GetControl(); control != nullptr && control->GetSafeHwnd() != nullptr)
      control->SetWindowPos(nullptr, place.left + 1, place.top + 1, place.Width() - 2,
                            place.Height() - 2, SWP_NOZORDER | SWP_NOACTIVATE);
    x = std::min(x + w, XTPBarMetrics::kMaxBarLength);
  }
}

CXTPStatusBarPane* CXTPStatusBar::HitTest(POINT point) const {
  for (const auto& pane : m_panes) {
    const CRect r = pane->GetRect();
    if (pane->IsVisible() && point.x >= r.left && point.x < r.right && point.y >= r.top &&
        point.y < r.bottom)
      return pane.get();
  }
  return nullptr;
}

void CXTPStatusBar::OnPaneClick(CXTPStatusBarPane* pane) {
  if (pane == nullptr || !pane->IsButton() || !pane->IsEnabled()) return;
  CWnd* owner = GetParent();
  if (owner == nullptr || owner->GetSafeHwnd() == nullptr) return;
  ::SendMessage(owner->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(pane->GetID(), 0),
                reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

void CXTPStatusBar::UpdateCommandUi() {
  CWnd* owner = GetParent();
  if (owner == nullptr || owner->GetSafeHwnd() == nullptr) return;
  for (const auto& pane : m_panes) {
    if (!pane->IsButton()) continue;
    PaneCmdUI answer(*pane);
    ::SendMessage(owner->GetSafeHwnd(), WM_KIT_UPDATECOMMANDUI, pane->GetID(),
                  reinterpret_cast<LPARAM>(&answer));
  }
}

LRESULT CXTPStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      PositionPanes();
      return 0;
    case WM_LBUTTONDOWN:
      m_pressed = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_LBUTTONUP: {
      CXTPStatusBarPane* up = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      CXTPStatusBarPane* pressed = m_pressed;
      m_pressed = nullptr;
      if (up != nullptr && up == pressed) OnPaneClick(up);
      return 0;
    }
    case WM_IDLEUPDATECMDUI:
      UpdateCommandUi();
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
