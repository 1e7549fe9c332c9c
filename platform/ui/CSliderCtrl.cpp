/*
 * Holds a position within a range and tells the parent when it is redrawn. Messages, keys and
 * presses all go through SetPos, which clamps and stores the position before Redrawn sends its
 * notice, so a parent that reads it while handling the notice gets the new value.
 */
#include "platform/ui/CSliderCtrl.h"

#include <algorithm>

#include "platform/ui/WinMessage.h"

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, _T("msctls_trackbar32"), nullptr, style | WS_CHILD, rect, parent, id);
}

void CSliderCtrl::SetRange(int minPos, int maxPos, BOOL redraw) {
  m_min = std::min(minPos, maxPos);
  m_max = std::max(minPos, maxPos);
  m_pos = std::clamp(m_pos, m_min, m_max);
  if (redraw) Redrawn();
}

void CSliderCtrl::SetPos(int pos, BOOL redraw) {
  m_pos = std::clamp(pos, m_min, m_max);
  if (redraw) Redrawn();
}

void CSliderCtrl::Redrawn() {
  if (m_hWnd == nullptr) return;
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return;
  NMHDR notice{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), NM_CUSTOMDRAW};
  ::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                reinterpret_cast<LPARAM>(&notice));
}

int CSliderCtrl::PositionAt(int x) const {
  RECT r;
  GetClientRect(&r);
  // One less than the width, so that the last pixel gives m_max. Adding width / 2 rounds to the
  // nearest position: 101 pixels over 0 to 10 turn x 44 into 4 and x 46 into 5.
  const int width = std::max(1, static_cast<int>(r.right - r.left) - 1);
  const int offset = std::clamp(x, 0, width);
  return m_min +
         static_cast<int>((static_cast<long long>(offset) * (m_max - m_min) + width / 2) / width);
}

LRESULT CSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TBM_GETPOS:
      return m_pos;
    case TBM_GETRANGEMIN:
      return m_min;
    case TBM_GETRANGEMAX:
      return m_max;
    case TBM_SETPOS:
      SetPos(static_cast<int>(lParam), static_cast<BOOL>(wParam));
      return 0;
    case TBM_SETRANGE:
      // The casts to short keep negative bounds: a word of 0xFFF6 is read as -10.
      SetRange(static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
               static_cast<short>(HIWORD(static_cast<DWORD>(lParam))), static_cast<BOOL>(wParam));
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_HOME || wParam == VK_END) {
        // May step outside the range at either end; SetPos brings it back.
        const int step = wParam == VK_LEFT ? m_pos - 1 : m_pos + 1;
        SetPos(wParam == VK_HOME ? m_min : wParam == VK_END ? m_max : step, TRUE);
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      SetPos(PositionAt(GET_X_LPARAM(lParam)), TRUE);
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
