/*
 * Runs the print settings page: printer and paper details, the region to print, the scale and the
 * print options, with a live preview. OnInitDialog collects the candidate regions, orients the
 * paper, attaches the preview and then registers the dialog as a reactor on the active view
 * record. Buttons change the view through m_preview; when the record closes after a write,
 * objectClose turns the new view width back into the scale fields. m_react is switched off around
 * writes that must not come back that way, and m_writingTexts does the same for the edit fields.
 * DestroyWindow removes the reactor and returns the view window.
 */
#include "drawcore/output/CKvPrintSetDlg.h"

#include <cmath>
#include <cwchar>

#include "base/core/KvError.h"
#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "drawcore/output/CKvPrintData.h"
#include "drawcore/output/KvPrintJob.h"
#include "drawcore/output/KvPrintManage.h"
#include "drawcore/output/KvPrintWindow.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "kernel/desktop/KvLanguage.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/WinSpool.h"
#include "platform/win/Profile.h"

namespace {

constexpr wchar_t kSection[] = L"CKvPrintSetDlg";
constexpr wchar_t kRangeSection[] = L"KvPrintSetDlgData";
constexpr wchar_t kNotANumber[] = L"打印比例参数必须输入一个数值!";
constexpr wchar_t kOutOfRange[] = L"打印比例参数超出范围!";
// The limits apply to drawing units per paper millimetre, and both ends are allowed.
constexpr double kLeastRatio = 1e-5;
constexpr double kGreatestRatio = 100000;
constexpr double kZoomStep = 0.01;
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

// A whole text that reads as a number.
bool Number(const CString& text, double& value) {
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed.IsEmpty()) return false;
  wchar_t* end = nullptr;
  value = std::wcstod(trimmed.GetString(), &end);
  // The parser must have reached the end of the text, so "12abc" fails while "1e3" reads as 1000;
  // infinities and NaN are refused as well. A blank text fails earlier and leaves value untouched,
  // but a failure here may have changed it.
  return end != nullptr && *end == L'\0' && std::isfinite(value);
}

// Zero, negative, infinite and NaN ratios all fail, which also catches a division by 0 millimetres
// in the callers.
bool RatioInRange(double ratio) { return ratio >= kLeastRatio && ratio <= kGreatestRatio; }

CString Format(const wchar_t* format, double value) {
  CString text;
  text.Format(format, value);
  return text;
}

struct TextKey {
  UINT id;
  const char* key;
};
// Pairs control ids with language keys for TranslateTexts, which passes over an id that has no
// control in the dialog.
const TextKey kTexts[] = {
    {4081, "IDC_PSDEV_STATIC"},
    {1004, "IDC_GRAPH_REGEN_RADIO"},
    {1005, "IDC_DISPLAY_REGEN_RADIO"},
    {4082, "IDC_PSREGON_STATIC"},
    {4085, "IDC_PS_SB_STATIC"},
    {1000, "IDC_PRINTDEV_NAME"},
    {4086, "IDC_PSSIZE_STATIC"},
    {4087, "IDC_PS_PRINTREGON_STATIC"},
    {1003, "IDC_SEL_PRINT_BUTTON"},
    {4084, "IDC_PSPRINTVIEW_STATIC"},
    {4083, "IDC_PSPARAM_STATIC"},
    {4088, "IDC_PSNUM_STATIC"},
    {4089, "IDC_PSSCALE_STATIC"},
    {4090, "IDC_PSMM_STATIC"},
    {4091, "IDC_PSUNIT_STATIC"},
    {4044, "IDC_STATIC_TIP"},
    {4092, "IDC_PSTIP1_STATIC"},
    {4093, "IDC_PSTIP2_STATIC"},
    {4094, "IDC_PSTIP3_STATIC"},
    {4002, "IDC_PRINTSET_APPSCALE_BUTTON"},
    {1012, "IDC_SELECTREGON_BUTTON"},
    {4030, "IDC_FIXSEL_BUTTON"},
    {4032, "IDC_PRVREGION_BUTTON"},
    {4041, "IDC_SEL_PRINTPAGE_BUTTON"},
    {4045, "IDC_BLACKWHITE_CHECK"},
    {4046, "IDC_BOLD_CHECK"},
    {4047, "IDC_ADD_BUTTON"},
    {4048, "IDC_SUB_BUTTON"},
    {4096, "IDC_AUTO_PAPER_DIRECTION_CHECK"},
    {4097, "IDC_BOLDXS_STATIC"},
};

}  // namespace

CKvPrintSetDlg::CKvPrintSetDlg(CKvPrintData* printData, const KvPrintSetTarget& target,
                               CWnd* parent)
    : CDialog(kTemplateId, parent),
      m_printData(printData),
      m_target(target),
      m_parentDialog(parent),
      m_preview(std::make_unique<CKvPrintPreviewControl>(target.document, target.controlWindow)) {}

CKvPrintSetDlg::~CKvPrintSetDlg() {
  // Goes through this class's own DestroyWindow, so the reactor and the view window are dealt with
  // while m_preview still exists.
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

void CKvPrintSetDlg::RegisterTemplate() {
  HINSTANCE own = CKvDrawLocalResource::ControlResources();
  // Makes repeated calls harmless: the template is built and registered once for the resource
  // instance.
  if (UiFindDialogTemplate(own, kTemplateId) != nullptr) return;
  // Items given 0 instead of one of these styles stay hidden. The preview frame is one of them: it
  // only marks out the rectangle that OnInitDialog hands to the preview.
  constexpr DWORD kShown = WS_VISIBLE;
  constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
  UiDialogTemplate t;
  t.id = kTemplateId;
  t.style = WS_CHILD;
  t.cx = 464;
  t.cy = 347;
  // The two region choices use BS_CHECKBOX, which doesn't change its own mark, so OnRegionRadio
  // sets both. The option boxes use BS_AUTOCHECKBOX and have already toggled when their click
  // arrives.
  t.items = {
      {_T("BUTTON"), 4081, _T("图纸尺寸和绘图设备"), kShown | BS_GROUPBOX, 5, 5, 454, 62},
      {_T("STATIC"), 4000, _T(""), 0, 12, 18, 16, 16},
      {_T("STATIC"), 4085, _T("打印设备:"), kShown, 32, 18, 50, 10},
      {_T("STATIC"), kPrinterName, _T("打印机的名称"), kShown, 85, 18, 240, 10},
      {_T("BUTTON"), kSelectPrinter, _T("选择打印机 (&D)"), kField, 340, 15, 110, 14},
      {_T("STATIC"), 4001, _T(""), 0, 12, 38, 16, 16},
      {_T("STATIC"), 4086, _T("图纸尺寸:"), kShown, 32, 34, 50, 10},
      {_T("STATIC"), kPaperName, _T(""), kShown, 85, 34, 240, 10},
      {_T("STATIC"), 4087, _T("可打印的区域:"), kShown, 32, 48, 50, 10},
      {_T("STATIC"), kPrintableArea, _T(""), kShown, 85, 48, 240, 10},
      {_T("BUTTON"), kPageSetup, _T("选择页面尺寸(&Q)"), kField, 340, 40, 110, 14},
      {_T("BUTTON"), 4084, _T("打印预览"), kShown | BS_GROUPBOX, 5, 72, 300, 270},
      {_T("STATIC"), kPreviewFrame, _T(""), 0, 10, 84, 290, 200},
      {_T("STATIC"), kTip, _T("提示："), kShown, 10, 290, 50, 10},
      {_T("STATIC"), 4092, _T("在打印预览区域，滚动鼠标中键可"), kShown, 10, 302, 290, 10},
      {_T("STATIC"), 4093, _T("以缩小放大打印区域，鼠标中键按下移动"), kShown, 10, 314, 290, 10},
      {_T("STATIC"), 4094, _T("鼠标可以移动打印区域。"), kShown, 10, 326, 290, 10},
      {_T("BUTTON"), 4082, _T("打印区域"), kShown | BS_GROUPBOX, 310, 72, 149, 100},
      {_T("BUTTON"), kExtentsRadio, _T("图形界限 (&M)"), kField | BS_CHECKBOX, 316, 84, 130, 12},
      {_T("BUTTON"), kDisplayRadio, _T("显示区域 (&D)"), kField | BS_CHECKBOX, 316, 98, 130, 12},
      {_T("BUTTON"), kFreeSelect, _T("自由选择(&R)"), kField, 316, 114, 130, 14},
      {_T("BUTTON"), kFixedRatioSelect, _T("固定比例选择(A)"), kField, 316, 132, 130, 14},
      {_T("BUTTON"), kLastRange, _T("上次范围(W)"), kField, 316, 150, 130, 14},
      {_T("BUTTON"), 4083, _T("打印参数"), kShown | BS_GROUPBOX, 310, 176, 149, 166},
      {_T("STATIC"), 4088, _T("打印份数:"), kShown, 316, 190, 50, 10},
      {_T("EDIT"), kCopies, _T("1"), kField, 370, 188, 60, 12},
      {_T("STATIC"), 4089, _T("缩放比例:"), kShown, 316, 206, 50, 10},
      {_T("EDIT"), kMillimetres, _T("1"), kField, 316, 220, 40, 12},
      {_T("STATIC"), 4090, _T("毫米  ="), kShown, 360, 222, 30, 10},
      {_T("EDIT"), kUnits, _T("1"), kField, 392, 220, 40, 12},
      {_T("STATIC"), 4091, _T("单位"), kShown, 436, 222, 20, 10},
      {_T("BUTTON"), kApplyScale, _T("应用缩放比例(&S)"), kField, 316, 238, 90, 14},
      {_T("BUTTON"), kZoomIn, _T("放大"), kField, 316, 256, 40, 14},
      {_T("BUTTON"), kZoomOut, _T("缩小"), kField, 360, 256, 40, 14},
      {_T("BUTTON"), kBlackWhite, _T("黑白打印"), kField | BS_AUTOCHECKBOX, 316, 276, 80, 12},
      {_T("BUTTON"), kBold, _T("加粗打印"), kField | BS_AUTOCHECKBOX, 316, 292, 80, 12},
      {_T("STATIC"), kBoldFactorLabel, _T("加粗系数:"), kShown, 316, 308, 50, 10},
      {_T("EDIT"), kBoldFactor, _T("2.5"), kField, 370, 306, 40, 12},
      {_T("BUTTON"), kAutoPaperDirection, _T("自动确定图纸方向"), kField | BS_AUTOCHECKBOX, 316,
       324, 120, 12},
  };
  UiRegisterDialogTemplate(own, t);
}

bool CKvPrintSetDlg::IsChecked(UINT id) const {
  // A missing control, or one that isn't a button, reads as not checked.
  const auto* button = dynamic_cast<const CButton*>(GetDlgItem(static_cast<int>(id)));
  return button != nullptr && button->GetCheck() == BST_CHECKED;
}

void CKvPrintSetDlg::SetChecked(UINT id, bool on) {
  if (auto* button = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(id))))
    button->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

CString CKvPrintSetDlg::Text(UINT id) const {
  const CWnd* item = GetDlgItem(static_cast<int>(id));
  return item != nullptr ? item->GetWindowText() : CString();
}

void CKvPrintSetDlg::Enable(UINT id, bool on) {
  if (CWnd* item = GetDlgItem(static_cast<int>(id))) item->EnableWindow(on ? TRUE : FALSE);
}

void CKvPrintSetDlg::SetScaleTexts(const CString& millimetres, const CString& units) {
  // Setting an edit's text sends EN_CHANGE at once. The flag lets OnCommand tell these writes from
  // typing, which would enable the apply button.
  m_writingTexts = true;
  // An empty millimetre text means "leave that field alone", as OnZoom needs; the units field is
  // written in every case.
  if (!millimetres.IsEmpty())
    if (CWnd* item = GetDlgItem(kMillimetres)) item->SetWindowText(millimetres);
  if (CWnd* item = GetDlgItem(kUnits)) item->SetWindowText(units);
  m_writingTexts = false;
}

void CKvPrintSetDlg::TranslateTexts() {
  KvDrawLanguage* language = KvDrawLanguage::Instance();
  if (language == nullptr) return;
  for (const TextKey& entry : kTexts) {
    CWnd* item = GetDlgItem(static_cast<int>(entry.id));
    if (item == nullptr) continue;
    const CStringW& text = language->GetString(entry.key, L"", nullptr);
    // Without a translation the control keeps the text from the template.
    if (!text.IsEmpty()) item->SetWindowText(text);
  }
}

void CKvPrintSetDlg::ReadProfile() {
  // The program's current setting serves as the default when the profile has no entry.
  const bool blackWhite =
      WinGetProfileInt(kSection, L"BlackWhitePrint", Kv::IsUseBlackAndWhitePrint() ? 1 : 0) != 0;
  // With no stored entry, a line width scale above 1.2 counts as bold: 1.25 checks the box, 1.2
  // doesn't.
  const bool bold =
      WinGetProfileInt(kSection, L"IsBold", Kv::GetPrintLineWidthScale() > 1.2 ? 1 : 0) != 0;
  SetChecked(kBlackWhite, blackWhite);
  SetChecked(kBold, bold);
  // The key names must stay spelled exactly as they are in StoreSettings and OnAutoPaperDirection,
  // or saved values would no longer be found.
  if (CWnd* item = GetDlgItem(kBoldFactor))
    item->SetWindowText(CString(WinGetProfileString(kSection, L"BlodXs", L"2.5").c_str()));
  if (m_target.autoPaperDirectionEnabled)
    SetChecked(kAutoPaperDirection, WinGetProfileInt(kSection, L"IsAutoPapaerDir", 0) != 0);
  else if (CWnd* item = GetDlgItem(kAutoPaperDirection))
    item->ShowWindow(SW_HIDE);
}

BOOL CKvPrintSetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  TranslateTexts();
  ReadProfile();
  KvDocArx* document = m_target.document;
  // Taken before the preview is attached, because attaching resizes the view window and the size
  // shown in the control would be lost. The pixel extents are converted to drawing units here.
  if (const KvViewData* view = document != nullptr ? document->ViewData() : nullptr) {
    m_displayWidth = view->VlongToDlong(view->GetVxlong());
    m_displayHeight = view->VlongToDlong(view->GetVylong());
    m_displayCentre = view->VToD(QyGePoint2d(view->GetVxlong() / 2, view->GetVylong() / 2));
  }
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  QyDbDatabase* database = document != nullptr ? document->DataBase() : nullptr;
  // Uses the bounds of the current space; without a database or usable bounds the displayed region
  // stands in for them.
  if (database != nullptr &&
      Kv::GetQyDbDatabaseBound(database, minX, minY, maxX, maxY, Kv::CurrentSpaceId(database))) {
    m_extentsCentre = QyGePoint2d((minX + maxX) / 2, (minY + maxY) / 2);
    m_extentsWidth = maxX - minX;
    m_extentsHeight = maxY - minY;
  } else {
    m_extentsCentre = m_displayCentre;
    m_extentsWidth = m_displayWidth;
    m_extentsHeight = m_displayHeight;
  }
  m_lastCentre = m_displayCentre;
  m_lastWidth = m_displayWidth;
  m_lastHeight = m_displayHeight;
  // The displayed region set above remains the last range unless all four stored values read as
  // numbers and both sides are at least 1. A stored width of 0.5, for example, discards the whole
  // stored range.
  if (!WinGetProfileString(kRangeSection, L"PrintCenX", L"").empty()) {
    double x = 0, y = 0, w = 0, h = 0;
    const bool read = Number(WinGetProfileString(kRangeSection, L"PrintCenX", L"").c_str(), x) &&
                      Number(WinGetProfileString(kRangeSection, L"PrintCenY", L"").c_str(), y) &&
                      Number(WinGetProfileString(kRangeSection, L"PrintWidth", L"").c_str(), w) &&
                      Number(WinGetProfileString(kRangeSection, L"PrintHeight", L"").c_str(), h);
    if (read && w >= 1 && h >= 1) {
      m_lastCentre = QyGePoint2d(x, y);
      m_lastWidth = w;
      m_lastHeight = h;
    }
  }
  SetChecked(kExtentsRadio, m_region == 0);
  SetChecked(kDisplayRadio, m_region == 1);
  // The paper is turned before RefreshPaperInfo so that the size read there is already the turned
  // one. A given area decides first, then the displayed region if selected, then the extents.
  if (m_target.autoPaperDirectionEnabled && IsChecked(kAutoPaperDirection)) {
    if (m_target.hasArea)
      OrientByShape(m_target.areaWidth, m_target.areaHeight);
    else if (m_region == 1)
      OrientByShape(m_displayWidth, m_displayHeight);
    else
      OrientByShape(m_extentsWidth, m_extentsHeight);
  }
  // Has to come before Attach, which places the view window by the paper size and margins passed
  // on here.
  RefreshPaperInfo();
  if (CWnd* frame = GetDlgItem(kPreviewFrame)) {
    CRect place;
    frame->GetWindowRect(&place);
    m_preview->Attach(this, place);
  }
  // Passing true lets an area supplied by the caller take precedence over the selected region.
  ShowRegion(true);
  if (document != nullptr) {
    // Opened for write to take the reactor; that close is no change of the view.
    m_react = false;
    {
      QyDbObjectPointer<QyDbAbstractViewTableRecord> record(document->GetAcitveViewportId(),
                                                            QyDb::kForWrite);
      if (record.openStatus() == Qycore::eOk) {
        record->addReactor(this);
        m_watching = true;
      }
    }
    m_react = true;
  }
  // Stays disabled until the user edits one of the two scale fields.
  Enable(kApplyScale, false);
  if (!m_target.allowRegionSelection) {
    Enable(kFreeSelect, false);
    Enable(kFixedRatioSelect, false);
  }
  CString tip;
  // For the "en" language the tip remains empty and the label is cleared.
  if (Kv::GetLanguageKey() != L"en") tip.Format(_T("%s:"), Kv::GetBulidName().GetString());
  if (CWnd* item = GetDlgItem(kTip)) item->SetWindowText(tip);
  EnableBoldFactor();
  return TRUE;
}

void CKvPrintSetDlg::EnableBoldFactor() {
  const bool bold = IsChecked(kBold);
  Enable(kBoldFactorLabel, bold);
  Enable(kBoldFactor, bold);
}

bool CKvPrintSetDlg::OrientByShape(double width, double height) {
  // Equal sides give landscape. Callers refresh the paper details only when this returns true.
  return m_printData->SetOrientation(height > width ? kPortrait : kLandscape);
}

void CKvPrintSetDlg::RefreshPaperInfo() {
  if (m_printData->m_hDevMode == nullptr) m_printData->LoadDefaultPrinter();
  // These sizes in millimetres stand when no printer device context can be made, so the preview
  // still has a sheet to lay out.
  double paperWidth = 40, paperHeight = 30;
  CString printer, paper;
  if (m_printData->m_hDevNames != nullptr) {
    if (HDC dc = CreatePrinterDC(m_printData->m_hDevNames, m_printData->m_hDevMode)) {
      paperWidth = GetDeviceCaps(dc, HORZSIZE);
      paperHeight = GetDeviceCaps(dc, VERTSIZE);
      DeleteDC(dc);
    }
    std::wstring device;
    if (UiReadDevNames(m_printData->m_hDevNames, nullptr, &device, nullptr))
      printer = device.c_str();
  }
  if (m_printData->m_hDevMode != nullptr) {
    // The form name is copied into paper before the block is unlocked, since mode must not be used
    // afterwards.
    if (const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(m_printData->m_hDevMode))) {
      paper = UiDevModeFormName(*mode).c_str();
      GlobalUnlock(m_printData->m_hDevMode);
    }
  }
  stuPrintMargins margins{static_cast<double>(m_printData->m_marginLeft),
                          static_cast<double>(m_printData->m_marginTop),
                          static_cast<double>(m_printData->m_marginRight),
                          static_cast<double>(m_printData->m_marginBottom)};
  // FitAreaToPaper expects two corners, so they are worked out from centre and size: an area of
  // 100 by 60 centred on (50, 30) gives (0, 0) and (100, 60).
  if (m_printData->m_fitArea && m_target.hasArea) {
    const QyGePoint2d half(m_target.areaWidth / 2, m_target.areaHeight / 2);
    KvPrintWindow::FitAreaToPaper(
        QyGePoint2d(m_target.areaCentre.x - half.x, m_target.areaCentre.y - half.y),
        QyGePoint2d(m_target.areaCentre.x + half.x, m_target.areaCentre.y + half.y), margins,
        paperWidth, paperHeight);
  }
  KvDrawLanguage* language = KvDrawLanguage::Instance();
  const CStringW unit =
      language != nullptr ? language->GetString("ID_MM", L"毫米", nullptr) : CStringW(L"毫米");
  CString area;
  // Margins are divided by 100 to get millimetres: 210 wide with 500 on either side is shown as
  // 200.0.
  area.Format(_T("%.1lf x %.1lf %s"), paperWidth - margins.left / 100 - margins.right / 100,
              paperHeight - margins.top / 100 - margins.bottom / 100, unit.GetString());
  if (CWnd* item = GetDlgItem(kPrinterName)) item->SetWindowText(printer);
  if (CWnd* item = GetDlgItem(kPaperName)) item->SetWindowText(paper);
  if (CWnd* item = GetDlgItem(kPrintableArea)) item->SetWindowText(area);
  // Once the dialog is watching the view record, this call also leads to objectClose, which
  // recomputes the scale for the new paper.
  m_preview->SetPaper(paperWidth, paperHeight, margins);
}

void CKvPrintSetDlg::ShowRegion(bool useArea) {
  if (useArea && m_target.hasArea) {
    m_preview->ShowArea(m_target.areaCentre, m_target.areaWidth, m_target.areaHeight, true);
  } else if (m_region == 1) {
    // Paper first, view second: the write in ShowArea makes objectClose compute the scale, and
    // that must use the printable width of the turned paper.
    if (m_target.autoPaperDirectionEnabled && IsChecked(kAutoPaperDirection) &&
        OrientByShape(m_displayWidth, m_displayHeight))
      RefreshPaperInfo();
    m_preview->ShowArea(m_displayCentre, m_displayWidth, m_displayHeight, false);
  } else {
    if (m_target.autoPaperDirectionEnabled && IsChecked(kAutoPaperDirection) &&
        OrientByShape(m_extentsWidth, m_extentsHeight))
      RefreshPaperInfo();
    m_preview->ShowArea(m_extentsCentre, m_extentsWidth, m_extentsHeight, true);
  }
  if (m_target.document != nullptr) m_target.document->RedrawView();
}

void CKvPrintSetDlg::ShowArea(const QyGePoint2d& corner1, const QyGePoint2d& corner2) {
  // The corners may come in either order: (10, 40) and (30, 0) give the centre (20, 20), width 20
  // and height 40. The paper isn't turned here, but the preview keeps the shape as its orientation
  // hint.
  const QyGePoint2d centre((corner1.x + corner2.x) / 2, (corner1.y + corner2.y) / 2);
  m_preview->ShowArea(centre, std::fabs(corner1.x - corner2.x), std::fabs(corner1.y - corner2.y),
                      true);
  if (m_target.document != nullptr) m_target.document->RedrawView();
}

bool CKvPrintSetDlg::ReadScale(double& millimetres, double& units) {
  // The units field is read only if the millimetres field was a number, and one message covers
  // both.
  if (!Number(Text(kMillimetres), millimetres) || !Number(Text(kUnits), units)) {
    Kv::ErrObj().Out(kNotANumber);
    return false;
  }
  return true;
}

void CKvPrintSetDlg::OnApplyScale() {
  Enable(kApplyScale, false);
  double millimetres = 0, units = 0;
  if (!ReadScale(millimetres, units)) return;
  // The typed units become the base that OnZoom multiplies, so the zoom factor starts again at 1.
  m_baseScale = units;
  m_zoomFactor = 1.0;
  const double ratio = units / millimetres;
  if (!RatioInRange(ratio)) {
    Kv::ErrObj().Out(kOutOfRange);
    return;
  }
  // Without this the record's close would run objectClose and replace the fields just typed with a
  // text of "1.0" millimetres.
  m_react = false;
  m_preview->ApplyScale(ratio);
  m_react = true;
  if (m_target.document != nullptr) m_target.document->RedrawView();
}

void CKvPrintSetDlg::OnZoom(double step) {
  Enable(kApplyScale, false);
  double millimetres = 0, units = 0;
  if (!ReadScale(millimetres, units)) return;
  // Steps add up on the base instead of compounding: three steps of 0.01 from a base of 50 give
  // 1.03 times 50, which is 51.5.
  m_zoomFactor += step;
  const CString text = Format(L"%lf", m_zoomFactor * m_baseScale);
  double zoomed = 0;
  // Reading the formatted text back makes the preview use exactly the six decimals shown in the
  // field.
  Number(text, zoomed);
  if (!RatioInRange(zoomed / millimetres)) {
    Kv::ErrObj().Out(kOutOfRange);
    return;
  }
  SetScaleTexts(CString(), text);
  m_react = false;
  // The base is in units for the millimetres entered, so it is divided here: 50.5 units for 2 mm
  // give a scale of 25.25.
  m_preview->ApplyScale(zoomed / millimetres);
  m_react = true;
  if (m_target.document != nullptr) m_target.document->RedrawView();
}

void CKvPrintSetDlg::OnLastRange() {
  if (m_target.autoPaperDirectionEnabled && IsChecked(kAutoPaperDirection) &&
      OrientByShape(m_lastWidth, m_lastHeight))
    RefreshPaperInfo();
  // m_react stays on here, so objectClose brings the scale fields into line with the restored
  // range. The region choice and its marks don't change.
  m_preview->ShowArea(m_lastCentre, m_lastWidth, m_lastHeight, false);
  if (m_target.document != nullptr) m_target.document->RedrawView();
}

void CKvPrintSetDlg::OnRegionRadio(UINT id) {
  m_region = id == kDisplayRadio ? 1 : 0;
  SetChecked(kExtentsRadio, m_region == 0);
  SetChecked(kDisplayRadio, m_region == 1);
  // Passing false makes the chosen region replace an area supplied by the caller.
  ShowRegion(false);
}

void CKvPrintSetDlg::OnAutoPaperDirection() {
  if (!m_target.autoPaperDirectionEnabled) return;
  const bool on = IsChecked(kAutoPaperDirection);
  // Saved at once, without waiting for StoreSettings.
  WinWriteProfileInt(kSection, L"IsAutoPapaerDir", on ? 1 : 0);
  // Turns the paper to the shape of the area last shown. Switching the option off leaves the paper
  // as it is.
  if (on && m_printData->SetOrientation(m_preview->OrientationHint())) RefreshPaperInfo();
}

BOOL CKvPrintSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  if (code == EN_CHANGE) {
    // Every EN_CHANGE ends here, but only typing in the two scale fields enables the apply button.
    if ((id == kMillimetres || id == kUnits) && !m_writingTexts) Enable(kApplyScale, true);
    return TRUE;
  }
  if (code != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (id) {
    case kExtentsRadio:
    case kDisplayRadio:
      OnRegionRadio(id);
      return TRUE;
    case kApplyScale:
      OnApplyScale();
      return TRUE;
    case kZoomIn:
      // Fewer drawing units per millimetre show a smaller part of the drawing larger, so zooming
      // in is the negative step.
      OnZoom(-kZoomStep);
      return TRUE;
    case kZoomOut:
      OnZoom(kZoomStep);
      return TRUE;
    case kLastRange:
      OnLastRange();
      return TRUE;
    case kFreeSelect:
    case kFixedRatioSelect:
      // The frame dialog closes and lets its caller pick the window.
      if (m_parentDialog != nullptr)
        m_parentDialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                    reinterpret_cast<LPARAM>(GetSafeHwnd()));
      return TRUE;
    case kBold:
      EnableBoldFactor();
      return TRUE;
    case kAutoPaperDirection:
      OnAutoPaperDirection();
      return TRUE;
    // Nothing to do on the click; the mark is read in StoreSettings.
    case kBlackWhite:
      return TRUE;
    case kSelectPrinter:
      OnSelectPrinter();
      return TRUE;
    case kPageSetup:
      OnPageSetup();
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

void CKvPrintSetDlg::objectClose(const QyDbObject* object) {
  // Only closes after write access count, and none while the dialog has m_react off for its own
  // writes.
  if (!m_react || object == nullptr || !object->isWriteEnabled()) return;
  const auto* record = dynamic_cast<const QyDbAbstractViewTableRecord*>(object);
  const double printable = m_preview->PrintableWidth();
  // Without a positive printable width there is nothing to divide by, and the fields keep their
  // texts.
  if (record == nullptr || printable <= 0.0) return;
  // The scale is expressed per single millimetre: a view 400 units wide on 200 printable
  // millimetres is shown as 1.0 = 2.00000. The zoom starts afresh from that value.
  m_baseScale = record->width() / printable;
  m_zoomFactor = 1.0;
  SetScaleTexts(_T("1.0"), Format(L"%.5lf", m_baseScale));
}

void CKvPrintSetDlg::Paint() {
  // The paint device context also validates the window's update region; without it Windows would
  // keep sending WM_PAINT, as WindowProc doesn't pass the message on.
  CPaintDC dc(this);
  m_preview->PaintPaper(&dc);
}

LRESULT CKvPrintSetDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    Paint();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CKvPrintSetDlg::DestroyWindow() {
  if (m_watching && m_target.document != nullptr) {
    // Opening the record for write causes one more close, which must not reach the fields. The
    // flag stays off from here on.
    m_react = false;
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(m_target.document->GetAcitveViewportId(),
                                                          QyDb::kForWrite);
    // The reactor is removed before Detach writes the old view back, so the record no longer
    // refers to this dialog when that write closes.
    if (record.openStatus() == Qycore::eOk) record->removeReactor(this);
    m_watching = false;
  }
  // Must precede the base call: destroying a window destroys its children, and the view window
  // would go with the dialog.
  m_preview->Detach();
  return CDialog::DestroyWindow();
}

void CKvPrintSetDlg::StoreSettings() {
  const bool blackWhite = IsChecked(kBlackWhite);
  WinWriteProfileInt(kSection, L"BlackWhitePrint", blackWhite ? 1 : 0);
  WinWriteProfileInt(kSection, L"IsBold", IsChecked(kBold) ? 1 : 0);
  double factor = 0;
  // The number is only a check. The text is stored as typed, and an unreadable one leaves the
  // previous entry in the profile.
  if (Number(Text(kBoldFactor), factor))
    WinWriteProfileString(kSection, L"BlodXs", Text(kBoldFactor).GetString());
  if (m_target.autoPaperDirectionEnabled)
    WinWriteProfileInt(kSection, L"IsAutoPapaerDir", IsChecked(kAutoPaperDirection) ? 1 : 0);
  // Applies the choice to the running program as well as to the profile.
  Kv::SetIsUseBlackAndWhitePrint(blackWhite);
}
