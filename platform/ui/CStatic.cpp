#include "platform/ui/CStatic.h"

#include "platform/ui/UiResources.h"

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, _T("STATIC"), text, style | WS_CHILD, rect, parent, id);
}

LRESULT CStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return CWnd::WindowProc(message, wParam, lParam);
  CPaintDC dc(this);
  const DWORD kind = GetStyle() & 0x1F;
  if (kind == SS_BLACKFRAME || kind == SS_ETCHEDFRAME) {
    RECT r;
    GetClientRect(&r);
    CBrush frame(RGB(128, 128, 128));
    dc.FrameRect(&r, &frame);
  } else {
    // The label's ground is the window colour its dialog shows, as the system's static control
    // takes it, so that its text stands on the dialog's face rather than on an unpainted picture.
    RECT r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, UI_COLOR_3DFACE);
    if (GetFont() != nullptr && GetFont()->IsCreated()) dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(0, 0, m_text.GetString(), m_text.GetLength());
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
