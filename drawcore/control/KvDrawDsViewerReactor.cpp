/*
 * When a command ends, looks up the active document's control and refreshes its aerial view if the
 * command modified the drawing.
 */
#include "drawcore/control/KvDrawDsViewerReactor.h"

#include "cadapi/global/KvInitArx.h"
#include "drawcore/commands/KvDrawDsViewer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"

KvDrawDsViewerReactor& KvDrawDsViewerReactor::Get() {
  static KvDrawDsViewerReactor reactor;
  return reactor;
}

void KvDrawDsViewerReactor::commandEnded(const TCHAR*) {
  auto* document = dynamic_cast<COcxDoc*>(Kv::ActiveArxDoc());
  COcxDlg* control = document != nullptr ? document->GetOcxDlg() : nullptr;
  // A control may have no aerial view, or one without a window; there is nothing to refresh then.
  if (control == nullptr || control->DsViewer() == nullptr ||
      control->DsViewer()->Window() == nullptr)
    return;
  if (Kv::IsCommandModifyed(document->DataBase())) control->DsViewer()->Refresh();
}
