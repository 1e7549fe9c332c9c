#pragma once
// The main and batch print dialogs as the control's commands and static face open them, and the
// output service the control installs for the first.
#include <vector>

#include "drawcore/core/KvDrawServices.h"
#include "drawcore/output/stuBatchPrintData.h"
#include "geometry/api/QyGePoint2d.h"

class CWnd;
class KvDocArx;

// Runs the main print dialog over the document's view, owned by the control window. Without a
// printer: "当前电脑没有相关打印设备!" and 2. On OK the selection mode (1: pick the print window)
// and the fixed ratio are written where given. The button that ended the dialog.
int ShowMainPrintDialog(KvDocArx* document, CWnd* control, bool hasArea,
                        const QyGePoint2d* areaCentre, double areaWidth, double areaHeight,
                        int* selectionMode, int allowRegionSelection, double* fixedRatio);
// Runs the batch print dialog over the areas: 1 when it ended with OK and every job printed; 0
// when it was cancelled, without a printer (with the message) or when a job failed (its reason
// in the error object).
int ShowBatchPrintDialog(KvDocArx* document, CWnd* control,
                         const std::vector<stuBatchPrintData>& areas);

class KvPrintDialogs : public KvOutputService {
 public:
  static KvPrintDialogs& Get();
  // The main print dialog over the active document's view.
  int ShowMainPrintDialog(CWnd* parent, bool windowGiven, const QyGePoint2d& centre, double width,
                          double height, bool& repick, int mode, double& fixedRatio) override;
};
