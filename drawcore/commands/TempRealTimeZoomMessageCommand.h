#pragma once
// The drag zoom of "ZoomR" as a temporary view command, which can run on top of another
// command: it hands the view's left button and moves to its drag zoom cycle and keeps the view
// for a previous-view step while it runs. Esc ends it.
#include <memory>

#include "drawcore/commands/KvRealTimeZoomMsgCyc.h"
#include "kernel/desktop/CTempMessageCommand.h"

class CPushDisplayDataForQyDbAbstractViewTableRecord;

class TempRealTimeZoomMessageCommand : public CTempMessageCommand {
 public:
  TempRealTimeZoomMessageCommand();
  ~TempRealTimeZoomMessageCommand() override;

  const KvRealTimeZoomMsgCyc& Cycle() const { return m_cycle; }
  void OnBeginCommand() override;
  void OnEndCommand(bool forced) override;
  BOOL OnViewLButtonDown(UINT flags, POINT point) override;
  BOOL OnViewLButtonUp(UINT flags, POINT point) override;
  BOOL OnViewMouseMove(UINT flags, POINT point) override;

 private:
  KvRealTimeZoomMsgCyc m_cycle;
  std::unique_ptr<CPushDisplayDataForQyDbAbstractViewTableRecord> m_previous;
};
