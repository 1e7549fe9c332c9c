// The control window's print calls: a window of its drawing printed on a named printer or into
// a printer device context the caller made.
#include "base/core/KvError.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/output/CKvPrintObject.h"
#include "drawcore/output/KvPrintManage.h"
#include "drawcore/output/KvPrintWindow.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/AtlTypes.h"

namespace {

// The twist of the control's current view; 0 without one.
double ViewTwist(COcxDoc* document) {
  const KvViewData* view = document != nullptr ? document->ViewData() : nullptr;
  return view != nullptr ? view->GetViewAng() : 0.0;
}

// The printer's device context made for a call and deleted after it.
class CallPrinterDC {
 public:
  // The context takes the paper and orientation the printer holds at this moment, so SetPaper has
  // to run before this object is made.
  explicit CallPrinterDC(const CKvPrintObject& printer)
      : m_dc(CreatePrinterDC(printer.GetDevNames(), printer.GetDevMode())) {}
  // A context that could not be made is null and is not deleted.
  ~CallPrinterDC() {
    if (m_dc != nullptr) DeleteDC(m_dc);
  }
  // A copy would hold the same handle, and the second destructor would delete it again.
  CallPrinterDC(const CallPrinterDC&) = delete;
  CallPrinterDC& operator=(const CallPrinterDC&) = delete;
  HDC Handle() const { return m_dc; }

 private:
  HDC m_dc;
};

constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

}  // namespace

// Opens the printer, sets its paper, describes what to print in one structure and where in
// another, and gives both to RunWindowJob. With a centre, the two corners are not used and the
// scale counts; without one, the corners give the window. Returns 1 when the job succeeds and 0 on
// any failure.
int COcxDlg::PrintImp(COcxDlg* control, const QyGePoint3d& first, const QyGePoint3d& second,
                      const wchar_t* printerName, const wchar_t* paper, int orientation,
                      const CRect* margins, const wchar_t* jobName, int marginsAreArea,
                      int lineWidthFlag, const QyGePoint3d* centre, double scale,
                      CKvPrintPageHeader* header, bool fitToPaper) {
  // The IsEmpty tests below keep a more exact text set by a failing step, which works only if no
  // text of an earlier call is left.
  Kv::ErrObj().Clear();
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (document == nullptr) {
    Kv::ErrObj().Set2(_T("未知原因,初始化打印机失败..."));
    return 0;
  }
  CKvPrintObject printer;
  if (!printer.Open(printerName)) {
    if (Kv::ErrObj().Get().IsEmpty()) Kv::ErrObj().Set2(_T("未知原因,初始化打印机失败..."));
    return 0;
  }
  // Any orientation other than 1 prints as landscape, so 0 and 2 give the same page.
  printer.SetPaper(paper, orientation == kPortrait ? kPortrait : kLandscape, true);
  KvPrintWindow::KvWindowPrint print;
  print.angle = ViewTwist(document);
  // Declared outside the branch because print.centre keeps its address until RunWindowJob has
  // returned.
  const QyGePoint2d centrePoint =
      centre != nullptr ? QyGePoint2d(centre->x, centre->y) : QyGePoint2d();
  if (centre != nullptr) {
    print.centre = &centrePoint;
    print.scale = scale;
  } else if (!KvPrintWindow::UprightCorners(QyGePoint2d(first.x, first.y),
                                            QyGePoint2d(second.x, second.y), print.angle, print.low,
                                            print.high)) {
    return 0;
  }
  print.fit = fitToPaper;
  print.jobName = jobName;
  print.lineWidthFlag = lineWidthFlag;
  print.header = header;
  // The job only borrows this handle. The object lives to the end of the function, so the context
  // is still there while the job runs, and it goes before the printer object does.
  const CallPrinterDC dc(printer);
  CDC* device = CDC::FromHandle(dc.Handle());
  if (device == nullptr) {
    if (Kv::ErrObj().Get().IsEmpty()) Kv::ErrObj().Set2(_T("未知原因,初始化打印机失败..."));
    return 0;
  }
  stuPrintJob job;
  job.dc = dc.Handle();
  // HORZSIZE and VERTSIZE are whole millimetres, the unit of the margin calculation below, which
  // needs both sizes when the rectangle is an area.
  job.paperWidth = device->GetDeviceCaps(HORZSIZE);
  job.paperHeight = device->GetDeviceCaps(VERTSIZE);
  job.devMode = printer.GetDevMode();
  job.devNames = printer.GetDevNames();
  job.imageBackground = control->ImageBackground();
  // Only the value 1 makes the rectangle count as an area of the page. Without a rectangle the
  // margins come from the device itself.
  const stuPrintMargins mm = margins != nullptr
                                 ? KvPrintWindow::RectMarginsMm(*margins, marginsAreArea == 1,
                                                                job.paperWidth, job.paperHeight)
                                 : KvPrintWindow::DeviceMarginsMm(KvPrintWindow::CapsOf(device));
  // The job holds its margins in hundredths of a millimetre: 10 mm becomes 1000.
  job.margins.left = mm.left * 100;
  job.margins.top = mm.top * 100;
  job.margins.right = mm.right * 100;
  job.margins.bottom = mm.bottom * 100;
  return KvPrintWindow::RunWindowJob(document, job, print) ? 1 : 0;
}

// Prints the window between two corners into the caller's context, which stays the caller's and is
// not deleted here. There is no centre or scale on this path: the window is always fitted.
int COcxDlg::Print2Imp(COcxDlg* control, const QyGePoint3d& first, const QyGePoint3d& second,
                       const CRect& margins, HDC dc, void* devMode, void* devNames,
                       int lineWidthFlag, double rotationMode) {
  Kv::ErrObj().Clear();
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  CDC* printer = CDC::FromHandle(dc);
  // A document is found only through a control, so past this test the control is not null either.
  if (document == nullptr || printer == nullptr) {
    Kv::ErrObj().Set2(_T("启动打印机失败..."));
    return 0;
  }
  KvPrintWindow::KvWindowPrint print;
  // A negative mode turns the print with the view's twist; zero or more prints it unturned,
  // whatever the view shows.
  print.angle = rotationMode < 0 ? ViewTwist(document) : 0.0;
  if (!KvPrintWindow::UprightCorners(QyGePoint2d(first.x, first.y), QyGePoint2d(second.x, second.y),
                                     print.angle, print.low, print.high))
    return 0;
  print.fit = true;
  print.lineWidthFlag = lineWidthFlag;
  stuPrintJob job;
  job.dc = dc;
  job.paperWidth = printer->GetDeviceCaps(HORZSIZE);
  job.paperHeight = printer->GetDeviceCaps(VERTSIZE);
  job.devMode = devMode;
  job.devNames = devNames;
  job.imageBackground = control->ImageBackground();
  // Taken over without a factor, unlike in PrintImp, so the rectangle must already be in
  // hundredths of a millimetre: 1000 for 10 mm.
  job.margins.left = margins.left;
  job.margins.top = margins.top;
  job.margins.right = margins.right;
  job.margins.bottom = margins.bottom;
  return KvPrintWindow::RunWindowJob(document, job, print) ? 1 : 0;
}
