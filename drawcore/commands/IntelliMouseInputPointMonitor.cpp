/*
 * Converts the client point of a mouse message to a drawing point and fires the matching event of
 * the document's input point manager. The button and wheel handlers go through Forward, which asks
 * Target for the manager and the point and then runs the handler's small lambda. Mouse moves and
 * key messages take their own path, because a move has work to do around its event and a key has
 * no point. Without a KvDocArx, a manager or, for the mouse, view data, the answer is FALSE and no
 * event is fired.
 */
#include "drawcore/commands/IntelliMouseInputPointMonitor.h"

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/editor/KvViewInputPointFilter.h"
#include "cadapi/editor/QyEdInputPointManagerImp.h"
#include "kernel/view/KvViewData.h"

// A document that is not a KvDocArx leaves m_document null; the handlers then answer FALSE and the
// filter is not touched.
IntelliMouseInputPointMonitor::IntelliMouseInputPointMonitor(KvDocBase* document)
    : IIntelliCmd(document), m_document(dynamic_cast<KvDocArx*>(document)) {
  // The monitors would hear every message twice.
  if (m_document) m_document->GetViewArx()->InputPointFilter().SetEnabled(false);
}

IntelliMouseInputPointMonitor::~IntelliMouseInputPointMonitor() {
  if (m_document) m_document->GetViewArx()->InputPointFilter().SetEnabled(true);
}

// The manager is written before the view data is tested, so it may be set although the answer is
// false; drawing is written on success alone.
bool IntelliMouseInputPointMonitor::Target(POINT point, QyEdInputPointManagerImp*& manager,
                                           QyGePoint3d& drawing) const {
  if (m_document == nullptr) return false;
  manager = m_document->inputPointManager();
  KvViewData* view = m_document->ViewData();
  if (manager == nullptr || view == nullptr) return false;
  drawing = KvTempObjects::ClientToDrawing(*view, QyGePoint3d(point.x, point.y, 0.0));
  return true;
}

// The callable gets the manager and the drawing point, and its result is returned unchanged, so a
// nonzero answer of the manager's event becomes the handler's own.
template <class Fire>
BOOL IntelliMouseInputPointMonitor::Forward(POINT point, Fire fire) const {
  QyEdInputPointManagerImp* manager = nullptr;
  QyGePoint3d drawing;
  if (!Target(point, manager, drawing)) return FALSE;
  return fire(*manager, drawing);
}

BOOL IntelliMouseInputPointMonitor::OnViewLButtonDown(UINT, POINT p) {
  return Forward(
      p, [](QyEdInputPointManagerImp& m, const QyGePoint3d& d) { return m.FireLButtonDown(d); });
}

BOOL IntelliMouseInputPointMonitor::OnViewLButtonUp(UINT, POINT p) {
  return Forward(
      p, [](QyEdInputPointManagerImp& m, const QyGePoint3d& d) { return m.FireLButtonUp(d); });
}

BOOL IntelliMouseInputPointMonitor::OnViewLButtonDblClk(UINT, POINT p) {
  return Forward(
      p, [](QyEdInputPointManagerImp& m, const QyGePoint3d& d) { return m.FireLButtonDblclk(d); });
}

BOOL IntelliMouseInputPointMonitor::OnViewMButtonDown(UINT, POINT p) {
  return Forward(
      p, [](QyEdInputPointManagerImp& m, const QyGePoint3d& d) { return m.FireMButtonDown(d); });
}

BOOL IntelliMouseInputPointMonitor::OnViewMButtonUp(UINT, POINT p) {
  return Forward(
      p, [](QyEdInputPointManagerImp& m, const QyGePoint3d& d) { return m.FireMButtonUp(d); });
}

BOOL IntelliMouseInputPointMonitor::OnViewMButtonDblClk(UINT, POINT p) {
  return Forward(
      p, [](QyEdInputPointManagerImp& m, const QyGePoint3d& d) { return m.FireMButtonDblClk(d); });
}

BOOL IntelliMouseInputPointMonitor::OnViewRButtonDown(UINT, POINT p) {
  return Forward(
      p, [](QyEdInputPointManagerImp& m, const QyGePoint3d& d) { return m.FireRButtonDown(d); });
}

BOOL IntelliMouseInputPointMonitor::OnViewRButtonUp(UINT, POINT p) {
  return Forward(
      p, [](QyEdInputPointManagerImp& m, const QyGePoint3d& d) { return m.FireRButtonUp(d); });
}

BOOL IntelliMouseInputPointMonitor::OnViewMouseWheel(UINT, short delta, POINT p) {
  // The point is already the view's client point.
  return Forward(p, [delta](QyEdInputPointManagerImp& m, const QyGePoint3d& d) {
    return m.FireMouseWheel(d, delta);
  });
}

BOOL IntelliMouseInputPointMonitor::OnViewMouseMove(UINT flags, POINT p) {
  if (m_document == nullptr) return FALSE;
  // The highlight under the cursor goes before the monitors are asked.
  if (Kv::isDynamicHighlight()) m_document->GetViewArx()->clearDynamicHighlight();
  QyEdInputPointManagerImp* manager = m_document->inputPointManager();
  if (manager == nullptr) return FALSE;
  // Comes before the view data is looked at, so the tooltip is reset even when the move cannot be
  // turned into a drawing point.
  manager->ReSetDynToolTip();
  QyGePoint3d drawing;
  if (!Target(p, manager, drawing)) return FALSE;
  const int taken = manager->FireMouseMove(drawing);
  // A nonzero answer means the move was taken; the manager's own move handling, which gets the raw
  // client point, runs only after 0.
  if (taken == 0) manager->OnViewMouseMoveEvent(flags, p);
  return taken;
}

BOOL IntelliMouseInputPointMonitor::OnCmdEditMsg(const MSG& msg) {
  QyEdInputPointManagerImp* manager = m_document ? m_document->inputPointManager() : nullptr;
  if (manager == nullptr) return FALSE;
  // In both messages wParam is the virtual-key code. Keys pressed with Alt held arrive as
  // WM_SYSKEYDOWN and fall through to FALSE.
  if (msg.message == WM_KEYDOWN) return manager->FireKeyDown(static_cast<int>(msg.wParam));
  if (msg.message == WM_KEYUP) return manager->FireKeyUp(static_cast<int>(msg.wParam));
  return FALSE;
}
