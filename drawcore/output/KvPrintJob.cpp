#include "drawcore/output/KvPrintJob.h"

#include <memory>
#include <string>

#include "base/core/KvError.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/output/CKvPrintingDialog.h"
#include "drawcore/output/KvPrintPage.h"
#include "drawcore/output/KvPrintPageDraw.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/ui/CRgn.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/UiPrinterDC.h"
#include "platform/ui/WinMessage.h"
#include "platform/ui/WinSpool.h"

namespace {

// The line scale handed to the page drawing: a tenth of the pixels a millimetre.
constexpr double kLineScalePerPixel = 0.1;

// The device and port names of a printer names block; empty without one.
void PrinterNames(HGLOBAL devNames, CString& device, CString& port) {
  std::wstring deviceName, portName;
  if (devNames == nullptr || !UiReadDevNames(devNames, nullptr, &deviceName, &portName)) return;
  device = CString(deviceName.c_str());
  port = CString(portName.c_str());
}

// The window the job's status dialog belongs to and that is disabled for the job: the
// kernel's main window, else the program's.
CWnd* JobOwner() {
  if (CWnd* main = Kv::GetMainWnd()) return main;
  return AfxGetMainWnd();
}

// The owner disabled and the status dialog shown while the document is open.
class JobWindows {
 public:
  JobWindows(const stuPrintJob& job, const CString& jobName) : m_owner(JobOwner()) {
    if (m_owner != nullptr && m_owner->GetSafeHwnd() != nullptr) m_owner->EnableWindow(FALSE);
    m_status = std::make_unique<CKvPrintingDialog>(m_owner);
    CString device, port;
    PrinterNames(job.devNames, device, port);
    CString portLine;
    portLine.Format(_T("on %s"), port.GetString());
    m_status->SetField(CKvPrintingDialog::kDocumentField, jobName);
    m_status->SetField(CKvPrintingDialog::kPrinterField, device);
    m_status->SetField(CKvPrintingDialog::kPortField, portLine);
    if (m_status->GetSafeHwnd() != nullptr) {
      m_status->ShowWindow(SW_SHOW);
      m_status->UpdateWindow();
    }
  }
  ~JobWindows() {
    if (m_owner != nullptr && m_owner->GetSafeHwnd() != nullptr) m_owner->EnableWindow(TRUE);
  }
  JobWindows(const JobWindows&) = delete;
  JobWindows& operator=(const JobWindows&) = delete;

  void ShowPage(int page) {
    CString line;
    line.Format(_T("Page %d"), page);
    m_status->SetField(CKvPrintingDialog::kPageField, line);
  }

 private:
  CWnd* m_owner;
  std::unique_ptr<CKvPrintingDialog> m_status;
};

// Starts the document; false, with the text the failure calls for, when it could not start.
bool StartDocument(CDC* dc, const CString& jobName, bool showMessage) {
  DOCINFOW info{};
  info.cbSize = sizeof(DOCINFOW);
  info.lpszDocName = jobName.GetString();
  const int started = dc->StartDoc(&info);
  if (started == SP_APPABORT || started == SP_USERABORT) {
    dc->AbortDoc();
    Kv::ErrObj().Clear();
    return false;
  }
  if (started == SP_ERROR || started == SP_OUTOFDISK || started == SP_OUTOFMEMORY) {
    if (showMessage) Kv::KvMessageBox(CString(_T("无法启动打印作业")), MB_OK, nullptr);
    Kv::ErrObj().Set2(_T("启动打印机失败..."));
    return false;
  }
  return true;
}

// The copies' pages, each drawn anew; false at the first page that fails or once the job is
// cancelled.
bool PrintPages(KvDocArx* document, const stuPrintJob& job, CDC* dc, double pixelsPerMm,
                int lineWidthFlag, CKvPrintPageHeader* header, JobWindows& windows) {
  const QyGePoint2d far = KvPrintPage::FarCorner(job);
  const QyArray<QyDbObjectId> ids = KvPrintPageDraw::CollectPrintIds(document, job.origin, far);
  const QyGeMatrix2d toPaper = KvPrintPage::DrawingToPaper(job, pixelsPerMm);
  const RECT clipRect = KvPrintPage::ClipRect(job, pixelsPerMm);
  CRgn clip;
  clip.CreateRectRgn(clipRect.left, clipRect.top, clipRect.right, clipRect.bottom);
  for (int page = 1; page <= job.copies; ++page) {
    if (dc->StartPage() < 0) return false;
    windows.ShowPage(page);
    KvPrintPageDraw::DrawPrintPage(job.origin, far, job.angle, ids, dc,
                                   pixelsPerMm * kLineScalePerPixel, toPaper,
                                   pixelsPerMm / job.scale, pixelsPerMm, document, lineWidthFlag,
                                   header, &clip, job.imageBackground);
    if (dc->EndPage() < 0) return false;
    if (!PrintAbortProc(job.dc, 0)) return false;
  }
  return true;
}

}  // namespace

bool PrintDrawingJob(KvDocArx* document, stuPrintJob& job, bool showMessage, const wchar_t* jobName,
                     int lineWidthFlag, CKvPrintPageHeader* header) {
  CTempDisableQyDbAbstractViewTableRecordCloseEvent noViewClose;
  CDC* dc = CDC::FromHandle(job.dc);
  const int sizeMm = dc != nullptr ? dc->GetDeviceCaps(HORZSIZE) : 0;
  if (document == nullptr || dc == nullptr || sizeMm <= 0 || job.scale <= 0) {
    Kv::ErrObj().Set2(_T("启动打印机失败..."));
    return false;
  }
  const double pixelsPerMm = static_cast<double>(dc->GetDeviceCaps(HORZRES)) / sizeMm;
  QyApDocument* apDocument = document->QyApDoc();
  const CString fileName = apDocument != nullptr && apDocument->fileName() != nullptr
                               ? CString(apDocument->fileName())
                               : CString();
  const CString name = KvPrintPage::JobName(Kv::GetBulidName(), fileName, jobName);
  if (!StartDocument(dc, name, showMessage)) return false;
  JobWindows windows(job, name);
  dc->SetAbortProc(PrintAbortProc);
  if (!PrintPages(document, job, dc, pixelsPerMm, lineWidthFlag, header, windows)) {
    Kv::ErrObj().Clear();
    dc->AbortDoc();
    return false;
  }
  // A printer that refuses the document at its end has not printed it.
  if (dc->EndDoc() < 0) {
    const std::wstring why = UiLastPrintError();
    Kv::ErrObj().Set2(why.empty() ? _T("打印作业失败") : why.c_str());
    return false;
  }
  return true;
}

BOOL PrintAbortProc(HDC /*dc*/, int /*code*/) {
  if (CKvPrintingDialog::IsCancelled()) return FALSE;
  MSG message;
  while (!CKvPrintingDialog::IsCancelled() && PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The quit stays for the loop that owns the thread.
      PostQuitMessage(static_cast<int>(message.wParam));
      return FALSE;
    }
    if (!UiPreTranslateMessage(&message)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }
  return CKvPrintingDialog::IsCancelled() ? FALSE : TRUE;
}
