/*
 * Runs the main and batch print dialogs on the shared print data that CKvPrintData::DialogData
 * returns. Both take the same path: PrinterReady loads the margins and looks for a printer, a
 * target describes the document and its window, the dialog runs, its results are copied out before
 * it is destroyed, and the margins are saved whichever button ended it. KvPrintDialogs adapts the
 * main dialog to the output service, for the active document.
 */
#include "drawcore/output/KvPrintDialogs.h"

#include "base/core/KvError.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/global/KvInitArx.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/output/CBatchPrintDialog.h"
#include "drawcore/output/CKvPrintData.h"
#include "drawcore/output/CMainPrintDialog.h"

namespace {

constexpr wchar_t kNoPrinter[] = L"当前电脑没有相关打印设备!";

// The margins loaded and a printer held; false with the message otherwise.
bool PrinterReady(CKvPrintData& data) {
  data.LoadMargins();
  // The default printer is only a fallback; a settings block already held is kept. A settings
  // block without a names block does not trigger the fallback and still counts as no printer.
  if (data.m_hDevMode == nullptr) data.LoadDefaultPrinter();
  if (data.m_hDevMode == nullptr || data.m_hDevNames == nullptr) {
    Kv::ErrObj().Out(kNoPrinter);
    return false;
  }
  return true;
}

}  // namespace

int ShowMainPrintDialog(KvDocArx* document, CWnd* control, bool hasArea,
                        const QyGePoint2d* areaCentre, double areaWidth, double areaHeight,
                        int* selectionMode, int allowRegionSelection, double* fixedRatio) {
  // Stays in force until the function returns, so it covers the whole modal loop.
  const CTempDisableQyDbAbstractViewTableRecordCloseEvent quiet;
  CKvPrintData& data = CKvPrintData::DialogData();
  if (!PrinterReady(data)) return IDCANCEL;
  // The flag is only switched on here; without an area it keeps the value it had.
  if (KvDrawData::Get().correctPrintPageMargin && hasArea) data.m_fitArea = true;
  KvPrintSetTarget target;
  target.document = document;
  target.controlWindow = control;
  target.hasArea = hasArea;
  target.areaCentre = areaCentre != nullptr ? *areaCentre : QyGePoint2d(0, 0);
  target.areaWidth = areaWidth;
  target.areaHeight = areaHeight;
  target.allowRegionSelection = allowRegionSelection != 0;
  target.autoPaperDirectionEnabled = true;
  const CKvDrawLocalResource resources;
  CMainPrintDialog::RegisterTemplate();
  CKvPrintPreView holder;
  INT_PTR result = IDCANCEL;
  int mode = 0;
  double ratio = 0.0;
  {
    // The inner block destroys the dialog before the margins are saved, while holder and data,
    // whose addresses it was given, outlive it. Mode and ratio must therefore be read inside.
    CMainPrintDialog dialog(control, &holder, &data, target);
    result = dialog.DoModal();
    mode = dialog.m_selectionMode;
    ratio = dialog.m_fixedRatio;
  }
  data.SaveMargins();
  // After a cancel the caller's variables stay as they were, which is why the service method below
  // sets its own starting values.
  if (result == IDOK) {
    if (selectionMode != nullptr) *selectionMode = mode;
    if (fixedRatio != nullptr) *fixedRatio = ratio;
  }
  return static_cast<int>(result);
}

int ShowBatchPrintDialog(KvDocArx* document, CWnd* control,
                         const std::vector<stuBatchPrintData>& areas) {
  CKvPrintData& data = CKvPrintData::DialogData();
  if (!PrinterReady(data)) return 0;
  KvPrintSetTarget target;
  target.document = document;
  target.controlWindow = control;
  const CKvDrawLocalResource resources;
  CBatchPrintDialog::RegisterTemplate();
  CKvPrintPreView holder;
  INT_PTR result = IDCANCEL;
  int failed = 0;
  CString reason;
  {
    CBatchPrintDialog dialog(&holder, &data, target, areas);
    result = dialog.DoModal();
    failed = dialog.m_failedJobs;
    reason = dialog.m_lastFailure;
  }
  data.SaveMargins();
  // A dialog that did not end with OK gives 0 here, and a failure reason it may hold is not passed
  // on.
  if (result != IDOK) return 0;
  if (failed > 0) {
    // The batch went on past the failed jobs; the caller still learns that not all printed.
    Kv::ErrObj().Set2(reason.GetString());
    return 0;
  }
  return 1;
}

KvPrintDialogs& KvPrintDialogs::Get() {
  static KvPrintDialogs instance;
  return instance;
}

int KvPrintDialogs::ShowMainPrintDialog(CWnd* parent, bool windowGiven, const QyGePoint2d& centre,
                                        double width, double height, bool& repick, int mode,
                                        double& fixedRatio) {
  int selection = 0;
  fixedRatio = 0.0;
  const int result = ::ShowMainPrintDialog(Kv::ActiveArxDoc(), parent, windowGiven, &centre, width,
                                           height, &selection, mode, &fixedRatio);
  // A cancelled dialog leaves selection at 0, so a new pick is asked for only after OK with mode
  // 1.
  repick = result == IDOK && selection == 1;
  return result;
}
