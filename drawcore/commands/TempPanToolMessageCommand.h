#pragma once
// The pan command as a temporary view command: every drag with the left button pans the view,
// a double click zooms to the extents, and the command stays until it is ended (Esc). While it
// runs the view's changes are one step of the previous views and the pan cursor shows.
#include <memory>

#include "drawcore/commands/KvPanTool.h"
#include "kernel/desktop/CTempMessageCommand.h"

class CPushDisplayDataForQyDbAbstractViewTableRecord;
class KvSpecialCursor;

class TempPanToolMessageCommand : public CTempMessageCommand {
 public:
  TempPanToolMessageCommand();
  ~TempPanToolMessageCommand() override;

  void OnBeginCommand() override;
  // A drag in progress always ends; a forced end, or a document closing in a hurry, leaves the
  // cursors alone.
  void OnEndCommand(bool forced) override;
  BOOL OnViewLButtonDown(UINT flags, POINT point) override;
  BOOL OnViewLButtonUp(UINT flags, POINT point) override;
  BOOL OnViewMouseMove(UINT flags, POINT point) override;
  BOOL OnViewLButtonDblClk(UINT flags, POINT point) override;

  const KvPanTool& Tool() const { return m_tool; }
  // Where the button was last released; (0, 0) before.
  const QyGePoint2d& ReleasePoint() const { return m_release; }

 private:
  KvPanTool m_tool;
  QyGePoint2d m_release;
  std::unique_ptr<CPushDisplayDataForQyDbAbstractViewTableRecord> m_guard;
  std::unique_ptr<KvSpecialCursor> m_cursor;
};
