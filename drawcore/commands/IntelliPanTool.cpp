/*
 * Runs a middle-button pan in a message cycle local to the press: BeginPan first, then the undo
 * mark, then RunCycle; a press while panRunning is set is left alone.
 */
#include "drawcore/commands/IntelliPanTool.h"

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/IntelliPanToolMsgCyc.h"
#include "drawcore/core/KvDrawData.h"

BOOL IntelliPanTool::OnViewMButtonDown(UINT, POINT point) {
  auto* doc = dynamic_cast<KvDocArx*>(GetDocument());
  if (!m_enabled || KvDrawData::Get().panRunning || doc == nullptr) return FALSE;
  IntelliPanToolMsgCyc cycle(doc);
  cycle.Tool().BeginPan(QyGePoint2d(point.x, point.y));
  if (!doc->IsRunningCommand() && !Kv::IsDisableViewUndo()) KvPanTool::MarkUndo(doc);
  KvPanTool::RunCycle(doc, doc, cycle);
  return FALSE;
}
