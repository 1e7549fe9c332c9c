#pragma once
// What takes the messages of a document's view and command line: a message cycle, a message
// processor, a handler bound to a document or a temporary view command. A view message goes to
// the handler of its kind and, when that one leaves it, to OnViewMsg; a command-line message
// goes to OnCmdEditMsg. Every handler answers non-zero when it consumed the message; the
// defaults consume nothing.
#include "platform/ui/WinMessage.h"

class IMessage {
 public:
  virtual ~IMessage() = default;

  virtual BOOL ViewMsg(const MSG& msg);
  virtual BOOL CmdEditMsg(const MSG& msg) { return OnCmdEditMsg(msg); }
  // Any message of the view that no handler below took.
  virtual BOOL OnViewMsg(const MSG& msg);
  // Any message of the command line.
  virtual BOOL OnCmdEditMsg(const MSG& msg);
  // Points are the view's client pixels; flags are the MK_ values of the message.
  virtual BOOL OnViewLButtonDown(UINT flags, POINT point);
  virtual BOOL OnViewLButtonUp(UINT flags, POINT point);
  virtual BOOL OnViewMouseMove(UINT flags, POINT point);
  virtual BOOL OnViewMButtonDown(UINT flags, POINT point);
  virtual BOOL OnViewMButtonUp(UINT flags, POINT point);
  virtual BOOL OnViewMouseWheel(UINT flags, short delta, POINT point);
  virtual BOOL OnViewMButtonDblClk(UINT flags, POINT point);
  virtual BOOL OnViewLButtonDblClk(UINT flags, POINT point);
  virtual BOOL OnViewRButtonDown(UINT flags, POINT point);
  virtual BOOL OnViewRButtonUp(UINT flags, POINT point);
  virtual BOOL OnSetCursor();
  // One touch message: its contacts in client pixels and the raw records.
  virtual BOOL OnTouch(const POINT* points, const TOUCHINPUT* inputs, int count);

 protected:
  // Hands a mouse, wheel, set-cursor or touch message to its handler; FALSE for other messages
  // and when the handler left it. The records of a touch message stay open.
  BOOL DispatchViewHandlers(const MSG& msg);
};
