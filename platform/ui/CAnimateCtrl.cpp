/*
 * Turns the open, play and stop messages into a clip id and a playing flag, and leaves other
 * messages to CWnd.
 */
#include "platform/ui/CAnimateCtrl.h"

#include "platform/ui/WinMessage.h"

BOOL CAnimateCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, _T("SysAnimate32"), nullptr, style | WS_CHILD, rect, parent, id);
}

LRESULT CAnimateCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case ACM_OPEN:
      m_clip = static_cast<UINT>(lParam);
      // Opening another clip without ACS_AUTOPLAY stops playback; id 0 clears both fields.
      m_playing = m_clip != 0 && (GetStyle() & ACS_AUTOPLAY) != 0;
      return m_clip != 0 ? TRUE : FALSE;
    case ACM_PLAY:
      if (m_clip == 0) return FALSE;
      m_playing = true;
      return TRUE;
    case ACM_STOP:
      m_playing = false;
      return TRUE;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
