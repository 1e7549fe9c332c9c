#pragma once
// What a host or a plug-in derives to see the mouse and keyboard messages of a control's view
// before the control's own handlers do; it registers the object with a control
// (KvDraw::RegisterFilterWinMsg) and unregisters it before destroying it. A handler that
// answers non-zero consumes the message. During a mouse handler GetCurOcx names the control
// whose view got the message. Points are the view's client pixels; the wheel's is a screen
// point.
#include <cstdint>

#include "geometry/api/QyGePoint2d.h"
#include "platform/ui/AtlTypes.h"
#include "platform/ui/WinMessage.h"

class COcxDlg;

class CKvDrawFilterWinMsgObject {
 public:
  CKvDrawFilterWinMsgObject() = default;
  CKvDrawFilterWinMsgObject(const CKvDrawFilterWinMsgObject&) = default;
  CKvDrawFilterWinMsgObject& operator=(const CKvDrawFilterWinMsgObject&) = default;
  virtual ~CKvDrawFilterWinMsgObject() = default;

  virtual int64_t OnViewMsg(MSG* msg);
  virtual int64_t OnCmdEditMsg(MSG* msg);
  virtual int64_t OnViewLButtonDown(UINT flags, QyGePoint2d point);
  virtual int64_t OnViewLButtonUp(UINT flags, QyGePoint2d point);
  virtual int64_t OnViewMouseMove(UINT flags, QyGePoint2d point);
  virtual int64_t OnViewMButtonDown(UINT flags, QyGePoint2d point);
  virtual int64_t OnViewMButtonUp(UINT flags, QyGePoint2d point);
  virtual int64_t OnViewMouseWheel(UINT flags, short delta, CPoint point);
  virtual int64_t OnViewMButtonDblClk(UINT flags, QyGePoint2d point);
  virtual int64_t OnViewLButtonDblClk(UINT flags, QyGePoint2d point);
  virtual int64_t OnViewRButtonDown(UINT flags, QyGePoint2d point);
  virtual int64_t OnViewRButtonUp(UINT flags, QyGePoint2d point);
  // After every display update of a document the object is registered with.
  virtual void OnUpdateDisplay(bool first, bool second);
  // After the current view of the document changes through its record, while view
  // notification is on: the view's centre, width and height in drawing units.
  virtual void OnViewModify(QyGePoint2d point, double first, double second);

  // The current control when set, else the control of the active document, else null.
  COcxDlg* GetCurOcx() const;
  COcxDlg* m_curOcx = nullptr;
};
