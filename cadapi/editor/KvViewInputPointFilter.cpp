/*
 * Turns window messages into calls on the document's input point manager and returns the manager's
 * answer. Messages arrive by two routes that both end in Filter: from the message cycle through
 * the listener callback, and from window handlers through FilterDispatched, which stands back
 * while a cycle runs. Filter looks up the document, manager and view data afresh for each message,
 * so it holds no pointer to them between calls.
 */
#include "cadapi/editor/KvViewInputPointFilter.h"

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/editor/QyEdInputPointManagerImp.h"
#include "kernel/view/KvViewData.h"

namespace {

POINT ClientPoint(const MSG& msg) {
  // The signed macros matter: a captured mouse left of the window gives x = -5, which LOWORD would
  // read as 65531.
  return POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
}

}  // namespace

KvViewInputPointFilter::KvViewInputPointFilter(KvViewArx* view) : m_view(view) {
  Kv::MessageCycleManager()->AddListener(this);
}

KvViewInputPointFilter::~KvViewInputPointFilter() {
  Kv::MessageCycleManager()->RemoveListener(this);
}

LRESULT KvViewInputPointFilter::FilterDispatched(const MSG& msg) {
  if (Kv::MessageCycleManager()->GetCurrentMessageCycle() != nullptr) return 0;
  return Filter(msg);
}

LRESULT KvViewInputPointFilter::Filter(const MSG& msg) {
  KvDocArx* document = m_view->Document();
  if (!m_enabled || document == nullptr || msg.hwnd == nullptr) return 0;
  QyEdInputPointManagerImp* manager = document->inputPointManager();
  if (manager == nullptr) return 0;
  // Keys count from either window, but mouse messages below count from the view alone.
  if (msg.hwnd == document->GetCmdFace()->GetWindow() || msg.hwnd == m_view->GetSafeHwnd()) {
    if (msg.message == WM_KEYDOWN) return manager->FireKeyDown(static_cast<int>(msg.wParam));
    if (msg.message == WM_KEYUP) return manager->FireKeyUp(static_cast<int>(msg.wParam));
  }
  if (msg.hwnd != m_view->GetSafeHwnd()) return 0;
  if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) return 0;
  KvViewData* view = document->ViewData();
  if (view == nullptr) return 0;
  POINT client = ClientPoint(msg);
  // The wheel's position is on the screen.
  if (msg.message == WM_MOUSEWHEEL) ScreenToClient(msg.hwnd, &client);
  const QyGePoint3d point =
      KvTempObjects::ClientToDrawing(*view, QyGePoint3d(client.x, client.y, 0.0));
  switch (msg.message) {
    case WM_MOUSEMOVE: {
      // The old highlight and tooltip are cleared before the monitors run, whatever they answer.
      // The manager's own move handling follows only when no monitor took the move, and it gets
      // client pixels, not the drawing point.
      if (Kv::isDynamicHighlight()) m_view->clearDynamicHighlight();
      manager->ReSetDynToolTip();
      const int taken = manager->FireMouseMove(point);
      if (taken == 0) manager->OnViewMouseMoveEvent(static_cast<unsigned>(msg.wParam), client);
      return taken;
    }
    case WM_LBUTTONDOWN:
      return manager->FireLButtonDown(point);
    case WM_LBUTTONUP:
      return manager->FireLButtonUp(point);
    case WM_LBUTTONDBLCLK:
      return manager->FireLButtonDblclk(point);
    case WM_RBUTTONDOWN:
      return manager->FireRButtonDown(point);
    case WM_RBUTTONUP:
      return manager->FireRButtonUp(point);
    case WM_MBUTTONDOWN:
      return manager->FireMButtonDown(point);
    case WM_MBUTTONUP:
      return manager->FireMButtonUp(point);
    case WM_MBUTTONDBLCLK:
      return manager->FireMButtonDblClk(point);
    case WM_MOUSEWHEEL:
      return manager->FireMouseWheel(point, GET_WHEEL_DELTA_WPARAM(msg.wParam));
    default:
      return 0;
  }
}
