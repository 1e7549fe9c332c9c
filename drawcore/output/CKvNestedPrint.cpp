/*
 * Draws several drawing windows onto a single printer page. Begin opens the printer and makes the
 * device context; each Print call turns its window into a scale and origin in the shared job, and
 * PrintWindow looks up the entities and draws them. The document is started by the first window
 * that gets that far, and Finish closes it. A failed start or an abort is remembered in flags that
 * refuse later windows and decide the final result. The order is Begin, then Print as often as
 * needed, then Finish, which the destructor also calls.
 */
#include "drawcore/output/CKvNestedPrint.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/output/CKvPrintObject.h"
#include "drawcore/output/CKvPrintingDialog.h"
#include "drawcore/output/KvPrintJob.h"
#include "drawcore/output/KvPrintManage.h"
#include "drawcore/output/KvPrintPage.h"
#include "drawcore/output/KvPrintPageDraw.h"
#include "drawcore/output/KvPrintWindow.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceData.h"
#include "platform/ui/CRgn.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/UiPrinterDC.h"
#include "platform/ui/WinSpool.h"

namespace {

constexpr int kPortrait = 1;
constexpr int kLandscape = 2;
// A given scale nearer to zero than this is replaced by it, because PrintWindow divides by the
// scale.
constexpr double kLeastScale = 1e-6;
// Nested pages draw their lines twice as heavy as an ordinary job's: a fifth of the pixels a
// millimetre.
constexpr double kLineScalePerPixel = 0.2;

// The window the status dialog belongs to and that is disabled while the document is open.
CWnd* JobOwner() {
  if (CWnd* main = Kv::GetMainWnd()) return main;
  return AfxGetMainWnd();
}

// The current view of the document as it was before the window's entities were looked up.
struct SavedView {
  QyDbObjectId id;
  QyGePoint2d centre;
  double width = 0.0, height = 0.0;
  // Stays false when the view record could not be opened; RestoreView then does nothing.
  bool known = false;
};

SavedView SaveView(KvDocArx* document) {
  SavedView saved;
  saved.id = document->GetAcitveViewportId();
  QyDbObjectPointer<QyDbAbstractViewTableRecord> view(saved.id, QyDb::kForRead);
  if (view.openStatus() != Qycore::eOk) return saved;
  saved.centre = view->centerPoint();
  saved.width = view->width();
  saved.height = view->height();
  saved.known = true;
  return saved;
}

void RestoreView(const SavedView& saved) {
  if (!saved.known) return;
  {
    // The braces end this read open before the same record is opened for write below. A view that
    // has not changed returns here and is never opened for write.
    QyDbObjectPointer<QyDbAbstractViewTableRecord> view(saved.id, QyDb::kForRead);
    if (view.openStatus() != Qycore::eOk) return;
    if (view->centerPoint() == saved.centre && view->width() == saved.width &&
        view->height() == saved.height)
      return;
  }
  QyDbObjectPointer<QyDbAbstractViewTableRecord> view(saved.id, QyDb::kForWrite);
  if (view.openStatus() != Qycore::eOk) return;
  view->setCenterPoint(saved.centre);
  view->setWidth(saved.width);
  view->setHeight(saved.height);
}

// Every entity the window crosses: a nested page shows its windows whole, the layers that are
// not plotted included.
QyArray<QyDbObjectId> CollectAllIds(KvDocArx* document, const QyGePoint2d& origin,
                                    const QyGePoint2d& farCorner) {
  QyArray<QyDbObjectId> ids;
  QyDbDatabase* database = document->DataBase();
  if (database == nullptr) return ids;
  // Lives until the function returns, so it also covers the writes RestoreView makes.
  CNoRecordUndoManager noUndo(database->imp()->UndoController(), false);
  const SavedView saved = SaveView(document);
  // Paired with the call passing true after the lookup. A return added between the two would skip
  // both that call and RestoreView.
  QyDbAbstractViewTableRecordImp::RecordPrvViweData(saved.id, false);
  std::vector<int64_t> found;
  KvDisplay::GetFastSelectIds(origin.x, origin.y, farCorner.x, farCorner.y,
                              document->DisplayHandle(), SpaceData::kGetCross, found);
  for (const int64_t oldId : found) {
    QyDbObjectId id;
    id.setFromOldId(oldId);
    ids.append(id);
  }
  QyDbAbstractViewTableRecordImp::RecordPrvViweData(saved.id, true);
  RestoreView(saved);
  return ids;
}

// The window's margins in millimetres, whole where the printer or the paper gives them.
stuPrintMargins WindowMarginsMm(const KvNestedWindow& window, CDC* dc, double paperWidth,
                                double paperHeight) {
  stuPrintMargins mm;
  if (window.margins == nullptr) {
    // Without given margins the device's own are used with the fraction cut off, so 4.23 mm
    // becomes 4.
    mm = KvPrintWindow::DeviceMarginsMm(KvPrintWindow::CapsOf(dc));
    mm.left = std::trunc(mm.left);
    mm.top = std::trunc(mm.top);
    mm.right = std::trunc(mm.right);
    mm.bottom = std::trunc(mm.bottom);
  } else if (window.marginsAreArea == 1) {
    mm.left = window.margins->left;
    mm.top = window.margins->top;
    // The rectangle holds corners, so left and top already are margins while right and bottom are
    // measured back from the far edge: a right corner at 200 on a width of 210 gives a margin of
    // 10.
    mm.right = std::trunc(paperWidth - window.margins->right);
    mm.bottom = std::trunc(paperHeight - window.margins->bottom);
  } else {
    mm.left = window.margins->left;
    mm.top = window.margins->top;
    mm.right = window.margins->right;
    mm.bottom = window.margins->bottom;
  }
  return mm;
}

}  // namespace

CKvNestedPrint::CKvNestedPrint() = default;

CKvNestedPrint::~CKvNestedPrint() {
  // Finish must come before DeleteDC, since it ends the page and document through this device
  // context.
  Finish();
  if (m_job.dc != nullptr) DeleteDC(m_job.dc);
}

bool CKvNestedPrint::Begin(const wchar_t* printerName, const wchar_t* paperName, int orientation,
                           const wchar_t* text, const wchar_t* jobName) {
  // Cleared first so that the general message below is set only when the failing step left no
  // reason of its own.
  Kv::ErrObj().Clear();
  m_printObject = std::make_unique<CKvPrintObject>();
  if (!m_printObject->Open(printerName)) {
    if (Kv::ErrObj().Get().IsEmpty()) Kv::ErrObj().Set2(_T("未知原因,初始化打印机失败..."));
    return false;
  }
  m_text = text != nullptr ? CString(text) : CString();
  m_jobName = jobName != nullptr ? CString(jobName) : CString();
  // Values other than 1 and 2 become landscape, so 0 gives 2.
  const int turn = orientation == kPortrait || orientation == kLandscape ? orientation : kLandscape;
  m_printObject->SetPaper(paperName, turn, false);
  m_job.devMode = m_printObject->GetDevMode();
  m_job.devNames = m_printObject->GetDevNames();
  // Made after SetPaper, from the settings the print object holds by then.
  m_job.dc = CreatePrinterDC(m_printObject->GetDevNames(), m_printObject->GetDevMode());
  CDC* dc = CDC::FromHandle(m_job.dc);
  // A width of zero is refused here because PrintWindow divides by HORZSIZE to get pixels per
  // millimetre.
  if (dc == nullptr || dc->GetDeviceCaps(HORZSIZE) <= 0) {
    if (Kv::ErrObj().Get().IsEmpty()) Kv::ErrObj().Set2(_T("未知原因,初始化打印机失败..."));
    return false;
  }
  m_job.paperWidth = dc->GetDeviceCaps(HORZSIZE);
  m_job.paperHeight = dc->GetDeviceCaps(VERTSIZE);
  return true;
}

int CKvNestedPrint::Print(const KvNestedWindow& window) {
  if (m_finished || m_job.dc == nullptr || window.document == nullptr) return 0;
  // The job is shared by all windows: angle, margins, scale and origin are overwritten for each,
  // while the device context and paper size stay from Begin.
  m_job.angle = window.angle;
  QyGePoint2d low, high;
  // The two corners matter only without a centre; with one they are not read.
  if (window.centre == nullptr &&
      !KvPrintWindow::UprightCorners(window.first, window.second, window.angle, low, high))
    return 0;
  const stuPrintMargins mm =
      WindowMarginsMm(window, CDC::FromHandle(m_job.dc), m_job.paperWidth, m_job.paperHeight);
  // The job keeps hundredths of a millimetre, so 10 mm is stored as 1000. The margins must be set
  // before the printable size is asked for below.
  m_job.margins.left = mm.left * 100;
  m_job.margins.top = mm.top * 100;
  m_job.margins.right = mm.right * 100;
  m_job.margins.bottom = mm.bottom * 100;
  m_job.imageBackground = window.imageBackground;
  const double pw = m_job.PrintableWidth();
  const double ph = m_job.PrintableHeight();
  QyGePoint2d centre;
  if (window.centre != nullptr) {
    centre = *window.centre;
    m_job.scale = std::fabs(window.scale) < kLeastScale ? kLeastScale : window.scale;
  } else {
    // Only this branch divides by the printable size, so only it has to refuse an empty one.
    if (pw <= 0 || ph <= 0) {
      Kv::ErrObj().Set2(_T("打印的范围太小,不能进行打印"));
      return 0;
    }
    // Drawing units per paper millimetre. The larger ratio wins so the whole window fits: 400x200
    // units on 200x200 mm gives max(2, 1) = 2.
    m_job.scale = std::max((high.x - low.x) / pw, (high.y - low.y) / ph);
    centre = QyGePoint2d((low.x + high.x) / 2, (low.y + high.y) / 2);
  }
  // Steps back from the centre by half the printable size in drawing units. With centre (200,
  // 100), 200x200 mm and scale 2 the origin is (0, -100), so the shorter side is centred.
  const QyGePoint2d origin(centre.x - pw / 2 * m_job.scale, centre.y - ph / 2 * m_job.scale);
  // The corner was worked out in the upright frame and is turned by the view's twist here.
  m_job.origin = QyGeMatrix2d::rotation(window.angle) * origin;
  return PrintWindow(window);
}

bool CKvNestedPrint::StartDocument(KvDocArx* document) {
  // Set before the start is tried. A non-null m_dc therefore means a start was attempted, and the
  // flags tell whether it worked.
  m_dc = CDC::FromHandle(m_job.dc);
  QyApDocument* apDocument = document->QyApDoc();
  const CString fileName = apDocument != nullptr && apDocument->fileName() != nullptr
                               ? CString(apDocument->fileName())
                               : CString();
  CString name =
      fileName.IsEmpty() ? KvPrintPage::JobName(Kv::GetBulidName(), CString(), nullptr) : fileName;
  // The name given to Begin wins over the drawing's file name, which wins over the generated one.
  if (!m_jobName.IsEmpty()) name = m_jobName;
  DOCINFOW info{};
  info.cbSize = sizeof(DOCINFOW);
  info.lpszDocName = name.GetString();
  const int started = m_dc->StartDoc(&info);
  // A cancelled start is not reported as an error, so the error text is cleared, but the job still
  // counts as failed.
  if (started == SP_APPABORT || started == SP_USERABORT) {
    m_dc->AbortDoc();
    Kv::ErrObj().Clear();
    m_startFailed = 1;
    return false;
  }
  if (started < 0) {
    Kv::ErrObj().Set2(_T("启动打印机失败..."));
    m_startFailed = 1;
    return false;
  }
  // The owner is remembered only when it was disabled here; Finish enables it again, also after a
  // failed page start.
  if (m_disabledOwner == nullptr) {
    CWnd* owner = JobOwner();
    if (owner != nullptr && owner->GetSafeHwnd() != nullptr) {
      owner->EnableWindow(FALSE);
      m_disabledOwner = owner;
    }
  }
  if (m_status == nullptr) {
    m_status = std::make_unique<CKvPrintingDialog>(m_disabledOwner);
    std::wstring device, port;
    if (m_job.devNames != nullptr) UiReadDevNames(m_job.devNames, nullptr, &device, &port);
    CString portLine;
    portLine.Format(_T("on %s"), port.c_str());
    m_status->SetField(CKvPrintingDialog::kDocumentField, name);
    m_status->SetField(CKvPrintingDialog::kPrinterField, CString(device.c_str()));
    m_status->SetField(CKvPrintingDialog::kPortField, portLine);
    if (m_status->GetSafeHwnd() != nullptr) m_status->ShowWindow(SW_SHOW);
  }
  m_dc->SetAbortProc(PrintAbortProc);
  // The document is already open at this point, so a failure aborts it and sets m_aborted; Finish
  // then makes no further page or document calls.
  if (m_dc->StartPage() < 0) {
    m_dc->AbortDoc();
    Kv::ErrObj().Clear();
    m_aborted = 1;
    return false;
  }
  m_status->SetField(CKvPrintingDialog::kPageField, CString(_T("Page 1")));
  return true;
}

int CKvNestedPrint::PrintWindow(const KvNestedWindow& window) {
  if (m_startFailed != 0 || m_aborted != 0) return 0;
  // Held to the end of the function, so it spans the lookup, the document start and the drawing.
  CTempDisableQyDbAbstractViewTableRecordCloseEvent noViewClose;
  const QyGePoint2d far = KvPrintPage::FarCorner(m_job);
  const QyArray<QyDbObjectId> ids = CollectAllIds(window.document, m_job.origin, far);
  // Later windows find m_dc set and draw onto the page that is already open.
  if (m_dc == nullptr && !StartDocument(window.document)) return 0;
  // For example 4800 pixels over 200 mm give 24 pixels a millimetre; at scale 2 that is 12 pixels
  // a drawing unit, and the line scale is 24 * 0.2 = 4.8.
  const double pixelsPerMm =
      static_cast<double>(m_dc->GetDeviceCaps(HORZRES)) / m_dc->GetDeviceCaps(HORZSIZE);
  // Built from the job as Print has just filled it, so the clip follows this window's margins and
  // not an earlier one's.
  const RECT clipRect = KvPrintPage::ClipRect(m_job, pixelsPerMm);
  CRgn clip;
  clip.CreateRectRgn(clipRect.left, clipRect.top, clipRect.right, clipRect.bottom);
  KvPrintPageDraw::DrawPrintPage(
      m_job.origin, far, m_job.angle, ids, m_dc, pixelsPerMm * kLineScalePerPixel,
      KvPrintPage::DrawingToPaper(m_job, pixelsPerMm), pixelsPerMm / m_job.scale, pixelsPerMm,
      window.document, 1, nullptr, &clip, m_job.imageBackground);
  return 1;
}

int CKvNestedPrint::Finish() {
  if (m_finished) return m_result;
  // Set before the work, so the destructor's call after an explicit Finish only returns the stored
  // result.
  m_finished = true;
  m_status.reset();
  if (m_dc != nullptr) {
    // With m_dc set and both flags zero, StartDoc and StartPage have succeeded and the page is
    // still open.
    if (m_startFailed == 0 && m_aborted == 0) {
      if (m_dc->EndPage() < 0) {
        Kv::ErrObj().Clear();
        m_aborted = 1;
        m_dc->AbortDoc();
      } else if (!PrintAbortProc(m_job.dc, 0)) {
        // The abort procedure is asked once more after the page has ended, so a cancel is still
        // honoured before EndDoc hands the document over.
        Kv::ErrObj().Clear();
        m_aborted = 1;
        m_dc->AbortDoc();
      } else if (m_dc->EndDoc() < 0) {
        // A printer that refuses the document at its end has not printed it.
        const std::wstring why = UiLastPrintError();
        Kv::ErrObj().Set2(why.empty() ? _T("打印作业失败") : why.c_str());
        m_aborted = 1;
      }
    }
    // Only the pointer is dropped; the device context itself stays in the job until the destructor
    // deletes it.
    m_dc = nullptr;
  }
  if (m_disabledOwner != nullptr) {
    // The owner's window may have been destroyed while the job ran.
    if (m_disabledOwner->GetSafeHwnd() != nullptr) m_disabledOwner->EnableWindow(TRUE);
    m_disabledOwner = nullptr;
  }
  m_printObject.reset();
  // A job in which no window started the document has both flags zero and so answers 1.
  m_result = m_startFailed != 0 || m_aborted != 0 ? 0 : 1;
  return m_result;
}
