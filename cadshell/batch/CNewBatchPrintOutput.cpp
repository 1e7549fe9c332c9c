/*
 * Turns the listed frames into printed pages, PDF files or drawing files, one kind for each run.
 * The two exports widen a frame to a window, put the window and the file path into an argument
 * list and pass it to the custom function sampleapp_CutDwg; the PDF export wraps that call in
 * temporary helper points. Frames are handled in list order and the first failure ends the run,
 * leaving the earlier output in place. The result steers the dialog: kStay when the run could not
 * begin, kClose once it got as far as the frames.
 */
#include "cadshell/batch/CNewBatchPrintOutput.h"

#include <algorithm>
#include <cmath>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadshell/batch/CKvPrintData.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/ui/KvChooseFolder.h"
#include "platform/win/Crt.h"
#include "platform/win/MessageBox.h"

namespace {

// Each cut keeps what lies in the frame and 3 % around it.
constexpr double kMargin = 0.03;
// The shortest allowed side of a cut window, in drawing units; FrameWindow applies it after adding
// the margin.
constexpr double kSmallest = 0.01;
// The messages in ReadPdfSize spell out this limit as 100, so they have to change together with
// it.
constexpr int kSmallestPage = 100;

QyDbObjectId AddHelperPoint(QyDbDatabase& database, const QyGePoint3d& at) {
  auto* point = new QyDbPoint(at);
  point->setLayer(_T("0"));
  point->setColorIndex(7);
  if (KplDbgUtils::addToCurrentSpace(point, &database) != Qycore::eOk) {
    // A point that the database did not accept still belongs to this function and must be deleted.
    // Once added it belongs to the database and may only be closed, which is why the two paths end
    // differently.
    delete point;
    return QyDbObjectId();
  }
  const QyDbObjectId id = point->objectId();
  point->close();
  return id;
}

void EraseHelperPoint(const QyDbObjectId& id) {
  // A null id comes from a point that could not be added, so the caller can erase both points
  // without checking them.
  if (id.isNull()) return;
  QyDbObjectPointer<QyDbPoint> point(id, QyDb::kForWrite);
  if (point.openStatus() == Qycore::eOk) point->erase();
}

// The message of a failed cut of the kind ("Pdf", "DWG"), with the reason the cut left.
CString CutFailureText(const TCHAR* kind) {
  const CString why = KvDraw::GetLastError();
  CString text;
  if (why.IsEmpty())
    text.Format(_T("导出%s文件失败!"), kind);
  else
    text.Format(_T("导出%s文件失败!原因为：%s"), kind, why.GetString());
  return text;
}

// The message of a finished run of the kind ("pdf", "DWG") over the count of sheets.
CString CutDoneText(const TCHAR* kind, size_t sheets) {
  CString done;
  done.Format(_T("导出%s成功，共完成%d张图纸"), kind, static_cast<int>(sheets));
  return done;
}

}  // namespace

void CNewBatchPrintOutput::Say(const CString& text) const {
  KvDraw::KvMessageBox(text, MB_OK, owner);
}

bool CNewBatchPrintOutput::ReadPdfSize(PdfSize& size) const {
  // The text is checked first because _wtoi turns text that is no number into 0 without reporting
  // an error.
  if (!KvDraw::IsNumerical(pdfWidthText)) {
    Say(_T("输入的Pdf宽度无效"));
    return false;
  }
  size.width = _wtoi(pdfWidthText.GetString());
  if (autoPdfHeight) {
    // Only a placeholder that lets the height check below pass; ExportPdf works out the real
    // height for each frame.
    size.height = size.width;
  } else {
    if (!KvDraw::IsNumerical(pdfHeightText)) {
      Say(_T("输入的Pdf高度无效"));
      return false;
    }
    size.height = _wtoi(pdfHeightText.GetString());
  }
  if (size.width < kSmallestPage) {
    Say(_T("输入的Pdf宽度不能小于100"));
    return false;
  }
  if (size.height < kSmallestPage) {
    Say(_T("输入的Pdf高度不能小于100"));
    return false;
  }
  return true;
}

int CNewBatchPrintOutput::AutoHeight(int width, double windowWidth, double windowHeight) {
  const int height = static_cast<int>(width * windowHeight / windowWidth);
  return height <= 1 ? width : height;
}

CString CNewBatchPrintOutput::BaseName(QyDbDatabase& database) {
  const CString path = database.imp()->GetDocumentFileName();
  // A drawing without a file name still needs a name for its output, so its first PDF is called
  // kvempty(1).pdf.
  if (path.IsEmpty()) return _T("kvempty");
  CString drive, folder, name, extension;
  KvDraw::SplitPath(path, drive, folder, name, extension);
  return name;
}

// Accepts the x and y corners in either order. A frame from (0,0) to (420,297) gets margins of
// 12.6 and 8.91, so the window runs from (-12.6,-8.91) to (432.6,305.91). False means that a side
// is too short, and the exports then skip the frame.
bool CNewBatchPrintOutput::FrameWindow(const BatchPrintFrame& frame, Window& window) {
  const double x1 = std::min(frame.minCorner.x, frame.maxCorner.x);
  const double x2 = std::max(frame.minCorner.x, frame.maxCorner.x);
  const double y1 = std::min(frame.minCorner.y, frame.maxCorner.y);
  const double y2 = std::max(frame.minCorner.y, frame.maxCorner.y);
  const double z1 = frame.minCorner.z, z2 = frame.maxCorner.z;
  const double dx = kMargin * (x2 - x1), dy = kMargin * (y2 - y1), dz = kMargin * (z2 - z1);
  window = Window{x1 - dx, y1 - dy, z1 - dz, x2 + dx, y2 + dy, z2 + dz};
  return window.x2 - window.x1 >= kSmallest && window.y2 - window.y1 >= kSmallest;
}

CString CNewBatchPrintOutput::Folder() const {
  return chooseFolder ? chooseFolder() : KvChooseFolder();
}

bool CNewBatchPrintOutput::CutWithHelperPoints(COcxDlg* control, QyDbDatabase& database,
                                               const Window& window, const KvResbuf& input) const {
  // The two points make the content the cut keeps span the whole window; they are the run's
  // own, so the user's drawing gets neither undo records nor a modified mark from them.
  const bool modified = KvDraw::IsModifyed(control);
  QyDbObjectId first, second;
  bool cut = false;
  {
    // Undo recording is off for the whole block, so adding and erasing the points both fall inside
    // it; moving an erase below the block would record it.
    CNoRecordUndoManager noUndo(database.imp()->UndoController(), false);
    // The points sit 1 % inside opposite corners, so that they fall within the cut and not on its
    // edge. For a window 445.2 wide that is 4.452 from each side.
    const double ix = 0.01 * (window.x2 - window.x1), iy = 0.01 * (window.y2 - window.y1);
    const double iz = 0.01 * (window.z2 - window.z1);
    first = AddHelperPoint(database, QyGePoint3d(window.x1 + ix, window.y1 + iy, window.z1 + iz));
    second = AddHelperPoint(database, QyGePoint3d(window.x2 - ix, window.y2 - iy, window.z2 - iz));
    KvResbuf output;
    cut = Kv::CallCustomFunction(_T("sampleapp_CutDwg"), &input, &output);
    // The points are erased whether or not the cut succeeded, so a failed export leaves none
    // behind in the drawing.
    EraseHelperPoint(first);
    EraseHelperPoint(second);
  }
  KvDraw::SetIsModifyed(modified, control);
  return cut;
}

CNewBatchPrintOutput::Result CNewBatchPrintOutput::Print() {
  KvCADBatch::CKvPrintData& printer = KvCADBatch::CKvPrintData::Instance();
  if (printer.m_hDevMode == nullptr) printer.LoadDefaultPrinter();
  // A device context is made only when both blocks exist, which may not be so even after the
  // default printer was asked for.
  HDC dc = printer.m_hDevMode != nullptr && printer.m_hDevNames != nullptr
               ? printer.CreatePrinterDC()
               : nullptr;
  if (dc == nullptr) {
    Say(_T("当前电脑没有相关打印设备!"));
    return Result::kStay;
  }
  // Line width scale and black and white mode outlive this run, so the old values are kept and put
  // back after the loop.
  const double oldScale = KvDraw::SetPrintLineWidthScale(boldPrint ? 2.5 : 1.0);
  const bool oldBlackWhite = KvDraw::SetBlackAndWhitePrint(blackWhite);
  const CRect margins(printer.m_marginLeft, printer.m_marginTop, printer.m_marginRight,
                      printer.m_marginBottom);
  // The blocks stay locked while the loop uses the pointers. A failed page therefore leaves the
  // loop with break and not with return, so that the unlocking, the restoring and DeleteDC below
  // still run.
  void* mode = GlobalLock(printer.m_hDevMode);
  void* names = GlobalLock(printer.m_hDevNames);
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  bool all = true;
  for (const BatchPrintFrame& frame : frames) {
    if (KvDraw::Print2(control, frame.minCorner, frame.maxCorner, margins, dc, mode, names, 0, 0) ==
        0) {
      const CString why = KvDraw::GetLastError();
      CString text = _T("打印失败!,详细原因:未知");
      if (!why.IsEmpty()) text.Format(_T("打印失败!详细原因：%s"), why.GetString());
      Say(text);
      all = false;
      break;
    }
  }
  GlobalUnlock(printer.m_hDevNames);
  GlobalUnlock(printer.m_hDevMode);
  KvDraw::SetPrintLineWidthScale(oldScale);
  KvDraw::SetBlackAndWhitePrint(oldBlackWhite);
  DeleteDC(dc);
  if (all) {
    CString done;
    done.Format(_T("打印成功，打印完成%d张图纸"), static_cast<int>(frames.size()));
    Say(done);
  }
  // The dialog closes after a failed page as well; only a missing printer keeps it open.
  return Result::kClose;
}

CNewBatchPrintOutput::Result CNewBatchPrintOutput::ExportPdf() {
  PdfSize size;
  // The size is checked before the folder is asked for, so the user does not choose a folder in
  // vain.
  if (!ReadPdfSize(size)) return Result::kStay;
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  QyDbDatabase* database = KvDraw::GetDatabase(control);
  if (database == nullptr) return Result::kStay;
  const CString base = BaseName(*database);
  const CString folder = Folder();
  if (folder.IsEmpty()) return Result::kStay;
  for (int32_t i = 0; i < static_cast<int32_t>(frames.size()); ++i) {
    // Files are numbered by position in the list, not by the number of the frame, and a skipped
    // frame leaves a gap: plan(1).pdf, plan(3).pdf.
    const int position = i + 1;
    Window window;
    if (!FrameWindow(frames[i], window)) continue;
    const int height = autoPdfHeight
                           ? AutoHeight(size.width, window.x2 - window.x1, window.y2 - window.y1)
                           : size.height;
    CString path, sheet;
    path.Format(_T("%s\\%s(%d).pdf"), folder.GetString(), base.GetString(), position);
    sheet.Format(_T("%s(%d)"), base.GetString(), position);
    KvResbuf input;
    // The called function gets these values by position, so their order matters: the window
    // corners, the path, the page width and height, the black and white flag and the sheet name.
    input.AddDouble(window.x1);
    input.AddDouble(window.y1);
    input.AddDouble(window.x2);
    input.AddDouble(window.y2);
    input.AddString(path.GetString());
    input.AddDouble(size.width);
    input.AddDouble(height);
    input.AddLong(blackWhite ? 1 : 0);
    input.AddString(sheet.GetString());
    if (!CutWithHelperPoints(control, *database, window, input)) {
      Say(CutFailureText(_T("Pdf")));
      return Result::kClose;
    }
  }
  Say(CutDoneText(_T("pdf"), frames.size()));
  return Result::kClose;
}

CNewBatchPrintOutput::Result CNewBatchPrintOutput::ExportDwg() {
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  QyDbDatabase* database = KvDraw::GetDatabase(control);
  if (database == nullptr) return Result::kStay;
  const CString base = BaseName(*database);
  const CString folder = Folder();
  if (folder.IsEmpty()) return Result::kStay;
  for (int32_t i = 0; i < static_cast<int32_t>(frames.size()); ++i) {
    Window window;
    if (!FrameWindow(frames[i], window)) continue;
    CString path;
    path.Format(_T("%s\\%s(%d).dwg"), folder.GetString(), base.GetString(), i + 1);
    // The list stops after the path; page size, colour flag and sheet name are passed only for a
    // PDF.
    KvResbuf input;
    input.AddDouble(window.x1);
    input.AddDouble(window.y1);
    input.AddDouble(window.x2);
    input.AddDouble(window.y2);
    input.AddString(path.GetString());
    KvResbuf output;
    // The function is called directly, without helper points, so this export adds nothing to the
    // drawing itself and needs no undo guard.
    if (!Kv::CallCustomFunction(_T("sampleapp_CutDwg"), &input, &output)) {
      Say(CutFailureText(_T("DWG")));
      return Result::kClose;
    }
  }
  Say(CutDoneText(_T("DWG"), frames.size()));
  return Result::kClose;
}
