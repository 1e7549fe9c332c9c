#include "kernel/desktop/IMessage.h"

#include <vector>

namespace {

POINT ClientPoint(const MSG& msg) {
  return POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
}

}  // namespace

BOOL IMessage::ViewMsg(const MSG& msg) { return DispatchViewHandlers(msg) ? TRUE : OnViewMsg(msg); }

BOOL IMessage::DispatchViewHandlers(const MSG& msg) {
  const UINT flags = static_cast<UINT>(msg.wParam);
  switch (msg.message) {
    case WM_MOUSEMOVE:
      return OnViewMouseMove(flags, ClientPoint(msg));
    case WM_LBUTTONDOWN:
      return OnViewLButtonDown(flags, ClientPoint(msg));
    case WM_LBUTTONUP:
      return OnViewLButtonUp(flags, ClientPoint(msg));
    case WM_LBUTTONDBLCLK:
      return OnViewLButtonDblClk(flags, ClientPoint(msg));
    case WM_MBUTTONDOWN:
      return OnViewMButtonDown(flags, ClientPoint(msg));
    case WM_MBUTTONUP:
      return OnViewMButtonUp(flags, ClientPoint(msg));
    case WM_MBUTTONDBLCLK:
      return OnViewMButtonDblClk(flags, ClientPoint(msg));
    case WM_RBUTTONDOWN:
      return OnViewRButtonDown(flags, ClientPoint(msg));
    case WM_RBUTTONUP:
      return OnViewRButtonUp(flags, ClientPoint(msg));
    case WM_MOUSEWHEEL: {
      // The wheel carries screen coordinates.
      POINT p = ClientPoint(msg);
      ScreenToClient(msg.hwnd, &p);
      return OnViewMouseWheel(LOWORD(msg.wParam), GET_WHEEL_DELTA_WPARAM(msg.wParam), p);
    }
    case WM_SETCURSOR:
      return OnSetCursor();
    case WM_TOUCH: {
      HTOUCHINPUT handle = reinterpret_cast<HTOUCHINPUT>(msg.lParam);
      const UINT count = static_cast<UINT>(msg.wParam);
      std::vector<TOUCHINPUT> inputs(count);
      if (!count || !GetTouchInputInfo(handle, count, inputs.data(), sizeof(TOUCHINPUT)))
        return FALSE;
      std::vector<POINT> points(count);
      for (UINT i = 0; i < count; ++i) {
        points[i] = POINT{TOUCH_COORD_TO_PIXEL(inputs[i].x), TOUCH_COORD_TO_PIXEL(inputs[i].y)};
        ScreenToClient(msg.hwnd, &points[i]);
      }
      return OnTouch(points.data(), inputs.data(), static_cast<int>(count));
    }
    default:
      return FALSE;
  }
}

BOOL IMessage::OnViewMsg(const MSG&) { return FALSE; }
BOOL IMessage::OnCmdEditMsg(const MSG&) { return FALSE; }
BOOL IMessage::OnViewLButtonDown(UINT, POINT) { return FALSE; }
BOOL IMessage::OnViewLButtonUp(UINT, POINT) { return FALSE; }
BOOL IMessage::OnViewMouseMove(UINT, POINT) { return FALSE; }
BOOL IMessage::OnViewMButtonDown(UINT, POINT) { return FALSE; }
BOOL IMessage::OnViewMButtonUp(UINT, POINT) { return FALSE; }
BOOL IMessage::OnViewMouseWheel(UINT, short, POINT) { return FALSE; }
BOOL IMessage::OnViewMButtonDblClk(UINT, POINT) { return FALSE; }
BOOL IMessage::OnViewLButtonDblClk(UINT, POINT) { return FALSE; }
BOOL IMessage::OnViewRButtonDown(UINT, POINT) { return FALSE; }
BOOL IMessage::OnViewRButtonUp(UINT, POINT) { return FALSE; }
BOOL IMessage::OnSetCursor() { return FALSE; }
BOOL IMessage::OnTouch(const POINT*, const TOUCHINPUT*, int) { return FALSE; }
