// The presenter's input: X events become the messages the input injector posts for the same
// input (UiInputPost.h), so a real click and a scripted click are the same messages.
#include <cstdlib>

#include "platform/present/PresenterClipboard.h"
#include "platform/present/PresenterImpl.h"
#include "platform/present/PresenterKeys.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/UiInputPost.h"
#include "platform/win/Time.h"

namespace {

constexpr ULONGLONG kDoubleClickMs = 500;
constexpr int kDoubleClickPixels = 4;

// Whether the window and every parent up to the top-level record take input.
bool EnabledUpTo(HWND window, HWND top) {
  for (size_t steps = 0; window && steps < 4096; ++steps) {
    if (!IsWindowEnabled(window)) return false;
    if (window == top) return true;
    window = GetParent(window);
  }
  return true;
}

// The top-level window of the window's own tree (its parents, not its owners).
HWND TreeTop(HWND window) {
  for (size_t steps = 0; window && steps < 4096; ++steps) {
    if (!(static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)) & WS_CHILD)) return window;
    window = GetParent(window);
  }
  return window;
}

int ButtonKey(uint8_t detail) {
  switch (detail) {
    case 2:
      return VK_MBUTTON;
    case 3:
      return VK_RBUTTON;
    default:
      return VK_LBUTTON;
  }
}

}  // namespace

HWND UiPresenter::Impl::MouseTarget(HWND top, POINT screen) const {
  // The capture first (UiPostMouse redirects to it), then the window under the point.
  if (HWND capture = GetCapture()) return capture;
  HWND hit = WindowFromPoint(screen);
  if (!UiPresenterInTree(hit, top)) hit = top;
  // A disabled window, such as the owner of a modal dialog, gets nothing.
  return EnabledUpTo(hit, top) ? hit : nullptr;
}

HWND UiPresenter::Impl::KeyTarget(HWND top) const {
  // The keyboard goes to the thread's focus, whichever window holds it (a menu that tracks
  // holds it without an X focus of its own); without one, to the window the X focus is on.
  HWND focus = GetFocus();
  if (focus && IsWindow(focus)) return EnabledUpTo(focus, TreeTop(focus)) ? focus : nullptr;
  return EnabledUpTo(top, top) ? top : nullptr;
}

void UiPresenter::Impl::OnButton(HWND top, const xcb_button_press_event_t* e, bool press) {
  const POINT screen{e->root_x, e->root_y};
  HWND target = MouseTarget(top, screen);
  if (!target) return;
  if (e->detail >= 4 && e->detail <= 7) {
    // The wheels: 4 and 5 turn the vertical one a notch up or down, 6 and 7 the horizontal one.
    if (!press) return;
    const bool vertical = e->detail <= 5;
    const int delta = (e->detail == 4 || e->detail == 7) ? WHEEL_DELTA : -WHEEL_DELTA;
    UiPostMouse(target, vertical ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL, screen,
                static_cast<WPARAM>(static_cast<WORD>(delta)) << 16);
    return;
  }
  if (e->detail > 3) return;
  bool doubleClick = false;
  if (press) {
    const ULONGLONG now = GetTickCount64();
    doubleClick = lastButton == e->detail && now - lastPressTime <= kDoubleClickMs &&
                  std::abs(screen.x - lastPressAt.x) <= kDoubleClickPixels &&
                  std::abs(screen.y - lastPressAt.y) <= kDoubleClickPixels;
    // A double click is not the first press of the next one.
    lastButton = doubleClick ? 0 : e->detail;
    lastPressTime = now;
    lastPressAt = screen;
  }
  UiPostButton(target, ButtonKey(e->detail), press, doubleClick, screen);
}

void UiPresenter::Impl::OnMotion(HWND top, const xcb_motion_notify_event_t* e) {
  const POINT screen{e->root_x, e->root_y};
  if (HWND target = MouseTarget(top, screen)) UiPostMouse(target, WM_MOUSEMOVE, screen);
}

void UiPresenter::Impl::OnKey(HWND top, const xcb_key_press_event_t* e, bool press) {
  const xcb_keysym_t plain = xcb_key_symbols_get_keysym(keys, e->detail, 0);
  const int virtualKey = UiVirtualKeyOfKeysym(plain);
  HWND target = KeyTarget(top);
  if (!target) return;
  if (!press) {
    if (virtualKey) UiPostKeyUp(target, virtualKey);
    return;
  }
  const bool shifted = (e->state & XCB_MOD_MASK_SHIFT) != 0;
  const xcb_keysym_t typed = xcb_key_symbols_get_keysym(keys, e->detail, shifted ? 1 : 0);
  const uint32_t character = UiCharOfKeysym(typed ? typed : plain);
  // Under Ctrl the key makes its control character as the injector's keys do (UiKeyChar);
  // otherwise the symbol typed is the character. Alt makes none.
  // The keys as the input posted before this left them, which the thread may not have read yet.
  const bool ctrl = GetAsyncKeyState(VK_CONTROL) < 0;
  if (virtualKey)
    UiPostKeyDown(target, virtualKey, ctrl ? std::nullopt : std::optional<wchar_t>(0));
  if (!ctrl && character && GetAsyncKeyState(VK_MENU) >= 0)
    UiPostChar(target, static_cast<wchar_t>(character));
}

void UiPresenter::Impl::OnConfigure(HWND top, const xcb_configure_notify_event_t* e) {
  auto it = windows.find(top);
  if (it == windows.end()) return;
  // A real event's position is in the parent's (a window manager's frame) coordinates; a
  // synthetic one from the window manager gives the root's.
  int x = e->x, y = e->y;
  if (!(e->response_type & 0x80)) {
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        conn, xcb_translate_coordinates(conn, e->window, screen->root, 0, 0), nullptr);
    if (reply) {
      x = reply->dst_x;
      y = reply->dst_y;
      free(reply);
    }
  }
  const RECT now{x, y, x + e->width, y + e->height};
  Shown& shown = it->second;
  if (now.left == shown.rect.left && now.top == shown.rect.top && now.right == shown.rect.right &&
      now.bottom == shown.rect.bottom)
    return;
  shown.rect = now;
  // The record follows, so that WM_SIZE reaches the window and it lays itself out again.
  SetWindowPos(top, nullptr, now.left, now.top, e->width, e->height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (CWnd* object = CWnd::FromHandlePermanent(top)) object->Invalidate();
}

bool UiPresenter::Impl::Handle(xcb_generic_event_t* event) {
  const uint8_t type = event->response_type & 0x7F;
  auto topOf = [&](xcb_window_t xid) { return RecordOf(xid); };
  if (clipboard != nullptr && clipboard->Handle(event)) return true;
  switch (type) {
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
      auto* e = reinterpret_cast<xcb_button_press_event_t*>(event);
      if (HWND top = topOf(e->event)) OnButton(top, e, type == XCB_BUTTON_PRESS);
      return true;
    }
    case XCB_MOTION_NOTIFY: {
      auto* e = reinterpret_cast<xcb_motion_notify_event_t*>(event);
      if (HWND top = topOf(e->event)) OnMotion(top, e);
      return true;
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
      auto* e = reinterpret_cast<xcb_key_press_event_t*>(event);
      if (HWND top = topOf(e->event)) OnKey(top, e, type == XCB_KEY_PRESS);
      return true;
    }
    case XCB_CONFIGURE_NOTIFY: {
      auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(event);
      if (HWND top = topOf(e->window)) OnConfigure(top, e);
      return true;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
      auto* e = reinterpret_cast<xcb_focus_in_event_t*>(event);
      HWND top = topOf(e->event);
      if (!top || e->detail == XCB_NOTIFY_DETAIL_POINTER || e->mode != XCB_NOTIFY_MODE_NORMAL)
        return true;
      if (type == XCB_FOCUS_IN) SetActiveWindow(top);
      SendMessage(top, WM_ACTIVATE, type == XCB_FOCUS_IN ? WA_ACTIVE : WA_INACTIVE, 0);
      return true;
    }
    case XCB_CLIENT_MESSAGE: {
      auto* e = reinterpret_cast<xcb_client_message_event_t*>(event);
      HWND top = topOf(e->window);
      if (top && e->type == wmProtocols && e->data.data32[0] == wmDeleteWindow)
        PostMessage(top, WM_CLOSE, 0, 0);
      return true;
    }
    case XCB_EXPOSE:
      return true;
    default:
      return false;
  }
}
