/*
 * Runs a left-button pan in a message cycle local to the press, after dropping what the document
 * has selected.
 */
#include "drawcore/commands/IntelliPanToolForLB.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "drawcore/commands/IntelliPanToolMsgCycForLB.h"
#include "drawcore/commands/IntelliSelect.h"

BOOL IntelliPanToolForLB::OnViewLButtonDown(UINT, POINT point) {
  auto* doc = dynamic_cast<KvDocArx*>(GetDocument());
  if (!m_enabled || doc == nullptr) return FALSE;
  if (m_selection != nullptr && m_selection->HasSelectionOrGrips()) {
    // Grips go before the selection, because ClearGrips takes the highlight off the entities the
    // selection still lists.
    m_selection->ClearGrips();
    m_selection->ClearSelection(true, false);
    doc->RedrawView();
  }
  IntelliPanToolMsgCycForLB cycle(doc);
  cycle.Tool().BeginPan(QyGePoint2d(point.x, point.y));
  // The view undo switch is not asked here.
  if (!doc->IsRunningCommand()) KvPanTool::MarkUndo(doc);
  KvPanTool::RunCycle(Kv::ActiveArxDoc(), doc, cycle);
  return TRUE;
}
