#pragma once
// The pan command's own message cycle: every drag with the left button pans the view and the
// cycle goes on after it, a double click zooms to the extents; the cycle ends as command cycles
// do (Esc, Enter), always ending a drag in progress.
#include <memory>

#include "drawcore/commands/KvPanTool.h"
#include "kernel/desktop/KvMessageCycle.h"

class KvSpecialCursor;

class KvPanToolMsgCyc : public KvCmdMessageCycle {
 public:
  explicit KvPanToolMsgCyc(KvDocBase* document);
  ~KvPanToolMsgCyc() override;

  BOOL OnViewLButtonDown(UINT flags, POINT point) override;
  BOOL OnViewLButtonUp(UINT flags, POINT point) override;
  BOOL OnViewMouseMove(UINT flags, POINT point) override;
  BOOL OnViewLButtonDblClk(UINT flags, POINT point) override;
  // Shows the pan cursor.
  int BeginMsgCyc() override;
  // Ends a drag and shows the default cursor again.
  void EndMsgCyc() override;

  const KvPanTool& Tool() const { return m_tool; }
  const QyGePoint2d& ReleasePoint() const { return m_release; }

 private:
  KvPanTool m_tool;
  QyGePoint2d m_release;
  std::unique_ptr<KvSpecialCursor> m_cursor;
};
