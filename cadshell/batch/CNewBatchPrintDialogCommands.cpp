// The batch print dialog's buttons: the searches, the frame viewing and deleting, the printer
#include <cwchar>
// and page choices and the output runs.
#include "cadshell/batch/CKvPrintData.h"
#include "cadshell/batch/CNewBatchPrintDialog.h"
#include "cadshell/batch/CNewBatchPrintFrameSearch.h"
#include "cadshell/batch/CNewBatchPrintOutput.h"
#include "cadshell/batch/KvBatchPrintMarks.h"
#include "cadshell/batch/NewBatchPrintDataContainer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/grid/CMyListCtrl.h"
#include "platform/ui/CPageSetupDialog.h"
#include "platform/ui/CPrintDialog.h"

namespace {
// The errors after which the print dialogs are shown again with the printer forgotten.
bool RetryAfter(DWORD error) {
  return error == PDERR_DNDMMISMATCH || error == PDERR_PRINTERNOTFOUND ||
         error == PDERR_DEFAULTDIFFERENT;
}

// The two blocks are dropped together because they describe one printer; a device mode of one
// printer beside the names of another is what PDERR_DNDMMISMATCH reports.
void ForgetPrinter(KvCADBatch::CKvPrintData& data) {
  KvReleasePrintBlock(data.m_hDevMode);
  KvReleasePrintBlock(data.m_hDevNames);
}
}  // namespace

BOOL CNewBatchPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kPolylineStyle:
    case kBlockStyle:
    case kLineStyle:
      // The index is the distance from the first id of the group, so the three ids must stay
      // consecutive: kBlockStyle is 1016 - 1015 = 1, the value OnSearchFrames tests for blocks.
      // The button is set before UpdateData reads the controls, so the settings get the new
      // choice.
      Check(kPolylineStyle, kLineStyle, static_cast<int>(LOWORD(wParam) - kPolylineStyle));
      UpdateData(TRUE);
      UpdateControlStates();
      return TRUE;
    case kPrintOutput:
    case kPdfOutput:
    case kDwgOutput:
      // The same arithmetic gives the output type: kDwgOutput is 1022 - 1020 = 2, which
      // OnStartOutput sends to ExportDwg.
      Check(kPrintOutput, kDwgOutput, static_cast<int>(LOWORD(wParam) - kPrintOutput));
      UpdateData(TRUE);
      UpdateControlStates();
      return TRUE;
    case kAutoPdfHeight:
      UpdateData(TRUE);
      UpdateControlStates();
      return TRUE;
    case IDOK:
      // There is no EndDialog here, since OnStartOutput decides from the result of the run whether
      // the dialog ends or stays open.
      OnStartOutput();
      return TRUE;
    case IDCANCEL:
      UpdateData(TRUE);
      SaveSettings();
      EndDialog(IDCANCEL);
      return TRUE;
    case kSelectPrinter:
      OnSelectPrinter();
      return TRUE;
    case kPageSetup:
      OnPageSetup();
      return TRUE;
    case kSearch:
      OnSearchFrames();
      return TRUE;
    case kViewFrames:
      OnViewFrames();
      return TRUE;
    case kDeleteAll:
      OnDeleteAllFrames();
      return TRUE;
    case kDeleteFrame:
      OnDeleteFrame();
      return TRUE;
    default:
      return CMdUiDialog::OnCommand(wParam, lParam);
  }
}

LRESULT CNewBatchPrintDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) PaintIcon();
  if (message == WM_CLOSE) {
    // The controls are read before the base class handles the close, while they still hold the
    // user's choices.
    UpdateData(TRUE);
    SaveSettings();
  }
  return CMdUiDialog::WindowProc(message, wParam, lParam);
}

void CNewBatchPrintDialog::OnSearchFrames() {
  UpdateData(TRUE);
  // The pick in the drawing takes place between this call and CompleteEditorCommand. The two
  // belong together, so nothing in between may return early.
  BeginEditorCommand();
  CNewBatchPrintFrameSearch search;
  search.frames = frames;
  search.layerName = settings.layerName;
  search.blockName = settings.blockName;
  search.owner = this;
  bool found = false;
  // Style 1 searches blocks and 2 loose lines; any other value falls to the polyline search.
  if (settings.frameStyle == 1)
    found = search.SearchBlockFrames();
  else if (settings.frameStyle == 2)
    found = search.SearchLineFrames();
  else
    found = search.SearchPolylineFrames();
  // Without this step a smaller frame drawn inside a sheet border would become a page of its own.
  // The survivors keep their numbers, so the list may run 1, 3, 4.
  search.RemoveNestedFrames();
  frames = search.frames;
  settings.layerName = search.layerName;
  settings.blockName = search.blockName;
  // After a failed search the copied frames come back as they went in, so the list control is
  // refilled only when the list was rebuilt.
  if (found) FillFrameList();
  CompleteEditorCommand(TRUE);
  UpdateData(FALSE);
}

// Hands the frames over to the drawing: they become marks there, the settings leave them with the
// batch data, and the dialog ends so that the user can work on the marks before running the
// command again.
void CNewBatchPrintDialog::OnViewFrames() {
  UpdateData(TRUE);
  SaveSettings();
  if (frames.empty()) {
    KvDraw::KvMessageBox(L"图框数据为空", MB_OK, this);
    return;
  }
  KvBatchPrintMarks::MakeMarks(frames, nullptr);
  if (NewBatchPrintData* data = CurrentBatchData()) settings.LeaveWaiting(*data);
  KvDraw::KvMessageBox(L"提示:在图上查看修改图框数据,然后再运行批量打印命令打印", MB_OK, this);
  EndDialog(IDOK);
}

void CNewBatchPrintDialog::OnDeleteFrame() {
  if (!frameList) return;
  const int row = frameList->GetCurSel();
  if (row < 0 || row >= frameList->GetItemCount()) return;
  // The frame is identified by the number in column 0 and not by its row, because numbers can have
  // gaps. The text has to be read before the row is deleted.
  const int number = static_cast<int>(std::wcstol(frameList->GetItemText(row, 0), nullptr, 10));
  frameList->DeleteItem(row);
  std::erase_if(frames, [number](const BatchPrintFrame& f) { return f.number == number; });
  KvBatchPrintMarks::EraseMarksNumbered(number);
  const int count = frameList->GetItemCount();
  // The selection stays on the same row, which now holds the next frame; after the last row is
  // deleted it goes to the top. With five rows, deleting row 2 selects row 2, and deleting row 4
  // selects row 0.
  if (count > 0) frameList->SetCurSel(row < count ? row : 0);
  frameList->Invalidate();
  KvDraw::UpdateDisplay(KvDraw::GetCurOcxHandle());
}

void CNewBatchPrintDialog::OnDeleteAllFrames() {
  frames.clear();
  KvBatchPrintMarks::EraseMarks();
  if (frameList) {
    frameList->DeleteAllItems();
    frameList->Invalidate();
  }
  KvDraw::UpdateDisplay(KvDraw::GetCurOcxHandle());
}

void CNewBatchPrintDialog::OnStartOutput() {
  UpdateData(TRUE);
  // The choices are saved before the checks, so they are kept even when there is nothing to print.
  SaveSettings();
  if (frames.empty()) {
    KvDraw::KvMessageBox(L"图框数据为空，不能打印", MB_OK, this);
    return;
  }
  if (settings.outputType < 0 || settings.outputType > 2) {
    EndDialog(IDOK);
    return;
  }
  CNewBatchPrintOutput run;
  run.frames = frames;
  run.boldPrint = settings.boldPrint;
  run.blackWhite = settings.blackWhite;
  run.autoPdfHeight = settings.autoPdfHeight;
  run.pdfWidthText = settings.pdfWidthText;
  run.pdfHeightText = settings.pdfHeightText;
  run.owner = this;
  // The run's own member is overwritten only by a chooser that is set; otherwise the run falls
  // back to its default folder browser.
  if (chooseFolder) run.chooseFolder = chooseFolder;
  CNewBatchPrintOutput::Result result = CNewBatchPrintOutput::Result::kClose;
  if (settings.outputType == 0)
    result = run.Print();
  else if (settings.outputType == 1)
    result = run.ExportPdf();
  else
    result = run.ExportDwg();
  // A run that could not begin, for example because of a bad PDF width or a cancelled folder
  // choice, returns kStay and leaves the dialog open for another try.
  if (result == CNewBatchPrintOutput::Result::kClose) EndDialog(IDOK);
}

void CNewBatchPrintDialog::OnSelectPrinter() {
  KvCADBatch::CKvPrintData& data = KvCADBatch::CKvPrintData::Instance();
  if (data.m_hDevMode == nullptr) data.LoadDefaultPrinter();
  PRINTDLGW pd{};
  pd.lStructSize = sizeof(pd);
  pd.hwndOwner = GetSafeHwnd();
  pd.Flags = PD_PRINTSETUP | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE |
             PD_HIDEPRINTTOFILE;
  BOOL ok = FALSE;
  for (;;) {
    pd.hDevMode = data.m_hDevMode;
    pd.hDevNames = data.m_hDevNames;
    ok = PrintDlgW(&pd);
    const DWORD error = CommDlgExtendedError();
    // A false result with error 0 means that the user cancelled, which ends the loop like a
    // success does. Only the printer errors of RetryAfter lead to another round, and that round
    // reads the handles from the print data again because ForgetPrinter has released the old
    // blocks.
    if (ok || error == 0 || !RetryAfter(error)) break;
    ForgetPrinter(data);
  }
  // The system dialog can replace the memory blocks it is given, so the handles are taken back
  // whatever the result; the old ones may no longer be valid.
  data.m_hDevMode = pd.hDevMode;
  data.m_hDevNames = pd.hDevNames;
  if (ok) UpdatePrinterInfo();
}

void CNewBatchPrintDialog::OnPageSetup() {
  KvCADBatch::CKvPrintData& data = KvCADBatch::CKvPrintData::Instance();
  if (data.m_hDevMode == nullptr) data.LoadDefaultPrinter();
  PAGESETUPDLGW ps{};
  ps.lStructSize = sizeof(ps);
  ps.hwndOwner = GetSafeHwnd();
  // The margins pass in and out in hundredths of a millimetre, so a stored margin of 1000 is 10
  // mm. PSD_MARGINS makes the dialog start from rtMargin instead of its own defaults.
  ps.Flags = PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS;
  ps.rtMargin = RECT{data.m_marginLeft, data.m_marginTop, data.m_marginRight, data.m_marginBottom};
  BOOL ok = FALSE;
  for (;;) {
    ps.hDevMode = data.m_hDevMode;
    ps.hDevNames = data.m_hDevNames;
    ok = PageSetupDlgW(&ps);
    const DWORD error = CommDlgExtendedError();
    if (ok || error == 0 || !RetryAfter(error)) break;
    ForgetPrinter(data);
  }
  // Margins and handles are copied back after a cancel too; only the printer details in the dialog
  // wait for an accepted choice.
  data.m_marginLeft = ps.rtMargin.left;
  data.m_marginTop = ps.rtMargin.top;
  data.m_marginRight = ps.rtMargin.right;
  data.m_marginBottom = ps.rtMargin.bottom;
  data.m_hDevMode = ps.hDevMode;
  data.m_hDevNames = ps.hDevNames;
  if (ok) UpdatePrinterInfo();
}
