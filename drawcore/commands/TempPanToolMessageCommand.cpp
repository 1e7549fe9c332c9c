/*
 * Turns mouse input in the view into calls on a pan tool while the command runs. The begin gives
 * the tool its document, changes the cursor and takes the display guard. The left button starts
 * and stops a pan, moves feed it, and a double click zooms to the extents. The end drops the
 * guard, then finishes or abandons the pan.
 */
#include "drawcore/commands/TempPanToolMessageCommand.h"

#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "kernel/desktop/KvDisplayCursor.h"
#include "kernel/display/KvDisplay.h"

// The tool has no document yet; OnBeginCommand supplies it before any pan.
TempPanToolMessageCommand::TempPanToolMessageCommand() : m_tool(nullptr, true) {}

TempPanToolMessageCommand::~TempPanToolMessageCommand() {
  // Still set only when OnEndCommand has not released it.
  if (m_cursor != nullptr) m_cursor->SetNoRestore();
}

void TempPanToolMessageCommand::OnBeginCommand() {
  auto* doc = dynamic_cast<KvDocArx*>(GetDocument());
  m_tool.SetDocument(doc);
  if (doc == nullptr) return;
  KvPanTool::SetDocumentCursor(doc, 4);
  m_guard = std::make_unique<CPushDisplayDataForQyDbAbstractViewTableRecord>(
      doc, doc->GetAcitveViewportId(), 2, true);
  if (doc->DisplayHandle() != nullptr)
    m_cursor = std::make_unique<KvSpecialCursor>(doc->DisplayHandle(), 3);
}

void TempPanToolMessageCommand::OnEndCommand(bool forced) {
  m_guard.reset();
  KvDocBase* doc = GetDocument();
  // The null test has to come before IsFastExit(), which needs a document.
  if (forced || doc == nullptr || doc->IsFastExit()) {
    // The pan never stays running, but nothing is shown on a document on its way out.
    m_tool.AbandonPan();
    // Has to be set before the reset below destroys the cursor.
    if (m_cursor != nullptr) m_cursor->SetNoRestore();
  } else {
    m_tool.EndPan();
    if (IKvArx* host = ArxData::Get().arxCallback) host->SetCursor(doc, nullptr);
  }
  m_cursor.reset();
}

BOOL TempPanToolMessageCommand::OnViewLButtonDown(UINT, POINT point) {
  m_tool.BeginPan(QyGePoint2d(point.x, point.y));
  return TRUE;
}

BOOL TempPanToolMessageCommand::OnViewLButtonUp(UINT, POINT point) {
  m_tool.EndPan();
  m_release = QyGePoint2d(point.x, point.y);
  return TRUE;
}

BOOL TempPanToolMessageCommand::OnViewMouseMove(UINT, POINT point) {
  // The tool's answer decides whether the move counts as handled.
  return m_tool.MovePan(QyGePoint2d(point.x, point.y));
}

BOOL TempPanToolMessageCommand::OnViewLButtonDblClk(UINT, POINT) {
  KvPanTool::ZoomExtents(GetDocument());
  return TRUE;
}
