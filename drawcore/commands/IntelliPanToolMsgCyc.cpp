/*
 * Feeds the mouse messages of a running pan to the embedded KvPanTool: a press begins the drag,
 * moves shift the view, a release ends it and asks the cycle to stop.
 */
#include "drawcore/commands/IntelliPanToolMsgCyc.h"

namespace {
QyGePoint2d At(POINT point) { return QyGePoint2d(point.x, point.y); }
}  // namespace

IntelliPanToolMsgCyc::IntelliPanToolMsgCyc(KvDocBase* document) : m_tool(document, true) {
  SetWindows(Kv::GetDocViewWindow(document), Kv::GetDocCmdFace(document));
}

BOOL IntelliPanToolMsgCyc::Press(POINT point) {
  m_tool.BeginPan(At(point));
  return TRUE;
}

BOOL IntelliPanToolMsgCyc::Release(POINT point) {
  SetEndRequest();
  m_tool.EndPan();
  m_release = At(point);
  return FALSE;
}

BOOL IntelliPanToolMsgCyc::OnViewMButtonDown(UINT, POINT point) { return Press(point); }

BOOL IntelliPanToolMsgCyc::OnViewMButtonUp(UINT, POINT point) { return Release(point); }

BOOL IntelliPanToolMsgCyc::OnViewMouseMove(UINT, POINT point) { return m_tool.MovePan(At(point)); }

int IntelliPanToolMsgCyc::BeginMsgCyc() {
  KvPanTool::SetDocumentCursor(m_tool.GetDocument(), 4);
  return 1;
}

// Ends the drag also when the cycle stops without a release; after a release EndPan has already
// been called once.
void IntelliPanToolMsgCyc::EndMsgCyc() { m_tool.EndPan(); }
