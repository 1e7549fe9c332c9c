/*
 * Passes the mouse and key events of one document to a list of monitors, held as plain pointers
 * that must stay valid until they are removed. The tooltip runs in stages that share
 * m_toolTipPoint and m_toolTipIds: a mouse move stores the drawing point and starts the document's
 * timer, the timer event gathers the ids at that point, and FireShowDynToolTip offers them to the
 * monitors and empties the list. The hyperlink cursor is fed from the same ids and is consulted by
 * the next left button press.
 */
#include "cadapi/editor/QyEdInputPointManagerImp.h"

#include <algorithm>
#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyEdInputPointMonitor.h"
#include "cadapi/runtime/ArxData.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/WinMessage.h"

namespace {

bool DynToolTipOn() { return ArxData::Get().dynToolTip; }

KvViewData* ViewOf(KvDocArx* document) {
  return document != nullptr ? document->ViewData() : nullptr;
}

}  // namespace

QyEdInputPointManagerImp::QyEdInputPointManagerImp(KvDocArx* document)
    : m_document(document), m_cursor(std::make_unique<QyEdHyperlinksCursor>(document)) {}

QyEdInputPointManagerImp::~QyEdInputPointManagerImp() = default;

Qycore::ErrorStatus QyEdInputPointManagerImp::addPointMonitor(QyEdInputPointMonitor* monitor) {
  if (std::find(m_monitors.begin(), m_monitors.end(), monitor) != m_monitors.end())
    return Qycore::eDuplicateKey;
  m_monitors.push_back(monitor);
  return Qycore::eOk;
}

Qycore::ErrorStatus QyEdInputPointManagerImp::removePointMonitor(QyEdInputPointMonitor* monitor) {
  m_monitors.erase(std::remove(m_monitors.begin(), m_monitors.end(), monitor), m_monitors.end());
  return Qycore::eOk;
}

template <typename Call>
int QyEdInputPointManagerImp::FireEach(Call call) {
  // The loop holds iterators into m_monitors, so a monitor must not add or remove monitors from
  // inside its event. With answers 0, 5 and 7 the result is 5 and the third monitor is not called.
  for (QyEdInputPointMonitor* monitor : m_monitors) {
    // addPointMonitor stores the pointer it is given without a null test, so null entries are
    // passed over here.
    if (monitor == nullptr) continue;
    if (const int result = call(monitor)) return result;
  }
  return 0;
}

int QyEdInputPointManagerImp::FireMouseMove(const QyGePoint3d& point) {
  return FireEach([&](QyEdInputPointMonitor* m) { return m->MouseMoveEvent(point); });
}

// Written out instead of using FireEach because the document's state has to be looked at after
// every monitor; a monitor's own non-zero answer is tested first and so wins over the fast-exit 1.
int QyEdInputPointManagerImp::FireRButtonDown(const QyGePoint3d& point) {
  if (m_document == nullptr) return 1;
  for (QyEdInputPointMonitor* monitor : m_monitors) {
    if (monitor == nullptr) continue;
    if (const int result = monitor->RButtonDownEvent(point)) return result;
    // A monitor may have asked the document to close; nothing further may run then.
    if (m_document->IsFastExit()) return 1;
  }
  return 0;
}

int QyEdInputPointManagerImp::FireLButtonDown(const QyGePoint3d& point) {
  // The id is copied before the reset so that the hyperlink monitors can still be given it. If
  // they all answer 0, the same press goes on as an ordinary left button event.
  const QyDbObjectId held = m_cursor->GetId();
  if (!held.isNull()) {
    m_cursor->ReSet();
    if (const int result = FireHyperlinkClick(held, point)) return result;
  }
  return FireEach([&](QyEdInputPointMonitor* m) { return m->LButtonDownEvent(point); });
}

int QyEdInputPointManagerImp::FireLButtonDblclk(const QyGePoint3d& point) {
  return FireEach([&](QyEdInputPointMonitor* m) { return m->LButtonDblclkEvent(point); });
}

int QyEdInputPointManagerImp::FireLButtonUp(const QyGePoint3d& point) {
  return FireEach([&](QyEdInputPointMonitor* m) { return m->LButtonUpEvent(point); });
}

int QyEdInputPointManagerImp::FireRButtonUp(const QyGePoint3d& point) {
  return FireEach([&](QyEdInputPointMonitor* m) { return m->RButtonUpEvent(point); });
}

int QyEdInputPointManagerImp::FireMButtonDown(const QyGePoint3d& point) {
  return FireEach([&](QyEdInputPointMonitor* m) { return m->MButtonDownEvent(point); });
}

int QyEdInputPointManagerImp::FireMButtonUp(const QyGePoint3d& point) {
  return FireEach([&](QyEdInputPointMonitor* m) { return m->MButtonUpEvent(point); });
}

int QyEdInputPointManagerImp::FireMButtonDblClk(const QyGePoint3d& point) {
  return FireEach([&](QyEdInputPointMonitor* m) { return m->MButtonDblClkEvent(point); });
}

int QyEdInputPointManagerImp::FireMouseWheel(const QyGePoint3d& point, short delta) {
  return FireEach([&](QyEdInputPointMonitor* m) { return m->MouseWheel(point, delta); });
}

int QyEdInputPointManagerImp::FireKeyDown(int key) {
  return FireEach([&](QyEdInputPointMonitor* m) { return m->KeyDown(key); });
}

int QyEdInputPointManagerImp::FireKeyUp(int key) {
  return FireEach([&](QyEdInputPointMonitor* m) { return m->KeyUp(key); });
}

int QyEdInputPointManagerImp::FireHyperlinkClick(const QyDbObjectId& id, const QyGePoint3d& point) {
  return FireEach([&](QyEdInputPointMonitor* m) { return m->HyperlinkClickEvent(id, point); });
}

void QyEdInputPointManagerImp::ReSetDynToolTip() {
  if (DynToolTipOn()) {
    m_toolTipIds.removeAll();
    // A timer left running from the previous position would otherwise fire for a cursor that has
    // moved on.
    if (m_document != nullptr) m_document->KillDynToolTipTime();
  }
  m_cursor->ReSet();
}

void QyEdInputPointManagerImp::OnViewMouseMoveEvent(unsigned /*flags*/, POINT viewPoint) {
  if (!DynToolTipOn() || m_document == nullptr || m_document->IsRunningCommand()) return;
  KvViewData* view = ViewOf(m_document);
  if (view == nullptr) return;
  m_toolTipPoint =
      KvTempObjects::ClientToDrawing(*view, QyGePoint3d(viewPoint.x, viewPoint.y, 0.0));
  m_document->DynToolTipStartTime(m_toolTipPoint);
}

void QyEdInputPointManagerImp::DynToolTipTimeEvent() {
  // A command may have started since the move that set the timer, so the test of
  // OnViewMouseMoveEvent is made again.
  if (m_document == nullptr || m_document->IsRunningCommand()) return;
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return;
  ScreenToClient(m_document->GetViewWindow(), &cursor);
  KvViewData* view = ViewOf(m_document);
  if (view == nullptr) return;
  const QyGePoint3d drawing =
      KvTempObjects::ClientToDrawing(*view, QyGePoint3d(cursor.x, cursor.y, 0.0));
  // Only a cursor that has not moved since the last mouse move prepares a tooltip.
  if (std::fabs(drawing.x - m_toolTipPoint.x) <= KvBase::kDblEpsilon &&
      std::fabs(drawing.y - m_toolTipPoint.y) <= KvBase::kDblEpsilon) {
    m_toolTipIds.removeAll();
    // Every unit under the cursor is listed, so an entity with several units comes several
    // times.
    KvDisplay::GetDataFromPointForFastExitWhenMessage(
        m_toolTipPoint.x, m_toolTipPoint.y, m_document->DisplayHandle(), [] { return false; },
        [this](long long found) {
          QyDbObjectId id;
          id.setFromOldId(found);
          m_toolTipIds.append(id);
        },
        -1.0);
  }
  // FireShowDynToolTip empties the list on its way out, so ids present here come from the search
  // above.
  if (!m_toolTipIds.isEmpty()) FireShowDynToolTip();
}

int QyEdInputPointManagerImp::FireShowDynToolTip() {
  if (m_toolTipIds.isEmpty()) return 0;
  m_cursor->InitTip(m_toolTipIds, m_toolTipPoint);
  const QyDbObjectId held = m_cursor->GetId();
  // A held entity replaces the whole list: with ids A, A, B and A held, the monitors are offered A
  // alone.
  if (!held.isNull()) {
    m_toolTipIds.removeAll();
    m_toolTipIds.append(held);
  }
  SaveDynToolTipPos();
  int result = 0;
  // The monitor registered last speaks first.
  for (auto it = m_monitors.rbegin(); it != m_monitors.rend(); ++it) {
    if (*it == nullptr) continue;
    // A new string per monitor, looked at before the result: text ends the round even with answer
    // 0, while no text and 0 pass the question to the next monitor.
    CString text;
    result = (*it)->MonitorInputPointToolTip(m_toolTipIds, m_toolTipPoint, text);
    if (!text.IsEmpty()) {
      if (m_document != nullptr) m_document->ShowDynToolTip(text, nullptr);
      break;
    }
    if (result != 0) break;
  }
  m_toolTipIds.removeAll();
  return result;
}

void QyEdInputPointManagerImp::SaveDynToolTipPos() {
  POINT cursor{};
  // On failure the position of the previous tooltip is kept.
  if (!GetCursorPos(&cursor)) return;
  if (m_document != nullptr) ScreenToClient(m_document->GetViewWindow(), &cursor);
  m_toolTipPos = cursor;
}

void QyEdInputPointManagerImp::ShowDynToolTip(const CString& text) {
  if (m_document != nullptr) m_document->ShowDynToolTip(text, &m_toolTipPos);
}
