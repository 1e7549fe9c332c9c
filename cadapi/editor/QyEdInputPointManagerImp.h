#pragma once
// The input point manager of one document. The view's message filter gives it every mouse and
// key event in drawing coordinates; the registered monitors are asked in registration order and
// the first non-zero answer is the event's result. It also runs the dynamic tooltip (the
// entities under a cursor that rested for the view's tooltip time are offered to the monitors,
// the last registered first) and the hyperlink cursor (a left click on the held entity becomes
// a hyperlink click). Desktop family only.
#include <memory>
#include <vector>

#include "cadapi/editor/QyEdHyperlinksCursor.h"
#include "cadapi/editor/QyEdInputPointManager.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/ui/GdiTypes.h"
#include "platform/win/CString.h"

class KvDocArx;

class QyEdInputPointManagerImp : public QyEdInputPointManager {
 public:
  explicit QyEdInputPointManagerImp(KvDocArx* document);
  ~QyEdInputPointManagerImp() override;
  QyEdInputPointManagerImp(const QyEdInputPointManagerImp&) = delete;
  QyEdInputPointManagerImp& operator=(const QyEdInputPointManagerImp&) = delete;

  // eDuplicateKey when the monitor is registered already, else appended at the end.
  Qycore::ErrorStatus addPointMonitor(QyEdInputPointMonitor* monitor) override;
  // Removes every entry of the monitor; eOk also when it was not registered.
  Qycore::ErrorStatus removePointMonitor(QyEdInputPointMonitor* monitor) override;

  int FireMouseMove(const QyGePoint3d& point);
  // 1 (taken) without a document, and as soon as the document is asked to end quickly.
  int FireRButtonDown(const QyGePoint3d& point);
  // A click while the hyperlink cursor holds an entity is first a hyperlink click.
  int FireLButtonDown(const QyGePoint3d& point);
  int FireLButtonDblclk(const QyGePoint3d& point);
  int FireLButtonUp(const QyGePoint3d& point);
  int FireRButtonUp(const QyGePoint3d& point);
  int FireMButtonDown(const QyGePoint3d& point);
  int FireMButtonUp(const QyGePoint3d& point);
  int FireMButtonDblClk(const QyGePoint3d& point);
  int FireMouseWheel(const QyGePoint3d& point, short delta);
  int FireKeyDown(int key);
  int FireKeyUp(int key);
  int FireHyperlinkClick(const QyDbObjectId& id, const QyGePoint3d& point);

  // On every mouse move: forgets the tooltip (when the dynamic tooltip is on) and hides the
  // hyperlink cursor.
  void ReSetDynToolTip();
  // A mouse move no monitor took: with the dynamic tooltip on and no command running, keeps the
  // cursor's drawing point and starts the view's tooltip timer.
  void OnViewMouseMoveEvent(unsigned flags, POINT viewPoint);
  // The tooltip timer fired: when the cursor is still where the last move left it, the entities
  // under it are offered to the hyperlink cursor and the monitors.
  void DynToolTipTimeEvent();
  // Shows the text at the position kept when the tooltip was prepared.
  void ShowDynToolTip(const CString& text);

  KvDocArx* Document() const { return m_document; }
  QyEdHyperlinksCursor* HyperlinksCursor() const { return m_cursor.get(); }
  const QyGePoint3d& ToolTipPoint() const { return m_toolTipPoint; }
  const QyArray<QyDbObjectId>& ToolTipIds() const { return m_toolTipIds; }
  size_t MonitorCount() const { return m_monitors.size(); }

 protected:
  int FireShowDynToolTip();
  void SaveDynToolTipPos();

 private:
  // Asks the monitors in registration order; the first non-zero answer.
  template <typename Call>
  int FireEach(Call call);

  std::vector<QyEdInputPointMonitor*> m_monitors;
  QyArray<QyDbObjectId> m_toolTipIds{0, 8};
  QyGePoint3d m_toolTipPoint;
  KvDocArx* m_document;
  std::unique_ptr<QyEdHyperlinksCursor> m_cursor;
  POINT m_toolTipPos{0, 0};
};
