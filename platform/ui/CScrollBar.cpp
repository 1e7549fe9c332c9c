/*
 * Turns mouse input on the bar into scroll messages for its parent. WindowProc sorts a press into
 * arrow or track, PositionAt maps a track point to the range, and Notify sends the result. A drag
 * changes m_dragPos but not m_pos, so the parent has to answer with SetScrollPos for the thumb to
 * move.
 */
#include "platform/ui/CScrollBar.h"

#include <algorithm>

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, _T("SCROLLBAR"), nullptr, style | WS_CHILD, rect, parent, id);
}

// Bounds given in reverse are swapped, since std::clamp needs them in order. Narrowing the range
// to 0 to 50 pulls a position of 80 down to 50.
void CScrollBar::SetScrollRange(int minPos, int maxPos, BOOL redraw) {
  m_min = std::min(minPos, maxPos);
  m_max = std::max(minPos, maxPos);
  m_pos = std::clamp(m_pos, m_min, m_max);
  if (redraw && m_hWnd != nullptr) RedrawWindow();
}

void CScrollBar::GetScrollRange(int* minPos, int* maxPos) const {
  if (minPos) *minPos = m_min;
  if (maxPos) *maxPos = m_max;
}

int CScrollBar::SetScrollPos(int pos, BOOL redraw) {
  const int before = m_pos;
  m_pos = std::clamp(pos, m_min, m_max);
  if (redraw && m_hWnd != nullptr) RedrawWindow();
  return before;
}

int CScrollBar::PositionAt(int x, int y) const {
  RECT r;
  GetClientRect(&r);
  const int across = Vertical() ? r.right : r.bottom;
  const int along = Vertical() ? r.bottom : r.right;
  const int at = (Vertical() ? y : x) - across;
  // The arrow squares are as long as the bar is thick: 20 by 140 leaves a track of 100, and with
  // the range 0 to 100 a point at 70 gives 50. The minimum of 1 prevents a division by zero on a
  // very short bar.
  const int track = std::max(1, along - 2 * across);
  const int clamped = std::clamp(at, 0, track);
  return m_min + static_cast<int>(static_cast<long long>(clamped) * (m_max - m_min) / track);
}

void CScrollBar::Notify(int code, int pos) {
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return;
  ::SendMessage(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos),
                reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_LBUTTONDOWN: {
      RECT r;
      GetClientRect(&r);
      const int across = Vertical() ? r.right : r.bottom;
      const int along = Vertical() ? r.bottom : r.right;
      const int at = Vertical() ? y : x;
      if (at < across) {
        Notify(SB_LINEUP, 0);
      } else if (at >= along - across) {
        Notify(SB_LINEDOWN, 0);
      } else {
        m_dragging = true;
        SetCapture();
        m_dragPos = PositionAt(x, y);
        Notify(SB_THUMBTRACK, m_dragPos);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (m_dragging) {
        m_dragPos = PositionAt(x, y);
        Notify(SB_THUMBTRACK, m_dragPos);
      }
      return 0;
    case WM_LBUTTONUP:
      if (m_dragging) {
        m_dragging = false;
        if (::GetCapture() == m_hWnd) ReleaseCapture();
        Notify(SB_THUMBPOSITION, PositionAt(x, y));
      }
      // Sent after arrow presses too, not only after a drag.
      Notify(SB_ENDSCROLL, 0);
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
