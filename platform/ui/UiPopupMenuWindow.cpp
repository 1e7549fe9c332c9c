/*
 * Runs a menu as its own message loop: Track sizes and creates the window, lists it for the
 * thread, takes the focus and the capture, then pumps messages until m_done is set. WindowProc
 * turns mouse and key messages into a new highlight or a choice, and the loop ends through Finish,
 * which stores the answer and sets that flag. For a sub-menu, Choose runs the Track of a second
 * object inside the first one's loop, so the inner answer, 0 included, closes the outer menu too.
 */
#include "platform/ui/UiPopupMenuWindow.h"

#include <algorithm>
#include <vector>

namespace {

// About the width of a character of the menu's text, for the menu's width.
constexpr int kCharWidth = 8;
constexpr int kMinWidth = 120;

// The menus open on this thread, the innermost last.
thread_local std::vector<UiPopupMenuWindow*> t_open;

}  // namespace

// Adds up the heights above the item from a 2 pixel margin. For item, separator, item, index 2
// starts at 2 + 22 + 8 = 32 and ends at 54.
RECT UiPopupMenuWindow::ItemRect(int index) const {
  RECT client;
  GetClientRect(&client);
  int top = 2;
  for (int i = 0; i < index && i < m_menu.GetMenuItemCount(); ++i)
    top += m_menu.IsSeparator(i) ? kSeparatorHeight : kItemHeight;
  const int height = m_menu.IsSeparator(index) ? kSeparatorHeight : kItemHeight;
  return RECT{2, top, client.right - 2, top + height};
}

bool UiPopupMenuWindow::IsEnabledItem(int index) const {
  if (index < 0 || index >= m_menu.GetMenuItemCount() || m_menu.IsSeparator(index)) return false;
  return !m_menu.IsGrayed(index);
}

int UiPopupMenuWindow::ItemAt(int x, int y) const {
  for (int i = 0; i < m_menu.GetMenuItemCount(); ++i) {
    const RECT r = ItemRect(i);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return -1;
}

void UiPopupMenuWindow::Move(int step) {
  const int count = m_menu.GetMenuItemCount();
  for (int n = 0, i = m_highlight; n < count; ++n) {
    // With no highlight the search starts at the end the step comes from; otherwise it wraps, so
    // from 0 of 3 a step of -1 gives (0 - 1 + 3) % 3 = 2. At most count places are tried, and an
    // empty menu never reaches the modulo.
    i = i < 0 ? (step > 0 ? 0 : count - 1) : (i + step + count) % count;
    if (IsEnabledItem(i)) {
      m_highlight = i;
      Invalidate();
      return;
    }
  }
}

void UiPopupMenuWindow::Finish(UINT choice) {
  m_choice = choice;
  m_done = true;
}

int UiPopupMenuWindow::OpenCount() { return static_cast<int>(t_open.size()); }

void UiPopupMenuWindow::DismissAll() {
  for (UiPopupMenuWindow* open : t_open) open->Finish(0);
}

void UiPopupMenuWindow::Choose(int index) {
  CMenu* sub = m_menu.GetSubMenu(index);
  if (sub == nullptr) {
    Finish(m_menu.GetMenuItemID(index));
    return;
  }
  // The sub-menu opens beside its item and answers for the whole menu.
  RECT window{}, item = ItemRect(index);
  GetWindowRect(&window);
  // Set before the inner Track takes the capture, because the WM_CAPTURECHANGED this causes would
  // otherwise dismiss the outer menu.
  m_inSubMenu = true;
  UiPopupMenuWindow popup(*sub);
  const UINT chosen = popup.Track(window.right - 2, window.top + item.top);
  m_inSubMenu = false;
  Finish(chosen);
}

UINT UiPopupMenuWindow::Track(int x, int y) {
  // The 4 is the margin above and below the items, 2 pixels each, matching ItemRect.
  int width = kMinWidth, height = 4;
  for (int i = 0; i < m_menu.GetMenuItemCount(); ++i) {
    width = std::max(width, m_menu.GetMenuString(i).GetLength() * kCharWidth + 40);
    height += m_menu.IsSeparator(i) ? kSeparatorHeight : kItemHeight;
  }
  // The menu stays on the screen.
  const RECT screen = UiGetVirtualScreen();
  // The outer max wins, so a menu wider than the screen starts at 0.
  x = std::max<int>(0, std::min<int>(x, screen.right - width));
  y = std::max<int>(0, std::min<int>(y, screen.bottom - height));
  if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, _T("#32768"), nullptr, WS_POPUP | WS_VISIBLE,
                RECT{x, y, x + width, y + height}, static_cast<CWnd*>(nullptr), 0))
    return 0;
  t_open.push_back(this);
  HWND focus = ::SetFocus(m_hWnd);
  ::SetCapture(m_hWnd);
  MSG msg{};
  while (!m_done) {
    if (::GetMessage(&msg, nullptr, 0, 0) <= 0) {
      // Posted again so that the loop around this one sees the quit as well.
      if (msg.message == WM_QUIT) ::PostQuitMessage(static_cast<int>(msg.wParam));
      Finish(0);
      break;
    }
    if (!UiPreTranslateMessage(&msg)) ::DispatchMessage(&msg);
  }
  t_open.erase(std::remove(t_open.begin(), t_open.end(), this), t_open.end());
  // m_done is already set here, so the capture message from this release cannot overwrite
  // m_choice.
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  DestroyWindow();
  if (focus && ::IsWindow(focus)) ::SetFocus(focus);
  return m_choice;
}

LRESULT UiPopupMenuWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE: {
      const int at = ItemAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      // A grayed item or a separator leaves the highlight where it was; only leaving the items
      // clears it.
      if (at != m_highlight && (at < 0 || IsEnabledItem(at))) {
        m_highlight = at;
        Invalidate();
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      RECT client;
      GetClientRect(&client);
      const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) Finish(0);
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      const int at = ItemAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      if (IsEnabledItem(at)) Choose(at);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) Finish(0);
      if (wParam == VK_DOWN) Move(1);
      if (wParam == VK_UP) Move(-1);
      if (wParam == VK_RETURN && IsEnabledItem(m_highlight)) Choose(m_highlight);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse: the menu goes, as it does when the mouse leaves it.
      // An open sub-menu holds the mouse for this menu.
      if (!m_done && !m_inSubMenu && reinterpret_cast<HWND>(lParam) != m_hWnd) Finish(0);
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
