/*
 * Converts between the window system's screen cursor and the pixels of a document's view window.
 * Both directions look the window up for each call, so nothing is kept here.
 */
#include "kernel/desktop/KvCursorPosPrecisionMag.h"

#include "kernel/desktop/KvMessageCycle.h"
#include "platform/ui/WinMessage.h"

QyGePoint2d KvCursorPosPrecisionMag::GetCurCursorPos(KvDocBase* doc) {
  const HWND view = doc != nullptr ? Kv::GetDocViewWindow(doc) : nullptr;
  POINT point{0, 0};
  // A failing call also gives the origin, which callers cannot tell from a cursor at the view's
  // top left pixel.
  if (view == nullptr || !GetCursorPos(&point) || !ScreenToClient(view, &point))
    return QyGePoint2d(0.0, 0.0);
  return QyGePoint2d(point.x, point.y);
}

void KvCursorPosPrecisionMag::SetCursorPos(KvDocBase* doc, const QyGePoint2d& pixel) {
  const HWND view = doc != nullptr ? Kv::GetDocViewWindow(doc) : nullptr;
  if (view == nullptr) return;
  POINT point{static_cast<LONG>(pixel.x), static_cast<LONG>(pixel.y)};
  // Unqualified, the name would find this class's own member first.
  if (ClientToScreen(view, &point)) ::SetCursorPos(point.x, point.y);
}

QyGePoint2d KvCursorPosPrecisionMag::GetRealPoint(KvDocBase*, const QyGePoint2d& pixel) {
  return pixel;
}

QyGePoint3d KvCursorPosPrecisionMag::GetReal3dPoint(KvDocBase*, const QyGePoint2d& pixel) {
  return QyGePoint3d(pixel.x, pixel.y, 0.0);
}
