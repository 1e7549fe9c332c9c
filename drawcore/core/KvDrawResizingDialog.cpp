/*
 * Resizes a dialog's registered child windows by applying the change in client size between two
 * WM_SIZE messages to their current rectangles. WindowProc routes the window messages: creation
 * fixes the minimum size, sizing records the client size and re-lays out, and destruction stores
 * the outer size in the profile. The last width and height link these steps, with a width of 0
 * meaning that no size is recorded yet. LoadPrvPostion needs an existing window, so it is called
 * after creation and with remembering switched on.
 */
#include "drawcore/core/KvDrawResizingDialog.h"

#include "platform/ui/CWinApp.h"
#include "platform/ui/SystemParameters.h"
#include "platform/win/Profile.h"

KvDrawResizingDialog::KvDrawResizingDialog(unsigned int templateId, CWnd* parent)
    : CDialog(templateId, parent), m_templateId(templateId) {}

KvDrawResizingDialog::~KvDrawResizingDialog() = default;

// The pointer is kept without ownership, so the window object must outlive the last re-layout.
// With item id 0 the entry has no fallback and is skipped while the window has no handle.
void KvDrawResizingDialog::SetControlInfo(CWnd* window, unsigned short flags) {
  if (flags == 0) return;
  m_controls.push_back({window, flags, 0});
}

void KvDrawResizingDialog::SetControlInfo(unsigned short controlId, unsigned short flags) {
  if (flags == 0) return;
  m_controls.push_back({nullptr, flags, controlId});
}

// Template id 1000, for example, gives the section "3e8". Saving and loading both ask this virtual
// method, so an override changes both together.
void KvDrawResizingDialog::GetDialogProfileEntry(CString& section) {
  section.Format(_T("%x"), m_templateId);
}

BOOL KvDrawResizingDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  return FALSE;
}

void KvDrawResizingDialog::LoadPrvPostion() {
  if (m_rememberSize == 0 || AfxGetApp() == nullptr || m_hWnd == nullptr) return;
  CString section;
  GetDialogProfileEntry(section);
  const int cx = WinGetProfileInt(section.GetString(), L"CX", 0);
  const int cy = WinGetProfileInt(section.GetString(), L"CY", 0);
  if (cx == 0 || cy == 0) return;
  // CX and CY hold the outer window size, as OnDestroy measures it, which is also what
  // SetWindowPos expects.
  SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int KvDrawResizingDialog::OnCreate(const CREATESTRUCT* create) {
  if (create != nullptr) {
    m_minTrackWidth = create->cx;
    m_minTrackHeight = create->cy;
  }
  return 0;
}

// Works from each window's present rectangle, not from a stored original. Growing the client from
// 400x300 to 450x280 gives dx 50 and dy -20: flags 9 (1 and 8) move a window 50 right and pull its
// bottom edge up 20.
void KvDrawResizingDialog::Relayout(int dx, int dy) {
  for (const stuCtlInfo& entry : m_controls) {
    CWnd* window = nullptr;
    if (entry.window != nullptr && entry.window->GetSafeHwnd() != nullptr)
      window = entry.window;
    else if (entry.controlId != 0)
      window = GetDlgItem(entry.controlId);
    if (window == nullptr || entry.flags == 0) continue;
    RECT r;
    window->GetWindowRect(&r);
    // MoveWindow places a child in its parent's client coordinates, while GetWindowRect answers in
    // screen coordinates.
    ScreenToClient(&r);
    if (entry.flags & 4) {
      r.right += dx;
    } else if (entry.flags & 1) {
      r.left += dx;
      r.right += dx;
    }
    if (entry.flags & 8) {
      r.bottom += dy;
    } else if (entry.flags & 2) {
      r.top += dy;
      r.bottom += dy;
    }
    window->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
}

void KvDrawResizingDialog::OnSize(UINT type, int cx, int cy) {
  if (type == SIZE_MINIMIZED) return;
  // Without a recorded size there is no difference to apply; using 0 would shift the controls by
  // the whole client size.
  if (m_lastWidth != 0) {
    // Marks a change after the first size, without which OnDestroy writes nothing to the profile.
    m_sized = 1;
    Relayout(cx - m_lastWidth, cy - m_lastHeight);
  }
  m_lastWidth = cx;
  m_lastHeight = cy;
  // The grip moves with the corner, so the old one has to be painted over.
  if (m_showSizeGrip) Invalidate();
}

void KvDrawResizingDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
  // Windows can ask for the limits before WM_CREATE has arrived; the width is then still 0 and the
  // system's own limits stay.
  if (info == nullptr || m_minTrackWidth == 0) return;
  info->ptMinTrackSize = POINT{m_minTrackWidth, m_minTrackHeight};
}

// With a client area of 300x200 and both metrics at 17, the square runs from (283, 183) to (300,
// 200), right and bottom excluded.
RECT KvDrawResizingDialog::GripSquare() const {
  RECT client;
  GetClientRect(&client);
  const int cx = GetSystemMetrics(SM_CXHSCROLL), cy = GetSystemMetrics(SM_CYVSCROLL);
  return RECT{client.right - cx, client.bottom - cy, client.right, client.bottom};
}

// Runs after CDialog has handled WM_PAINT, so it draws over the finished picture through a window
// DC of its own, which must be released.
void KvDrawResizingDialog::OnPaint() {
  if (!m_showSizeGrip) return;
  CDC* dc = GetDC();
  if (dc == nullptr) return;
  m_sizeGripRect = GripSquare();
  dc->DrawFrameControl(&m_sizeGripRect, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  ReleaseDC(dc);
}

LRESULT KvDrawResizingDialog::OnNcHitTest(POINT screenPoint) {
  const LRESULT hit =
      CDialog::WindowProc(WM_NCHITTEST, 0, MAKELPARAM(screenPoint.x, screenPoint.y));
  // Only a plain client hit can become the grip; borders and caption keep their own codes.
  if (hit != HTCLIENT || !m_showSizeGrip) return hit;
  POINT client = screenPoint;
  ScreenToClient(&client);
  const RECT grip = GripSquare();
  if (client.x >= grip.left && client.x < grip.right && client.y >= grip.top &&
      client.y < grip.bottom)
    return HTBOTTOMRIGHT;
  return hit;
}

void KvDrawResizingDialog::OnDestroy() {
  if (m_rememberSize != 0 && m_sized == 1 && m_lastWidth != 0 && m_lastHeight != 0 &&
      AfxGetApp() != nullptr) {
    RECT r;
    // The window must still exist to be measured, which is why WindowProc calls this before
    // CDialog handles WM_DESTROY.
    GetWindowRect(&r);
    CString section;
    GetDialogProfileEntry(section);
    WinWriteProfileInt(section.GetString(), L"CX", r.right - r.left);
    WinWriteProfileInt(section.GetString(), L"CY", r.bottom - r.top);
  }
  // If the same object creates a window again, its first WM_SIZE is once more only recorded.
  m_lastWidth = m_lastHeight = 0;
  m_sized = 0;
}

LRESULT KvDrawResizingDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      // A result of -1 refuses the creation, so it is passed on before any minimum size is taken.
      if (result == -1) return result;
      return OnCreate(reinterpret_cast<const CREATESTRUCT*>(lParam));
    }
    case WM_SIZE:
      CDialog::WindowProc(message, wParam, lParam);
      OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)),
             HIWORD(static_cast<uintptr_t>(lParam)));
      return 0;
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_PAINT: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      OnPaint();
      return result;
    }
    case WM_NCHITTEST:
      // The signed macros keep negative screen coordinates, which occur on a monitor left of or
      // above the primary one.
      return OnNcHitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_DESTROY:
      OnDestroy();
      return CDialog::WindowProc(message, wParam, lParam);
    default:
      return CDialog::WindowProc(message, wParam, lParam);
  }
}
