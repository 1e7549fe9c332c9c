/*
 * Passes the left-button messages of a command cycle to one pan tool, which holds the drag's
 * state; the cycle itself adds the cursors and the last release point. A drag can also end without
 * a button release, through EndMsgCyc.
 */
#include "drawcore/commands/KvPanToolMsgCyc.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "kernel/desktop/KvDisplayCursor.h"
#include "kernel/display/KvDisplay.h"

KvPanToolMsgCyc::KvPanToolMsgCyc(KvDocBase* document)
    : KvCmdMessageCycle(document), m_tool(document, true) {}

KvPanToolMsgCyc::~KvPanToolMsgCyc() {
  // Still held only when EndMsgCyc has not run since BeginMsgCyc, because that resets it; the
  // cursor then goes without restoring anything.
  if (m_cursor != nullptr) m_cursor->SetNoRestore();
}

BOOL KvPanToolMsgCyc::OnViewLButtonDown(UINT, POINT point) {
  m_tool.BeginPan(QyGePoint2d(point.x, point.y));
  return TRUE;
}

BOOL KvPanToolMsgCyc::OnViewLButtonUp(UINT, POINT point) {
  m_tool.EndPan();
  m_release = QyGePoint2d(point.x, point.y);
  return FALSE;
}

BOOL KvPanToolMsgCyc::OnViewMouseMove(UINT, POINT point) {
  return m_tool.MovePan(QyGePoint2d(point.x, point.y));
}

BOOL KvPanToolMsgCyc::OnViewLButtonDblClk(UINT, POINT) {
  KvPanTool::ZoomExtents(GetDocument());
  return TRUE;
}

int KvPanToolMsgCyc::BeginMsgCyc() {
  KvDocBase* doc = GetDocument();
  KvPanTool::SetDocumentCursor(doc, 4);
  if (doc != nullptr && doc->DisplayHandle() != nullptr)
    m_cursor = std::make_unique<KvSpecialCursor>(doc->DisplayHandle(), 3);
  return 1;
}

void KvPanToolMsgCyc::EndMsgCyc() {
  m_tool.EndPan();
  // The document's cursor is cleared before the special one is released.
  if (IKvArx* host = ArxData::Get().arxCallback; host != nullptr && GetDocument() != nullptr)
    host->SetCursor(GetDocument(), nullptr);
  m_cursor.reset();
}
