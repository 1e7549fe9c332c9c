#pragma once
// The host's and the plug-ins' filters of a document's view and command-line messages, asked
// before the control's own handlers (the first handler of the document's message manager):
// filter objects in registration order, each at most once, and plain filter functions of view
// messages, in ascending address order. The first that answers non-zero consumes the message.
// The lists own nothing; a filter must not change them from inside a filter call.
#include <set>

#include "drawcore/commands/CKvDrawFilterWinMsgObject.h"
#include "kernel/core/CReactorControl.h"
#include "kernel/desktop/IIntelliCmd.h"

class IntelliFilterWinMsg : public IIntelliCmd, public CReactorControl<CKvDrawFilterWinMsgObject> {
 public:
  using FilterFunction = int (*)(MSG* msg);

  explicit IntelliFilterWinMsg(KvDocBase* document) : IIntelliCmd(document) {}

  void AddFunction(FilterFunction function) {
    if (function != nullptr) m_functions.insert(function);
  }
  void RemoveFunction(FilterFunction function) { m_functions.erase(function); }
  const std::set<FilterFunction>& Functions() const { return m_functions; }
  // Tells every filter object of the document of a display update; all are told.
  void FireUpdateDisplay(bool first, bool second);
  // Tells every filter object of the document that its view changed to the centre and size.
  void FireViewModify(const QyGePoint2d& centre, double width, double height);

  BOOL OnViewMsg(const MSG& msg) override;
  BOOL OnCmdEditMsg(const MSG& msg) override;
  BOOL OnViewLButtonDown(UINT flags, POINT point) override;
  BOOL OnViewLButtonUp(UINT flags, POINT point) override;
  BOOL OnViewMouseMove(UINT flags, POINT point) override;
  BOOL OnViewMButtonDown(UINT flags, POINT point) override;
  BOOL OnViewMButtonUp(UINT flags, POINT point) override;
  BOOL OnViewMouseWheel(UINT flags, short delta, POINT point) override;
  BOOL OnViewMButtonDblClk(UINT flags, POINT point) override;
  BOOL OnViewLButtonDblClk(UINT flags, POINT point) override;
  BOOL OnViewRButtonDown(UINT flags, POINT point) override;
  BOOL OnViewRButtonUp(UINT flags, POINT point) override;

 private:
  // Asks each filter object in order, each inside the current-control guard, until one
  // answers non-zero.
  template <class Ask>
  BOOL AskObjects(Ask ask);

  std::set<FilterFunction> m_functions;
};
