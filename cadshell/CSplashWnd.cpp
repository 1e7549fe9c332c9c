#include "cadshell/CSplashWnd.h"

#include "platform/ui/SystemParameters.h"
#include "platform/ui/WinMessage.h"

CSplashWnd::CSplashWnd() = default;

CSplashWnd::~CSplashWnd() = default;

bool CSplashWnd::LoadPicture() {
  if (!m_loaded && m_bitmap.LoadBitmap(kBitmapId)) {
    m_width = m_bitmap.Width();
    m_height = m_bitmap.Height();
    m_loaded = true;
  }
  return m_loaded;
}

BOOL CSplashWnd::Create(CWnd* owner) {
  if (!m_loaded) return FALSE;
  if (!CreateEx(WS_EX_TOOLWINDOW, _T("KvCADSplash"), nullptr, WS_POPUP | WS_VISIBLE,
                RECT{0, 0, m_width, m_height}, owner, 0))
    return FALSE;
  // A new window is to be painted; it is painted now, before the start-up goes on.
  Invalidate();
  UpdateWindow();
  return TRUE;
}

BOOL CSplashWnd::PreTranslateMessage(MSG* msg) {
  if (msg == nullptr || GetSafeHwnd() == nullptr) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      DestroyWindow();
      return TRUE;
    default:
      return CWnd::PreTranslateMessage(msg);
  }
}

void CSplashWnd::OnPaint() {
  CPaintDC dc(this);
  CDC memory;
  if (!memory.CreateCompatibleDC(&dc)) return;
  CBitmap* previous = memory.SelectObject(&m_bitmap);
  dc.BitBlt(0, 0, m_width, m_height, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(previous);
}

LRESULT CSplashWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    // On top of the others where it is, then in the middle of the screen.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - m_width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - m_height) / 2;
    MoveWindow(left > 0 ? left : 0, top > 0 ? top : 0, m_width, m_height, FALSE);
    return 0;
  }
  if (message == WM_PAINT) {
    OnPaint();
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
