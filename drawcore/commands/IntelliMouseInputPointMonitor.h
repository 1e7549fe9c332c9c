#pragma once
// Hands the mouse messages of a document's view, as drawing points, and the key-downs and
// key-ups of its command line, as key codes, to the document's input point manager, whose
// monitors (the plug-ins') may take them: the handler answers what the manager's event answers.
// While it lives, the view's own filter, which would hand the same messages over, stands aside.
#include "kernel/desktop/IIntelliCmd.h"

class KvDocArx;
class QyEdInputPointManagerImp;
class QyGePoint3d;

class IntelliMouseInputPointMonitor : public IIntelliCmd {
 public:
  explicit IntelliMouseInputPointMonitor(KvDocBase* document);
  ~IntelliMouseInputPointMonitor() override;

  BOOL OnViewLButtonDown(UINT flags, POINT point) override;
  BOOL OnViewLButtonUp(UINT flags, POINT point) override;
  BOOL OnViewLButtonDblClk(UINT flags, POINT point) override;
  BOOL OnViewMButtonDown(UINT flags, POINT point) override;
  BOOL OnViewMButtonUp(UINT flags, POINT point) override;
  BOOL OnViewMButtonDblClk(UINT flags, POINT point) override;
  BOOL OnViewRButtonDown(UINT flags, POINT point) override;
  BOOL OnViewRButtonUp(UINT flags, POINT point) override;
  BOOL OnViewMouseWheel(UINT flags, short delta, POINT point) override;
  BOOL OnViewMouseMove(UINT flags, POINT point) override;
  // Key-downs and key-ups only; characters are not handed over.
  BOOL OnCmdEditMsg(const MSG& msg) override;

 private:
  // The manager and the point in drawing coordinates; false without a manager or view data.
  bool Target(POINT point, QyEdInputPointManagerImp*& manager, QyGePoint3d& drawing) const;
  template <class Fire>
  BOOL Forward(POINT point, Fire fire) const;

  KvDocArx* m_document;
};
