#pragma once
// The message cycle of a middle-button pan: it runs from the press to the release of the middle
// button, its embedded tool panning the view at every move; releasing the button ends the cycle
// and the drag, and an ended cycle always ends its drag.
#include "drawcore/commands/KvPanTool.h"
#include "kernel/desktop/KvMessageCycle.h"

class IntelliPanToolMsgCyc : public KvTmpMessageCycle {
 public:
  // The cycle takes the document's view and command line.
  explicit IntelliPanToolMsgCyc(KvDocBase* document);
  KvPanTool& Tool() { return m_tool; }
  // Where the button was released; (0, 0) before.
  const QyGePoint2d& ReleasePoint() const { return m_release; }

  BOOL OnViewMButtonDown(UINT flags, POINT point) override;
  BOOL OnViewMButtonUp(UINT flags, POINT point) override;
  BOOL OnViewMouseMove(UINT flags, POINT point) override;
  // Shows the pan cursor.
  int BeginMsgCyc() override;
  void EndMsgCyc() override;

 protected:
  BOOL Press(POINT point);
  BOOL Release(POINT point);

 private:
  KvPanTool m_tool;
  QyGePoint2d m_release;
};
