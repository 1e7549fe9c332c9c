#include "cadshell/batch/CNewBatchPrintDialog.h"

#include <cwchar>

#include "cadshell/batch/CKvPrintData.h"
#include "cadshell/batch/CNewBatchPrintFrameSearch.h"
#include "cadshell/batch/CNewBatchPrintOutput.h"
#include "cadshell/batch/KvBatchPrintCommand.h"
#include "cadshell/batch/KvBatchPrintIcon.h"
#include "cadshell/batch/KvBatchPrintMarks.h"
#include "cadshell/batch/NewBatchPrintDataContainer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/grid/CMyListCtrl.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CPageSetupDialog.h"
#include "platform/ui/CPrintDialog.h"

namespace {
constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kCheck = kField | BS_AUTOCHECKBOX;

void RunDialog(CWnd* owner) {
  CNewBatchPrintDialog dialog(owner);
  dialog.DoModal();
}

}  // namespace

NewBatchPrintData* CNewBatchPrintDialog::CurrentBatchData() {
  // The program keeps the container among its static objects; without it nothing is handed over.
  NewBatchPrintDataContainer* container = NewBatchPrintDataContainer::Instance();
  return container != nullptr ? container->DataForCurrentDocument() : nullptr;
}

CNewBatchPrintDialog::CNewBatchPrintDialog(CWnd* parent) : CMdUiDialog(IDD, parent) {}

CNewBatchPrintDialog::~CNewBatchPrintDialog() = default;

void CNewBatchPrintDialog::Install() {
  RegisterTemplate();
  KvBatchPrintIcon::AddResource();
  KvBatchPrintCommand::SetDialogRunner(&RunDialog);
}

void CNewBatchPrintDialog::RegisterTemplate() {
  UiDialogTemplate t;
  t.id = IDD;
  t.caption = L"批量打印";
  t.style = DS_SETFONT;
  t.cx = 420;
  t.cy = 300;
  t.pointSize = 9;
  t.face = L"宋体";
  t.items = {
      {L"BUTTON", kPolylineStyle, L"图层：指定图层封闭矩形", kCheck, 10, 6, 250, 12},
      {L"BUTTON", kBlockStyle, L"图块：图框为特定图块", kCheck, 10, 18, 250, 12},
      {L"BUTTON", kLineStyle, L"散线：图框为线包围的矩形框", kCheck, 10, 30, 250, 12},
      {L"STATIC", kLayerLabel, L"图层:", kShown, 10, 46, 30, 10},
      {L"EDIT", kLayerName, L"", kField, 42, 44, 90, 12},
      {L"STATIC", kBlockLabel, L"图块:", kShown, 140, 46, 30, 10},
      {L"EDIT", kBlockName, L"", kField, 172, 44, 88, 12},
      {L"BUTTON", kSearch, L"从图中选择图块或图层，搜索图框 (&S)", kField, 10, 60, 250, 14},
      {L"BUTTON", kListPlace, L"", BS_GROUPBOX, 10, 78, 250, 134},
      {L"BUTTON", kViewFrames, L"查看图框(&V)", kField, 10, 216, 70, 14},
      {L"BUTTON", kDeleteFrame, L"删除(&E)", kField, 90, 216, 70, 14},
      {L"BUTTON", kDeleteAll, L"删除所有(&D)", kField, 170, 216, 70, 14},
      {L"BUTTON", kPrintOutput, L"直接打印", kCheck, 270, 10, 140, 12},
      {L"BUTTON", kPdfOutput, L"导出pdf", kCheck, 270, 24, 140, 12},
      {L"BUTTON", kDwgOutput, L"导出单独的DWG", kCheck, 270, 38, 140, 12},
      {L"BUTTON", kBoldPrint, L"加粗打印", kCheck, 270, 56, 140, 12},
      {L"BUTTON", kBlackWhite, L"黑白打印", kCheck, 270, 70, 140, 12},
      {L"STATIC", kIconPlace, L"", kShown, 270, 88, 16, 16},
      {L"STATIC", kDeviceName, L"", kShown, 290, 88, 120, 10},
      {L"STATIC", kPaperName, L"", kShown, 290, 100, 120, 10},
      {L"STATIC", kPrintableArea, L"", kShown, 290, 112, 120, 10},
      {L"BUTTON", kSelectPrinter, L"选择打印机(&P)", kField, 270, 126, 140, 14},
      {L"BUTTON", kPageSetup, L"选择页面尺寸(Q)", kField, 270, 144, 140, 14},
      {L"BUTTON", kAutoPdfHeight, L"图纸高度自动适应", kCheck, 270, 164, 140, 12},
      {L"EDIT", kPdfWidth, L"2610", kField, 270, 180, 60, 12},
      {L"STATIC", kPdfHeightLabel, L"高度:", kShown, 336, 182, 20, 10},
      {L"EDIT", kPdfHeight, L"3912", kField, 358, 180, 52, 12},
      {L"BUTTON", IDOK, L"开始打印(&O)", kField | BS_DEFPUSHBUTTON, 270, 270, 70, 14},
      {L"BUTTON", IDCANCEL, L"取消(&C)", kField, 345, 270, 65, 14},
  };
  UiRegisterDialogTemplate(nullptr, t);
}

BOOL CNewBatchPrintDialog::OnInitDialog() {
  CMdUiDialog::OnInitDialog();
  CBitmap bitmap;
  if (bitmap.LoadBitmap(KvBatchPrintIcon::kBitmapId) &&
      icons.Create(KvBatchPrintIcon::kSide, KvBatchPrintIcon::kSide, ILC_COLOR32 | ILC_MASK, 1, 0))
    icons.Add(&bitmap, KvBatchPrintIcon::kMask);
  // The static only marks the icon's place; the dialog draws the icon there itself.
  if (CWnd* place = GetDlgItem(kIconPlace)) {
    RECT r;
    place->GetWindowRect(&r);
    ScreenToClient(&r);
    iconPlace = POINT{r.left, r.top};
    place->ShowWindow(SW_HIDE);
  }
  // The list takes the place of its hidden group box.
  RECT place{10, 78, 260, 212};
  if (CWnd* box = GetDlgItem(kListPlace)) {
    box->GetWindowRect(&place);
    ScreenToClient(&place);
    box->ShowWindow(SW_HIDE);
  }
  frameList = std::make_unique<CMyListCtrl>(nullptr, nullptr, 3);
  frameList->Create(place, this, kFrameList, 0x50810000);
  frameList->SetColumn(0, KvDraw::GetLanguageString("ID_LAYERNAME", L"索引"), 10, TRUE);
  frameList->SetColumn(1, KvDraw::GetLanguageString("ID_LAYERVISIBLE", L"左下角"), 25, TRUE);
  frameList->SetColumn(2, KvDraw::GetLanguageString("ID_LAYERCOLOR", L"右上角"), 25, TRUE);
  frameList->EnableSelection(TRUE);

  settings.Load();
  if (NewBatchPrintData* data = CurrentBatchData()) settings.TakeWaiting(*data);
  KvBatchPrintMarks::ReadMarks(frames);
  FillFrameList();
  UpdatePrinterInfo();
  return TRUE;
}

int CNewBatchPrintDialog::CheckedOf(UINT first, UINT last) const {
  for (UINT id = first; id <= last; ++id) {
    CWnd* item = GetDlgItem(static_cast<int>(id));
    if (item != nullptr && item->SendMessage(BM_GETCHECK) == BST_CHECKED)
      return static_cast<int>(id - first);
  }
  return 0;
}

bool CNewBatchPrintDialog::IsChecked(UINT id) const {
  CWnd* item = GetDlgItem(static_cast<int>(id));
  return item != nullptr && item->SendMessage(BM_GETCHECK) == BST_CHECKED;
}

void CNewBatchPrintDialog::Check(UINT first, UINT last, int index) {
  for (UINT id = first; id <= last; ++id)
    if (CWnd* item = GetDlgItem(static_cast<int>(id)))
      item->SendMessage(BM_SETCHECK, static_cast<int>(id - first) == index ? BST_CHECKED : 0);
}

void CNewBatchPrintDialog::SetText(UINT id, const CString& text) {
  if (CWnd* item = GetDlgItem(static_cast<int>(id))) item->SetWindowText(text);
}

CString CNewBatchPrintDialog::TextOf(UINT id) const {
  CWnd* item = GetDlgItem(static_cast<int>(id));
  return item != nullptr ? item->GetWindowText() : CString();
}

void CNewBatchPrintDialog::Enable(UINT id, bool enable) {
  if (CWnd* item = GetDlgItem(static_cast<int>(id))) item->EnableWindow(enable ? TRUE : FALSE);
}

void CNewBatchPrintDialog::UpdateData(BOOL fromControls) {
  if (fromControls) {
    settings.frameStyle = CheckedOf(kPolylineStyle, kLineStyle);
    settings.outputType = CheckedOf(kPrintOutput, kDwgOutput);
    settings.boldPrint = IsChecked(kBoldPrint);
    settings.blackWhite = IsChecked(kBlackWhite);
    settings.autoPdfHeight = IsChecked(kAutoPdfHeight);
    settings.layerName = TextOf(kLayerName);
    settings.blockName = TextOf(kBlockName);
    settings.pdfWidthText = TextOf(kPdfWidth);
    settings.pdfHeightText = TextOf(kPdfHeight);
    return;
  }
  Check(kPolylineStyle, kLineStyle, settings.frameStyle);
  Check(kPrintOutput, kDwgOutput, settings.outputType);
  Check(kBoldPrint, kBoldPrint, settings.boldPrint ? 0 : -1);
  Check(kBlackWhite, kBlackWhite, settings.blackWhite ? 0 : -1);
  Check(kAutoPdfHeight, kAutoPdfHeight, settings.autoPdfHeight ? 0 : -1);
  SetText(kLayerName, settings.layerName);
  SetText(kBlockName, settings.blockName);
  SetText(kPdfWidth, settings.pdfWidthText);
  SetText(kPdfHeight, settings.pdfHeightText);
  SetText(kDeviceName, deviceName);
  SetText(kPaperName, paperName);
  SetText(kPrintableArea, printableArea);
}

void CNewBatchPrintDialog::UpdateControlStates() {
  const bool block = settings.frameStyle == 1;
  Enable(kBlockName, block);
  Enable(kBlockLabel, block);
  Enable(kLayerName, !block);
  Enable(kLayerLabel, !block);
  Enable(kPdfHeightLabel, !settings.autoPdfHeight);
  Enable(kPdfHeight, !settings.autoPdfHeight);
  SetText(IDOK, CNewBatchPrintSettings::StartButtonText(settings.outputType));
}

void CNewBatchPrintDialog::UpdatePrinterInfo() {
  KvCADBatch::CKvPrintData& data = KvCADBatch::CKvPrintData::Instance();
  if (data.m_hDevMode == nullptr) data.LoadDefaultPrinter();
  deviceName.Empty();
  paperName.Empty();
  printableArea.Empty();
  std::wstring device;
  const auto* mode = static_cast<const DEVMODEW*>(
      data.m_hDevMode != nullptr ? GlobalLock(data.m_hDevMode) : nullptr);
  if (mode != nullptr && UiReadDevNames(data.m_hDevNames, nullptr, &device, nullptr)) {
    deviceName = device.c_str();
    paperName = UiDevModeFormName(*mode).c_str();
    if (const HDC dc = data.CreatePrinterDC()) {
      const double width =
          GetDeviceCaps(dc, HORZSIZE) - (data.m_marginLeft + data.m_marginRight) / 100.0;
      const double height =
          GetDeviceCaps(dc, VERTSIZE) - (data.m_marginTop + data.m_marginBottom) / 100.0;
      DeleteDC(dc);
      printableArea.Format(L"%.1lf x %.1lf %s", width, height,
                           KvDraw::GetLanguageString("ID_MM", L"毫米").GetString());
    }
  }
  if (mode != nullptr) GlobalUnlock(data.m_hDevMode);
  UpdateControlStates();
  UpdateData(FALSE);
}

void CNewBatchPrintDialog::FillFrameList() {
  if (!frameList) return;
  frameList->DeleteAllItems();
  CString text;
  for (const BatchPrintFrame& frame : frames) {
    const int row = frameList->InsertItem(frame.number);
    text.Format(L"(%.4lf,%.4lf)", frame.minCorner.x, frame.minCorner.y);
    frameList->SetItemText(row, 1, text);
    text.Format(L"(%.4lf,%.4lf)", frame.maxCorner.x, frame.maxCorner.y);
    frameList->SetItemText(row, 2, text);
  }
  frameList->Invalidate();
}

void CNewBatchPrintDialog::PaintIcon() {
  CPaintDC dc(this);
  // A dialog that paints gives its whole face the window colour, not only the icon.
  RECT face;
  GetClientRect(&face);
  dc.FillSolidRect(&face, UI_COLOR_3DFACE);
  if (icons.GetImageCount() > 0) icons.Draw(&dc, 0, iconPlace, ILD_TRANSPARENT);
}
