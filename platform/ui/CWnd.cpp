#include "platform/ui/CWnd.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

std::mutex& MapLock() {
  static std::mutex lock;
  return lock;
}

std::map<HWND, CWnd*>& Objects() {
  static std::map<HWND, CWnd*> objects;
  return objects;
}

struct ClassEntry {
  WNDCLASS record;
  CString name;
};

std::map<CString, ClassEntry>& Classes() {
  static std::map<CString, ClassEntry> classes;
  return classes;
}

}  // namespace

BOOL AfxRegisterClass(const WNDCLASS* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr) return FALSE;
  std::lock_guard<std::mutex> lock(MapLock());
  const CString name(windowClass->lpszClassName);
  if (Classes().count(name)) return FALSE;
  ClassEntry entry{*windowClass, name};
  auto it = Classes().emplace(name, entry).first;
  it->second.record.lpszClassName = it->second.name.GetString();
  it->second.record.lpszMenuName = nullptr;
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCTSTR className, WNDCLASS* windowClass) {
  if (className == nullptr) return FALSE;
  std::lock_guard<std::mutex> lock(MapLock());
  auto it = Classes().find(CString(className));
  if (it == Classes().end()) return FALSE;
  if (windowClass) *windowClass = it->second.record;
  return TRUE;
}

void UiResetWindowClasses() {
  std::lock_guard<std::mutex> lock(MapLock());
  Classes().clear();
}

IMPLEMENT_DYNAMIC(CWnd, CObject)
IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

CWnd::~CWnd() {
  if (m_hWnd != nullptr) CWnd::DestroyWindow();
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
  std::lock_guard<std::mutex> lock(MapLock());
  auto it = Objects().find(window);
  return it == Objects().end() ? nullptr : it->second;
}

LRESULT CWnd::RecordProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = FromHandlePermanent(window);
  return object ? object->WindowProc(message, wParam, lParam) : 0;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id) {
  if (parent != nullptr && parent->m_hWnd == nullptr) return FALSE;
  return CreateEx(exStyle, className, windowName, style, rect,
                  parent ? parent->m_hWnd : HWND{nullptr}, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style,
                    const RECT& rect, HWND parent, UINT id) {
  if (m_hWnd != nullptr) return FALSE;
  if (parent != nullptr && !IsWindow(parent)) return FALSE;
  RECT screen = rect;
  if ((style & WS_CHILD) && parent != nullptr) {
    RECT p;
    ::GetWindowRect(parent, &p);
    screen = RECT{rect.left + p.left, rect.top + p.top, rect.right + p.left, rect.bottom + p.top};
  }
  HWND window = CreateWindowRecord(&CWnd::RecordProcedure, screen);
  if (window == nullptr) return FALSE;
  {
    std::lock_guard<std::mutex> lock(MapLock());
    Objects()[window] = this;
  }
  m_hWnd = window;
  ::SetWindowLongPtr(window, GWL_STYLE, static_cast<LONG_PTR>(style));
  ::SetWindowLongPtr(window, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
  m_className = className ? CString(className) : CString();
  m_text = windowName ? CString(windowName) : CString();
  m_id = id;
  if (parent) UiSetWindowOwner(window, parent);
  if (style & WS_DISABLED) ::EnableWindow(window, FALSE);
  CREATESTRUCT create{};
  create.hwndParent = parent;
  create.x = rect.left;
  create.y = rect.top;
  create.cx = rect.right - rect.left;
  create.cy = rect.bottom - rect.top;
  create.style = static_cast<LONG>(style);
  create.lpszName = m_text.GetString();
  create.lpszClass = m_className.GetString();
  create.dwExStyle = exStyle;
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow();
    return FALSE;
  }
  if (m_hWnd == nullptr) return FALSE;
  SendMessage(WM_SIZE, 0, MAKELPARAM(screen.right - screen.left, screen.bottom - screen.top));
  if (style & WS_VISIBLE) ::ShowWindow(window, SW_SHOW);
  return TRUE;
}

void CWnd::Detach() {
  std::lock_guard<std::mutex> lock(MapLock());
  Objects().erase(m_hWnd);
  m_hWnd = nullptr;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  ::DestroyWindow(m_hWnd);
  Detach();
  m_picture.reset();
  PostNcDestroy();
  return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  if (m_hWnd == nullptr) return FALSE;
  const DWORD before = GetStyle();
  const DWORD after = (before & ~remove) | add;
  if (after == before) return FALSE;
  ::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(after));
  if (flags != 0)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

namespace {

// The window object that sent a WM_COMMAND or WM_NOTIFY to its parent; null for a menu or
// accelerator command and for a record that is no window object.
CWnd* NotifyingChild(UINT message, LPARAM lParam) {
  if (lParam == 0) return nullptr;
  if (message == WM_COMMAND) return CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam));
  return CWnd::FromHandlePermanent(reinterpret_cast<const NMHDR*>(lParam)->hwndFrom);
}

int CopyText(const CString& text, WPARAM size, LPARAM buffer) {
  if (buffer == 0 || size == 0) return 0;
  auto* out = reinterpret_cast<TCHAR*>(buffer);
  const int n = std::min(text.GetLength(), static_cast<int>(size) - 1);
  std::copy(text.GetString(), text.GetString() + n, out);
  out[n] = 0;
  return n;
}

}  // namespace

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      m_invalid = false;
      return 0;
    case WM_ERASEBKGND:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_SETTEXT:
      m_text = lParam ? CString(reinterpret_cast<LPCTSTR>(lParam)) : CString();
      return TRUE;
    case WM_GETTEXT:
      return CopyText(m_text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return m_text.GetLength();
    case WM_COMMAND:
    case WM_NOTIFY: {
      LRESULT result = 0;
      CWnd* child = NotifyingChild(message, lParam);
      if (child != nullptr && child != this &&
          child->OnChildNotify(message, wParam, lParam, &result))
        return result;
      return 0;
    }
    case WM_SETFONT:
      m_font = reinterpret_cast<CFont*>(wParam);
      if (LOWORD(static_cast<uintptr_t>(lParam))) RedrawWindow();
      return 0;
    case WM_NCHITTEST:
      return HTCLIENT;
    default:
      return 0;
  }
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SetWindowText(LPCTSTR text) {
  if (m_hWnd != nullptr)
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : _T("")));
  else
    m_text = text ? CString(text) : CString();
}

std::vector<CWnd*> CWnd::UiChildren() const {
  std::vector<CWnd*> children;
  if (m_hWnd == nullptr) return children;
  std::vector<CWnd*> found;
  {
    std::lock_guard<std::mutex> lock(MapLock());
    for (const auto& [window, object] : Objects()) found.push_back(object);
  }
  for (CWnd* object : found)
    if ((object->GetStyle() & WS_CHILD) && ::GetParent(object->m_hWnd) == m_hWnd)
      children.push_back(object);
  // Handles grow with each window made.
  std::sort(children.begin(), children.end(),
            [](const CWnd* a, const CWnd* b) { return a->m_hWnd < b->m_hWnd; });
  return children;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
  // By handle: a window may destroy itself, or a sibling, on the message, and its object go.
  std::vector<HWND> children;
  for (CWnd* child : UiChildren()) children.push_back(child->m_hWnd);
  for (HWND window : children) {
    CWnd* child = FromHandlePermanent(window);
    if (child == nullptr) continue;
    child->SendMessage(message, wParam, lParam);
    child = FromHandlePermanent(window);
    if (deep && child != nullptr) child->SendMessageToDescendants(message, wParam, lParam, TRUE);
  }
}

CWnd* CWnd::GetDlgItem(int id) const {
  for (CWnd* child : UiChildren())
    if (child->GetDlgCtrlID() == id) return child;
  return nullptr;
}

CWnd* CWnd::SetFocus() { return FromHandlePermanent(::SetFocus(m_hWnd)); }

CWnd* CWnd::GetFocus() { return FromHandlePermanent(::GetFocus()); }

CWnd* CWnd::SetCapture() { return FromHandlePermanent(::SetCapture(m_hWnd)); }

void CWnd::SetFont(CFont* font, BOOL redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw ? 1 : 0, 0));
}

void CWnd::RedrawWindow() {
  Invalidate();
  UpdateWindow();
}

CDC* CWnd::GetDC() {
  CBitmap* picture = WindowPicture();
  if (picture == nullptr) return nullptr;
  if (!m_pictureDC) {
    m_pictureDC = std::make_unique<CDC>();
    m_pictureDC->CreateCompatibleDC(nullptr);
  }
  if (m_pictureDC->GetCurrentBitmap() != picture) m_pictureDC->SelectObject(picture);
  return m_pictureDC.get();
}

int CWnd::ReleaseDC(CDC* dc) { return dc != nullptr && dc == m_pictureDC.get() ? 1 : 0; }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (repaint) RedrawWindow();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  RECT before{0, 0, 0, 0};
  if (!::GetWindowRect(m_hWnd, &before)) return FALSE;
  HWND parent = ::GetParent(m_hWnd);
  if ((GetStyle() & WS_CHILD) && parent != nullptr) {
    // A child is placed in its parent's client coordinates.
    RECT p;
    if (::GetWindowRect(parent, &p)) {
      x += p.left;
      y += p.top;
    }
  }
  // Where the children are before: those that the window's own WM_SIZE handler places anew go
  // where it put them (already in the new client coordinates); the others go with the window.
  std::vector<std::pair<HWND, RECT>> children;
  for (CWnd* child : UiChildren()) {
    RECT r;
    if (::GetWindowRect(child->m_hWnd, &r)) children.emplace_back(child->m_hWnd, r);
  }
  const BOOL done =
      ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
  RECT after{0, 0, 0, 0};
  ::GetWindowRect(m_hWnd, &after);
  if (done && (after.left != before.left || after.top != before.top)) {
    for (CWnd* child : UiChildren()) {
      auto it = std::find_if(children.begin(), children.end(),
                             [&](const auto& c) { return c.first == child->m_hWnd; });
      RECT r;
      if (it == children.end() || !::GetWindowRect(child->m_hWnd, &r)) continue;
      const RECT& was = it->second;
      if (r.left != was.left || r.top != was.top || r.right != was.right || r.bottom != was.bottom)
        continue;
      child->SetWindowPos(nullptr, r.left - before.left, r.top - before.top, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return done;
}

void CWnd::GetWindowRect(RECT* rect) const {
  if (rect && !::GetWindowRect(m_hWnd, rect)) *rect = RECT{0, 0, 0, 0};
}

void CWnd::GetClientRect(RECT* rect) const {
  if (!rect) return;
  RECT r{0, 0, 0, 0};
  ::GetWindowRect(m_hWnd, &r);
  *rect = RECT{0, 0, r.right - r.left, r.bottom - r.top};
}

void CWnd::ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }

void CWnd::ScreenToClient(RECT* rect) const {
  if (rect == nullptr) return;
  POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
  ScreenToClient(&a);
  ScreenToClient(&b);
  *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  RECT area;
  HWND owner = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
  if (owner == nullptr) owner = GetDesktopWindow();
  ::GetWindowRect(owner, &area);
  RECT own;
  GetWindowRect(&own);
  const int width = own.right - own.left, height = own.bottom - own.top;
  int x = area.left + (area.right - area.left - width) / 2;
  int y = area.top + (area.bottom - area.top - height) / 2;
  if (GetStyle() & WS_CHILD) {
    RECT parent{0, 0, 0, 0};
    ::GetWindowRect(::GetParent(m_hWnd), &parent);
    x -= parent.left;
    y -= parent.top;
  }
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CWnd* CWnd::GetParent() const { return FromHandlePermanent(::GetParent(m_hWnd)); }

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  return ::SetTimer(m_hWnd, id, elapse, procedure);
}

BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

CWnd* CWnd::SetActiveWindow() { return FromHandlePermanent(::SetActiveWindow(m_hWnd)); }

HICON CWnd::SetIcon(HICON icon, BOOL big) {
  HICON& slot = big ? m_bigIcon : m_smallIcon;
  HICON old = slot;
  slot = icon;
  return old;
}

int CWnd::SetWindowRgn(const CRgn* region, BOOL) {
  if (region == nullptr) {
    m_shape.reset();
  } else {
    auto copy = std::make_unique<CRgn>();
    copy->CopyRgn(region);
    m_shape = std::move(copy);
  }
  return 1;
}

BOOL CWnd::UpdateWindow() {
  if (m_hWnd == nullptr) return FALSE;
  if (m_invalid) SendMessage(WM_PAINT);
  return TRUE;
}

CBitmap* CWnd::WindowPicture() {
  RECT r;
  GetClientRect(&r);
  if (r.right <= 0 || r.bottom <= 0) return nullptr;
  if (!m_picture || m_picture->Width() != r.right || m_picture->Height() != r.bottom) {
    auto picture = std::make_unique<CBitmap>();
    if (!picture->CreateCompatibleBitmap(nullptr, r.right, r.bottom)) return nullptr;
    m_picture = std::move(picture);
  }
  return m_picture.get();
}

int GetWindowText(HWND window, LPTSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = 0;
  return static_cast<int>(
      SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) {
  return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
  CWnd* object = CWnd::FromHandlePermanent(window);
  if (object == nullptr) return FALSE;
  object->Invalidate();
  return TRUE;
}

CPaintDC::CPaintDC(CWnd* window) {
  CreateCompatibleDC(nullptr);
  if (window == nullptr) return;
  if (CBitmap* picture = window->WindowPicture()) SelectObject(picture);
}

BOOL UiPreTranslateMessage(MSG* msg) {
  if (msg == nullptr) return FALSE;
  HWND window = msg->hwnd;
  for (int depth = 0; window != nullptr && depth < 64; ++depth) {
    if (CWnd* object = CWnd::FromHandlePermanent(window))
      if (object->PreTranslateMessage(msg)) return TRUE;
    window = GetParent(window);
  }
  return FALSE;
}
