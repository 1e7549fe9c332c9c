/*
 * Forwards the view's left button and mouse moves to a drag zoom cycle, which does the work.
 * Beginning binds the cycle to the document, starts it and sets up the guard on the active
 * viewport; ending drops that guard before the cycle gives up its cursors.
 */
#include "drawcore/commands/TempRealTimeZoomMessageCommand.h"

#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/KvRealTimeZoomStep.h"

// The cycle starts without a document, so OnBeginCommand must bind it before BeginMsgCyc.
TempRealTimeZoomMessageCommand::TempRealTimeZoomMessageCommand() : m_cycle(nullptr) {}

TempRealTimeZoomMessageCommand::~TempRealTimeZoomMessageCommand() = default;

void TempRealTimeZoomMessageCommand::OnBeginCommand() {
  m_cycle.Bind(GetDocument());
  m_cycle.BeginMsgCyc();
  if (KvDocArx* document = KvRealTimeZoomStep::ArxDocument(GetDocument()))
    m_previous = std::make_unique<CPushDisplayDataForQyDbAbstractViewTableRecord>(
        document, document->GetAcitveViewportId(), 1, true);
}

void TempRealTimeZoomMessageCommand::OnEndCommand(bool forced) {
  m_previous.reset();
  // A forced end (all commands ended, the document going) leaves the cursor as it is.
  m_cycle.EndCursors(!forced);
}

BOOL TempRealTimeZoomMessageCommand::OnViewLButtonDown(UINT flags, POINT point) {
  m_cycle.OnViewLButtonDown(flags, point);
  return TRUE;
}

BOOL TempRealTimeZoomMessageCommand::OnViewLButtonUp(UINT flags, POINT point) {
  m_cycle.OnViewLButtonUp(flags, point);
  return TRUE;
}

// Passes on the cycle's own answer, whereas a press or release is consumed whatever the cycle
// says.
BOOL TempRealTimeZoomMessageCommand::OnViewMouseMove(UINT flags, POINT point) {
  return m_cycle.OnViewMouseMove(flags, point);
}
