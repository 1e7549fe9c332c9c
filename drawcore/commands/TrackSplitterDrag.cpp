/*
 * Runs a modal message loop that moves a splitter bar over the desktop by inverting pixels. Each
 * move erases the bar by drawing it a second time and draws it at the new place, so the draws must
 * stay paired. The loop lasts while the splitter holds the capture, and the bar, capture, lock and
 * device context are undone at its end.
 */
#include "drawcore/commands/TrackSplitterDrag.h"

#include <algorithm>

#include "platform/ui/WindowDC.h"

namespace {

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Inverts the bar's pixels, every other one for the half-tone pattern; drawn twice it is gone.
void DrawBar(CDC* dc, const RECT& r, bool invert) {
  if (dc == nullptr) return;
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x) {
      // Half-tone skips pixels whose x + y is odd: (10, 250) is inverted, (11, 250) is not.
      if (!invert && ((x + y) & 1)) continue;
      const COLORREF c = dc->GetPixel(x, y);
      if (c != CLR_INVALID) dc->SetPixel(x, y, c ^ 0x00FFFFFFu);
    }
}

}  // namespace

bool TrackSplitterDrag(CWnd* splitter, const RECT& limits, RECT& bar, POINT point, bool vertical,
                       bool invert, const RECT* previous) {
  if (splitter == nullptr || splitter->GetSafeHwnd() == nullptr) return false;
  splitter->SetCapture();
  HWND desktop = GetDesktopWindow();
  const bool locked = LockWindowUpdate(desktop) != FALSE;
  // With the desktop locked, drawing shows only through a context obtained with
  // DCX_LOCKWINDOWUPDATE.
  CDC* dc = GetDCEx(desktop, nullptr, DCX_WINDOW | DCX_CACHE | (locked ? DCX_LOCKWINDOWUPDATE : 0));
  // Keeps the grab point under the mouse: a bar at 300 grabbed at 301 gives -1, so a mouse at 250
  // puts it at 249. The point must be in screen coordinates like the bar.
  const LONG offset = vertical ? bar.left - point.x : bar.top - point.y;
  const bool hasPrevious = previous != nullptr && !IsEmpty(*previous);
  DrawBar(dc, bar, invert);
  if (hasPrevious) DrawBar(dc, *previous, invert);
  bool result = false;
  MSG msg{};
  // Losing the capture to another window also ends the drag, with false.
  while (GetCapture() == splitter->GetSafeHwnd()) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      // Somebody asked the thread to quit: leave the request for the loops further out.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_MOUSEMOVE) {
      POINT at{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      ClientToScreen(msg.hwnd, &at);
      // The limits hold the bar's left or top edge, not its far side.
      const LONG x = std::clamp<LONG>(at.x + offset, limits.left, limits.right);
      const LONG y = std::clamp<LONG>(at.y + offset, limits.top, limits.bottom);
      const LONG now = vertical ? bar.left : bar.top;
      const LONG next = vertical ? x : y;
      if (next != now) {
        // Erase with the old rectangle before it changes; the caller's bar is moved in place and
        // is not put back on Esc.
        DrawBar(dc, bar, invert);
        if (vertical)
          bar = RECT{next, bar.top, next + (bar.right - bar.left), bar.bottom};
        else
          bar = RECT{bar.left, next, bar.right, next + (bar.bottom - bar.top)};
        DrawBar(dc, bar, invert);
      }
    } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      break;
    } else if (msg.message == WM_LBUTTONUP) {
      result = true;
      break;
    } else {
      DispatchMessage(&msg);
    }
  }
  if (hasPrevious) DrawBar(dc, *previous, invert);
  DrawBar(dc, bar, invert);
  if (GetCapture() == splitter->GetSafeHwnd()) ReleaseCapture();
  if (locked) LockWindowUpdate(nullptr);
  ReleaseDC(desktop, dc);
  return result;
}
