/*
 * Draws the splitter bar and turns a drag of it into a new dock bar width. A button press asks
 * GetDragLimits for the allowed screen area, runs the tracking, and lets OnDropped store the width
 * in the manager. The manager's relayout then makes the owner place its windows. The limits, the
 * bar and the mouse point must all be in screen coordinates during this.
 */
#include "drawcore/ui/CKvDockbarSplitterWnd.h"

#include <algorithm>
#include <cstdlib>

#include "drawcore/commands/TrackSplitterDrag.h"
#include "drawcore/ui/CKvDockbarChildManager.h"
#include "drawcore/ui/CKvDockbarDialog.h"
#include "drawcore/ui/CKvDockbarManager.h"
#include "drawcore/ui/IKvPanelHost.h"
#include "drawcore/ui/KvDockbarBaseDialog.h"
#include "platform/ui/CDC.h"

namespace {

RECT Union(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// The lower and upper bound along one direction of an area from `low` to `high`.
bool Bounds(long low, long high, long least, int thickness, int widest, LONG& from, LONG& to) {
  // For an area from 0 to 1200 with least 150 and thickness 4, the range is 150 to 1046. The upper
  // bound also leaves room for the bar itself.
  from = low + std::max(least, 6L);
  to = high - std::max(least + thickness, 6L);
  if (high - low > widest) {
    // On an area wider than `widest`, neither side may grow past that width: 0 to 3000 with widest
    // 2000 gives 996 to 2000.
    to = std::min<LONG>(to, low + widest);
    from = std::max<LONG>(from, high - thickness - widest);
  }
  // An area too small for both sides gives false: 0 to 300 would need 150 to 146.
  return from < to;
}

}  // namespace

CKvDockbarSplitterWnd::CKvDockbarSplitterWnd(CKvDockbarManager* manager, int thickness,
                                             int horizontal)
    : m_thickness(thickness), m_horizontal(horizontal), m_manager(manager) {}

BOOL CKvDockbarSplitterWnd::Create(CWnd* parent, const RECT& rect) {
  return CreateEx(0, kClassName, kWindowName, WS_CHILD, rect, parent, 0);
}

void CKvDockbarSplitterWnd::MoveSplitter(POINT point, int length) {
  // Halving first keeps the bar symmetric about the point but rounds odd sizes down: length 301
  // gives 300.
  const int t = m_thickness / 2;
  const int l = length / 2;
  if (m_horizontal)
    MoveWindow(point.x - l, point.y - t, 2 * l, 2 * t, TRUE);
  else
    MoveWindow(point.x - t, point.y - l, 2 * t, 2 * l, TRUE);
}

bool CKvDockbarSplitterWnd::GetDragLimits(RECT& limits) const {
  if (m_manager == nullptr || !m_manager->IsShown()) return false;
  CKvDockbarDialog* frame = m_manager->Frame();
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr) return false;
  RECT area;
  frame->GetWindowRect(&area);
  IKvPanelHost* owner = m_manager->Owner();
  if (CWnd* view = owner != nullptr ? owner->GetViewWnd() : nullptr) {
    RECT viewRect;
    view->GetWindowRect(&viewRect);
    // The bar moves across view and frame together, so the range covers both; without a view only
    // the frame counts.
    area = Union(area, viewRect);
  }
  // The default stands when there is no current panel; otherwise the panel may change it.
  long least = kMinTrack;
  if (KvDockbarBaseDialog* panel = m_manager->ChildManager()->Current())
    panel->getMinTrackSize(least);
  // The direction across the drag keeps the full area; only the two edges along it are narrowed
  // below.
  limits = area;
  if (m_horizontal)
    return Bounds(area.top, area.bottom, 1000, m_thickness, kWidest, limits.top, limits.bottom);
  return Bounds(area.left, area.right, least, m_thickness, kWidest, limits.left, limits.right);
}

void CKvDockbarSplitterWnd::OnDropped(const RECT& bar) {
  CKvDockbarDialog* frame = m_manager->Frame();
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr) return;
  RECT edges;
  frame->GetWindowRect(&edges);
  int width = 0;
  if (m_horizontal) {
    const long centre = bar.top + (bar.bottom - bar.top) / 2;
    width = m_manager->IsRight() ? edges.bottom - centre : centre - edges.top;
  } else {
    const long centre = bar.left + (bar.right - bar.left) / 2;
    // The width runs from the frame's outer edge to the bar's centre: a right edge at 1200 and a
    // bar from 898 to 902 give 300.
    width = m_manager->IsRight() ? edges.right - centre : centre - edges.left;
  }
  // The absolute value keeps a drop beyond the outer edge positive, and the floor keeps the stored
  // width at 10 or more.
  m_manager->SetWidth(std::max(kLeastWidth, std::abs(width)));
}

void CKvDockbarSplitterWnd::OnLButtonDown(POINT point) {
  RECT limits{0, 0, 0, 0};
  if (!GetDragLimits(limits)) return;
  RECT bar;
  GetWindowRect(&bar);
  // The press comes in client coordinates, while the limits and the bar are in screen coordinates.
  ClientToScreen(&point);
  if (TrackSplitterDrag(this, limits, bar, point, m_horizontal == 0, true, nullptr)) OnDropped(bar);
  // Runs after a drag that was not accepted as well; after a drop it is what applies the width,
  // since SetWidth only stores it.
  m_manager->RelayoutOwner();
}

LRESULT CKvDockbarSplitterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      RECT r;
      GetClientRect(&r);
      dc.FillSolidRect(&r, RGB(0xE0, 0xE0, 0xE0));
      return CWnd::WindowProc(message, wParam, lParam);
    }
    case WM_ERASEBKGND:
      // Painting fills the whole client area, so erasing first would only add flicker.
      return TRUE;
    case WM_SETCURSOR:
      ::SetCursor(m_cursor);
      // TRUE ends the cursor handling, so the default does not replace the cursor just set.
      return TRUE;
    case WM_LBUTTONDOWN:
      OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
