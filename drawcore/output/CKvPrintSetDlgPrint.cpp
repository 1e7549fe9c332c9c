// The settings dialog's print: the choices checked and kept, the view the preview shows turned
// into a job on the chosen printer, and the job's own result handed back.
#include <cmath>
#include <cwchar>

#include "base/core/KvError.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/output/CKvPrintData.h"
#include "drawcore/output/CKvPrintSetDlg.h"
#include "drawcore/output/KvPrintJob.h"
#include "drawcore/output/KvPrintManage.h"
#include "drawcore/output/KvPrintWindow.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/win/Profile.h"

namespace {

constexpr wchar_t kRangeSection[] = L"KvPrintSetDlgData";
constexpr wchar_t kNotANumber[] = L"打印比例参数必须输入一个数值!";
constexpr wchar_t kBoldNotANumber[] = L"打印加粗系数必须输入一个数值!";
constexpr wchar_t kOutOfRange[] = L"打印比例参数超出范围!";
// What a failed job without a reason of its own (a cancel) leaves in the error object.
constexpr wchar_t kCancelled[] = L"打印取消...";

// Blank text, trailing characters and non-finite results all fail: "12abc" stops at the a, and
// "1e400" overflows to infinity. Trimming comes first because the parse has to end on the
// terminator, which a trailing space would prevent. On failure the value may already be
// overwritten, as "abc" leaves 0 in it.
bool Number(const CString& text, double& value) {
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed.IsEmpty()) return false;
  wchar_t* end = nullptr;
  value = std::wcstod(trimmed.GetString(), &end);
  return end != nullptr && *end == L'\0' && std::isfinite(value);
}

// Six decimals are kept, so 12.5 is stored as 12.500000.
void WriteNumber(const wchar_t* key, double value) {
  CString text;
  text.Format(_T("%lf"), value);
  WinWriteProfileString(kRangeSection, key, text.GetString());
}

// The print line-width factor as it was before the job, restored after it.
class LineWidthScope {
 public:
  LineWidthScope() : m_saved(Kv::GetPrintLineWidthScale()) {}
  ~LineWidthScope() { Kv::SetPrintLineWidthScale(m_saved); }
  LineWidthScope(const LineWidthScope&) = delete;
  LineWidthScope& operator=(const LineWidthScope&) = delete;
  double Saved() const { return m_saved; }

 private:
  double m_saved;
};

// The frame dialog is disabled while the job runs.
class DisabledScope {
 public:
  explicit DisabledScope(CWnd* window) : m_window(window) {
    if (m_window != nullptr) m_window->EnableWindow(FALSE);
  }
  ~DisabledScope() {
    if (m_window != nullptr) m_window->EnableWindow(TRUE);
  }
  DisabledScope(const DisabledScope&) = delete;
  DisabledScope& operator=(const DisabledScope&) = delete;

 private:
  CWnd* m_window;
};

// Owns the device context until the end of the scope; copying is barred because two owners would
// delete the same handle. The handle stays null when there is no printer names block or creation
// fails, so it has to be tested before use.
class PrinterDC {
 public:
  explicit PrinterDC(CKvPrintData& data) {
    if (data.m_hDevMode == nullptr) data.LoadDefaultPrinter();
    if (data.m_hDevNames != nullptr) m_dc = CreatePrinterDC(data.m_hDevNames, data.m_hDevMode);
  }
  ~PrinterDC() {
    if (m_dc != nullptr) DeleteDC(m_dc);
  }
  PrinterDC(const PrinterDC&) = delete;
  PrinterDC& operator=(const PrinterDC&) = delete;
  HDC Handle() const { return m_dc; }

 private:
  HDC m_dc = nullptr;
};

}  // namespace

int CKvPrintSetDlg::DoPrint() {
  // This comes before the checks, so it also runs for input that is then rejected.
  StoreSettings();
  double copies = 1;
  // A bad copy count is no error, unlike a bad scale: blank, "abc" and 0 all become 1. The reset
  // is needed because a failed parse can leave 0 behind. Further down the count is capped and its
  // fraction cut, so 2.7 becomes 2 and 5000 becomes 1000.
  if (!Number(Text(kCopies), copies) || copies < 1) copies = 1;
  double millimetres = 0, units = 0, boldFactor = 1;
  const bool bold = IsChecked(kBold);
  if (!Number(Text(kMillimetres), millimetres) || !Number(Text(kUnits), units)) {
    Kv::ErrObj().Out(kNotANumber);
    return 0;
  }
  if (bold && !Number(Text(kBoldFactor), boldFactor)) {
    Kv::ErrObj().Out(kBoldNotANumber);
    return 0;
  }
  // Drawing units per millimetre: 1 mm to 100 units gives 100.
  const double ratio = units / millimetres;
  // The negated test also catches NaN: 0 over 0 gives NaN, 5 over 0 gives infinity, and both are
  // refused here, so zero millimetres needs no check of its own.
  if (!(ratio >= 1e-5 && ratio <= 100000)) {
    Kv::ErrObj().Out(kOutOfRange);
    return 0;
  }
  KvDocArx* document = m_target.document;
  const KvViewData* view = document != nullptr ? document->ViewData() : nullptr;
  if (view == nullptr) {
    Kv::ErrObj().Set2(_T("未知原因,初始化打印机失败..."));
    return 0;
  }
  // The range goes to the profile before a pending scale is applied below, so it is the window as
  // the preview had it on entry.
  const QyGePoint2d centre = view->VToD(QyGePoint2d(view->GetVxlong() / 2, view->GetVylong() / 2));
  WriteNumber(L"PrintCenX", centre.x);
  WriteNumber(L"PrintCenY", centre.y);
  WriteNumber(L"PrintWidth", view->VlongToDlong(view->GetVxlong()));
  WriteNumber(L"PrintHeight", view->VlongToDlong(view->GetVylong()));
  // An enabled apply button is taken as a scale not yet applied to the preview. It has to be
  // applied before the origin is read, or the page would start at the old window's corner.
  if (CWnd* apply = GetDlgItem(kApplyScale); apply != nullptr && apply->IsWindowEnabled()) {
    m_react = false;
    m_preview->ApplyScale(ratio);
    m_react = true;
    apply->EnableWindow(FALSE);
  }
  // Declared ahead of the other two scopes, so it ends last: at return the device context is
  // deleted, then the parent dialog is enabled, then the line width is restored.
  LineWidthScope lineWidth;
  if (bold) {
    // The sign is dropped and a size below 0.01 counts as 1, so -2 acts as 2 and 0.005 changes
    // nothing. The result multiplies the saved factor: 1.5 with 2 gives 3.
    const double factor = std::fabs(boldFactor) < 0.01 ? 1.0 : std::fabs(boldFactor);
    Kv::SetPrintLineWidthScale(lineWidth.Saved() * factor);
  }
  // The view after the scale: its lower-left corner is where the page starts.
  m_printData->m_origin = view->VToD(QyGePoint2d(0, view->GetVylong()));
  m_printData->m_angle = view->GetViewAng();
  m_printData->m_scale = ratio;
  m_printData->m_copies = static_cast<int32_t>(std::fmin(copies, 1000));
  DisabledScope disabled(m_parentDialog);
  PrinterDC printer(*m_printData);
  stuPrintJob job;
  job.dc = printer.Handle();
  // These sizes stand only without a device context; otherwise the device's own whole millimetres
  // replace them.
  job.paperWidth = 20;
  job.paperHeight = 30;
  if (job.dc != nullptr) {
    job.paperWidth = GetDeviceCaps(job.dc, HORZSIZE);
    job.paperHeight = GetDeviceCaps(job.dc, VERTSIZE);
  }
  job.margins = {static_cast<double>(m_printData->m_marginLeft),
                 static_cast<double>(m_printData->m_marginTop),
                 static_cast<double>(m_printData->m_marginRight),
                 static_cast<double>(m_printData->m_marginBottom)};
  // Accepting the page set-up dialog clears m_fitArea, so margins chosen there skip this step.
  if (m_printData->m_fitArea && m_target.hasArea) {
    const QyGePoint2d half(m_target.areaWidth / 2, m_target.areaHeight / 2);
    KvPrintWindow::FitAreaToPaper(
        QyGePoint2d(m_target.areaCentre.x - half.x, m_target.areaCentre.y - half.y),
        QyGePoint2d(m_target.areaCentre.x + half.x, m_target.areaCentre.y + half.y), job.margins,
        job.paperWidth, job.paperHeight);
  }
  job.origin = m_printData->m_origin;
  job.angle = m_printData->m_angle;
  job.scale = m_printData->m_scale;
  job.copies = m_printData->m_copies;
  job.devMode = m_printData->m_hDevMode;
  job.devNames = m_printData->m_hDevNames;
  const int lineWidthFlag = KvDisplay::IsShowWidth(document->DisplayHandle()) ? 1 : 0;
  const bool printed = PrintDrawingJob(document, job, true, nullptr, lineWidthFlag, nullptr);
  if (!printed && Kv::ErrObj().Get().IsEmpty()) Kv::ErrObj().Set2(kCancelled);
  return printed ? 1 : -1;
}

CKvPrintPreView::~CKvPrintPreView() = default;

bool CreatePrintSetDlg(CKvPrintPreView& holder, POINT topLeft, CWnd* parent,
                       CKvPrintData* printData, const KvPrintSetTarget& target, CRect& placed) {
  CKvPrintSetDlg::RegisterTemplate();
  // The template is the control library's own, whoever makes the dialog.
  const CKvDrawLocalResource resources;
  // The holder receives the dialog only after it has been created, so a failure leaves whatever
  // the holder had untouched and frees the new object here.
  auto dialog = std::make_unique<CKvPrintSetDlg>(printData, target, parent);
  if (!dialog->Create(CKvPrintSetDlg::kTemplateId, parent)) return false;
  CRect own;
  dialog->GetWindowRect(&own);
  dialog->MoveWindow(topLeft.x, topLeft.y, own.Width(), own.Height());
  dialog->ShowWindow(SW_SHOW);
  dialog->GetWindowRect(&placed);
  holder.m_setDialog = std::move(dialog);
  return true;
}
