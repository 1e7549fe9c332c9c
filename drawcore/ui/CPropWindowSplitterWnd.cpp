#include "drawcore/ui/CPropWindowSplitterWnd.h"

#include <algorithm>
#include <cstdlib>

#include "drawcore/commands/TrackSplitterDrag.h"
#include "drawcore/ui/CPropDialog.h"
#include "drawcore/ui/CPropManager.h"
#include "drawcore/ui/IKvPanelHost.h"
#include "platform/ui/CDC.h"

IMPLEMENT_DYNAMIC(CPropWindowSplitterWnd, CWnd)

CPropWindowSplitterWnd::CPropWindowSplitterWnd(CPropManager* manager, int thickness, int horizontal)
    : m_thickness(thickness), m_horizontal(horizontal), m_manager(manager) {}

BOOL CPropWindowSplitterWnd::Create(CWnd* parent, const RECT& rect) {
  return CreateEx(0, kClassName, nullptr, WS_CHILD, rect, parent, 0);
}

bool CPropWindowSplitterWnd::GetDragLimits(RECT& limits) const {
  if (m_manager == nullptr || !m_manager->IsShown()) return false;
  CPropDialog* dialog = m_manager->Dialog();
  if (dialog == nullptr || dialog->GetSafeHwnd() == nullptr) return false;
  RECT pane;
  dialog->GetWindowRect(&pane);
  RECT area = pane;
  IKvPanelHost* owner = m_manager->Owner();
  if (CWnd* view = owner != nullptr ? owner->GetViewWnd() : nullptr) {
    RECT v;
    view->GetWindowRect(&v);
    // The view is cut at the window's near edge; the lower edge is the dialog's at the right,
    // the view's at the left.
    if (m_manager->IsRight()) {
      v.right = pane.left;
      area = RECT{std::min(v.left, pane.left), std::min(v.top, pane.top),
                  std::max(v.right, pane.right), pane.bottom};
    } else {
      v.left = pane.right;
      area = RECT{std::min(v.left, pane.left), std::min(v.top, pane.top),
                  std::max(v.right, pane.right), v.bottom};
    }
  }
  limits = area;
  limits.left = area.left + kLeftMargin;
  limits.right = area.right - std::max(m_thickness + 50, 6);
  if (area.right - area.left > kWidest) {
    limits.right = std::min<LONG>(limits.right, area.left + kWidest);
    limits.left = std::max<LONG>(limits.left, area.right - m_thickness - kWidest);
  }
  return limits.left < limits.right;
}

void CPropWindowSplitterWnd::OnDropped(const RECT& bar) {
  CPropDialog* dialog = m_manager->Dialog();
  if (dialog == nullptr || dialog->GetSafeHwnd() == nullptr) return;
  RECT pane;
  dialog->GetWindowRect(&pane);
  const long x = bar.left + (bar.right - bar.left) / 2;
  const long width = m_manager->IsRight() ? pane.right - x : x - pane.left;
  m_manager->SetWidth(std::max<int>(kLeastWidth, static_cast<int>(std::abs(width))));
}

void CPropWindowSplitterWnd::OnLButtonDown(POINT point) {
  RECT limits{0, 0, 0, 0};
  if (!GetDragLimits(limits)) return;
  RECT bar;
  GetWindowRect(&bar);
  ClientToScreen(&point);
  if (!TrackSplitterDrag(this, limits, bar, point, true, true, nullptr)) return;
  OnDropped(bar);
  if (IKvPanelHost* owner = m_manager->Owner()) {
    owner->LayoutChildWindows();
    owner->RedrawAll();
  }
}

LRESULT CPropWindowSplitterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      RECT r;
      GetClientRect(&r);
      dc.FillSolidRect(&r, RGB(0xE0, 0xE0, 0xE0));
      return CWnd::WindowProc(message, wParam, lParam);
    }
    case WM_ERASEBKGND:
      return TRUE;
    case WM_SETCURSOR:
      ::SetCursor(m_cursor);
      return TRUE;
    case WM_LBUTTONDOWN:
      OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
