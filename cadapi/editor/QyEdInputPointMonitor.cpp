/*
 * Gives plug-in monitors their default behaviour: every event body answers 0, which makes the
 * manager's loop go on to the next monitor, so a derived class overrides just the events it
 * handles.
 */
#include "cadapi/editor/QyEdInputPointMonitor.h"

namespace {
QyRxObject* NewMonitor() { return new QyEdInputPointMonitor(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyEdInputPointMonitor, QyRxObject, NewMonitor)

Qycore::ErrorStatus QyEdInputPointMonitor::MonitorInputPointToolTip(const QyArray<QyDbObjectId>&,
                                                                    const QyGePoint3d&, CString&) {
  // eOk with the text left empty tells the tooltip loop that this monitor has nothing to show, and
  // the next one is asked.
  return Qycore::eOk;
}
bool QyEdInputPointMonitor::excludeFromOsnapCalculation(const QyArray<QyDbObjectId>&, int) {
  return false;
}
int QyEdInputPointMonitor::MouseMoveEvent(const QyGePoint3d&) { return 0; }
int QyEdInputPointMonitor::RButtonDownEvent(const QyGePoint3d&) { return 0; }
int QyEdInputPointMonitor::LButtonDownEvent(const QyGePoint3d&) { return 0; }
int QyEdInputPointMonitor::LButtonDblclkEvent(const QyGePoint3d&) { return 0; }
int QyEdInputPointMonitor::LButtonUpEvent(const QyGePoint3d&) { return 0; }
int QyEdInputPointMonitor::RButtonUpEvent(const QyGePoint3d&) { return 0; }
int QyEdInputPointMonitor::MButtonDownEvent(const QyGePoint3d&) { return 0; }
int QyEdInputPointMonitor::MButtonUpEvent(const QyGePoint3d&) { return 0; }
int QyEdInputPointMonitor::MButtonDblClkEvent(const QyGePoint3d&) { return 0; }
int QyEdInputPointMonitor::MouseWheel(const QyGePoint3d&, short) { return 0; }
int QyEdInputPointMonitor::KeyDown(int) { return 0; }
int QyEdInputPointMonitor::KeyUp(int) { return 0; }
// With 0 here FireLButtonDown still delivers the press as a left button event.
int QyEdInputPointMonitor::HyperlinkClickEvent(QyDbObjectId, QyGePoint3d) { return 0; }
