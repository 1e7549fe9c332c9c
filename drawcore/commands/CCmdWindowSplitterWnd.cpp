#include "drawcore/commands/CCmdWindowSplitterWnd.h"

#include <algorithm>
#include <cstdlib>

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/CCmdChildDlg.h"
#include "drawcore/commands/TrackSplitterDrag.h"
#include "kernel/desktop/KvMessageCycle.h"

namespace {

constexpr int kLeastCommandLine = 10;

RECT Union(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

}  // namespace

CCmdWindowSplitterWnd::CCmdWindowSplitterWnd(CCmdChildDlg* commandLine, CWnd* controlWindow,
                                             int thickness, int horizontal)
    : m_commandLine(commandLine),
      m_controlWindow(controlWindow),
      m_thickness(thickness),
      m_horizontal(horizontal) {}

bool CCmdWindowSplitterWnd::GetDragLimits(RECT& limits) const {
  if (m_commandLine == nullptr || !m_commandLine->IsShown() ||
      m_commandLine->GetSafeHwnd() == nullptr)
    return false;
  RECT r{0, 0, 0, 0};
  m_commandLine->GetWindowRect(&r);
  if (HWND view = Kv::GetDocViewWindow(m_commandLine->Document())) {
    RECT viewRect;
    if (::GetWindowRect(view, &viewRect)) r = Union(r, viewRect);
  }
  if (m_horizontal) {
    limits.left = r.left;
    limits.right = r.right;
    limits.top = r.top + 100;
    limits.bottom = r.bottom - std::max(m_thickness + 50, 6);
    if (r.bottom - r.top > 2000) {
      limits.bottom = std::min<LONG>(limits.bottom, r.top + 2000);
      limits.top = std::max<LONG>(limits.top, r.bottom - m_thickness - 2000);
    }
    return limits.top < limits.bottom;
  }
  limits.top = r.top;
  limits.bottom = r.bottom;
  limits.left = r.left + 1000;
  limits.right = r.right - std::max(m_thickness + 1000, 6);
  if (r.right - r.left > 2000) {
    limits.right = std::min<LONG>(limits.right, r.left + 2000);
    limits.left = std::max<LONG>(limits.left, r.right - m_thickness - 2000);
  }
  return limits.left < limits.right;
}

void CCmdWindowSplitterWnd::OnLButtonDown(POINT point) {
  RECT limits{0, 0, 0, 0};
  if (!GetDragLimits(limits)) return;
  RECT bar;
  GetWindowRect(&bar);
  ClientToScreen(&point);
  if (!TrackSplitterDrag(this, limits, bar, point, false, false, nullptr)) return;
  if (!m_commandLine->IsShown() || m_commandLine->GetSafeHwnd() == nullptr) return;
  RECT line;
  m_commandLine->GetWindowRect(&line);
  const int height = std::max<int>(kLeastCommandLine, std::abs(line.bottom - bar.top));
  if (ICmdChildDlgHost* host = m_commandLine->Host()) host->SetCommandLineHeightByDrag(height);
}

LRESULT CCmdWindowSplitterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      RECT r;
      GetClientRect(&r);
      dc.FillSolidRect(&r, RGB(224, 224, 224));
      return CWnd::WindowProc(message, wParam, lParam);
    }
    case WM_ERASEBKGND:
      return 1;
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
