#include "platform/ui/CProgressCtrl.h"

#include <algorithm>

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, _T("msctls_progress32"), _T(""), style | WS_CHILD, rect, parent, id);
}

void CProgressCtrl::SetRange32(int lower, int upper) {
  m_lower = lower;
  m_upper = upper;
  m_position = std::clamp(m_position, std::min(lower, upper), std::max(lower, upper));
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
  lower = m_lower;
  upper = m_upper;
}

int CProgressCtrl::SetPos(int position) {
  const int previous = m_position;
  m_position = std::clamp(position, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
  return previous;
}

int CProgressCtrl::GetPos() const { return m_position; }

LRESULT CProgressCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PBM_SETRANGE32:
      SetRange32(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case PBM_SETPOS:
      return SetPos(static_cast<int>(wParam));
    case PBM_GETPOS:
      return GetPos();
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
