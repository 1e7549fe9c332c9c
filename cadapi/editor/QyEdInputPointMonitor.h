#pragma once
// A listener for the mouse and key events of a document's view, registered with the document's
// input point manager. Each event is given in drawing coordinates; a non-zero answer means the
// monitor took the event and later monitors do not hear it. Every default body answers 0 and
// does nothing else. Desktop family only.
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "cadapi/runtime/QyRxObject.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyEdInputPointMonitor : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyEdInputPointMonitor)
 public:
  QyEdInputPointMonitor() = default;
  ~QyEdInputPointMonitor() override = default;

  // The text of the dynamic tooltip over the entities under the resting cursor; an empty text
  // with a non-zero answer shows no tooltip and asks no further monitor.
  virtual Qycore::ErrorStatus MonitorInputPointToolTip(const QyArray<QyDbObjectId>& ids,
                                                       const QyGePoint3d& point, CString& text);
  // Kept for plug-ins; the manager never asks it.
  virtual bool excludeFromOsnapCalculation(const QyArray<QyDbObjectId>& ids, int flags);
  virtual int MouseMoveEvent(const QyGePoint3d& point);
  virtual int RButtonDownEvent(const QyGePoint3d& point);
  virtual int LButtonDownEvent(const QyGePoint3d& point);
  virtual int LButtonDblclkEvent(const QyGePoint3d& point);
  virtual int LButtonUpEvent(const QyGePoint3d& point);
  virtual int RButtonUpEvent(const QyGePoint3d& point);
  virtual int MButtonDownEvent(const QyGePoint3d& point);
  virtual int MButtonUpEvent(const QyGePoint3d& point);
  virtual int MButtonDblClkEvent(const QyGePoint3d& point);
  virtual int MouseWheel(const QyGePoint3d& point, short delta);
  virtual int KeyDown(int key);
  virtual int KeyUp(int key);
  virtual int HyperlinkClickEvent(QyDbObjectId id, QyGePoint3d point);
};
