// The static face's batch print: the batch print dialog over the control's drawing.
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/output/KvPrintDialogs.h"

int KvDraw::BatchPrintDialog(COcxDlg* control, const std::vector<stuBatchPrintData>& areas) {
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  return ShowBatchPrintDialog(document, control, areas);
}
