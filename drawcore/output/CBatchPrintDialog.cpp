/*
 * Shows a list of print areas above an embedded settings dialog with a preview, and prints the
 * areas one by one. An area is first handed to the settings dialog by ShowEntry, and PrintOnce
 * then prints whatever that dialog holds, so the two have to be called in this order. The buttons,
 * the list's events and the batch loop all go through these two methods. Failed jobs are counted
 * in members that the owner can read afterwards.
 */
#include "drawcore/output/CBatchPrintDialog.h"

#include "base/core/KvError.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/grid/CMyListCtrl.h"
#include "platform/ui/CButton.h"

namespace {
constexpr wchar_t kCancelled[] = L"打印取消...";
}  // namespace

CBatchPrintDialog::CBatchPrintDialog(CKvPrintPreView* holder, CKvPrintData* printData,
                                     const KvPrintSetTarget& target,
                                     const std::vector<stuBatchPrintData>& areas)
    : CPrintDialogBase(kTemplateId, nullptr, holder, printData, target), m_areas(areas) {}

CBatchPrintDialog::~CBatchPrintDialog() = default;

void CBatchPrintDialog::RegisterTemplate() {
  HINSTANCE own = CKvDrawLocalResource::ControlResources();
  // A second call finds the template and returns, so the dialog may be registered repeatedly.
  if (UiFindDialogTemplate(own, kTemplateId) != nullptr) return;
  constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
  UiDialogTemplate t;
  t.id = kTemplateId;
  t.caption = _T("批量打印");
  t.cx = 507;
  t.cy = 468;
  // The two STATIC items only mark places: the list is created over one and the settings dialog
  // embedded at the other. Controls with the id 0xFFFF are never looked up.
  t.items = {
      {_T("BUTTON"), 0xFFFF, _T("批量打印列表"), WS_VISIBLE | BS_GROUPBOX, 5, 5, 497, 90},
      {_T("STATIC"), kListFrame, _T(""), 0, 10, 16, 487, 74},
      {_T("BUTTON"), 0xFFFF, _T("打印设置和预览"), WS_VISIBLE | BS_GROUPBOX, 5, 98, 497, 352},
      {_T("STATIC"), kSettingsFrame, _T(""), 0, 10, 100, 464, 347},
      {_T("BUTTON"), IDOK, _T("开始批量打印(&P)"), kField | BS_DEFPUSHBUTTON, 250, 452, 80, 14},
      {_T("BUTTON"), kPrintCurrent, _T("打印当前内容(&B)"), kField, 336, 452, 80, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消(&C)"), kField, 422, 452, 80, 14},
  };
  UiRegisterDialogTemplate(own, t);
}

BOOL CBatchPrintDialog::OnInitDialog() {
  CPrintDialogBase::OnInitDialog();
  KvPrintSetTarget settings = m_target;
  // The dialog opens without an area because ShowEntry supplies it from the list; choosing a
  // region by hand is switched off for the same reason.
  settings.hasArea = false;
  settings.areaCentre = QyGePoint2d(0, 0);
  settings.areaWidth = settings.areaHeight = 10;
  settings.allowRegionSelection = false;
  settings.autoPaperDirectionEnabled = false;
  EmbedSettings(kSettingsFrame, settings);
  m_list = std::make_unique<CMyListCtrl>(nullptr, nullptr, 1, 3, 20, kListNone, false);
  CRect place(0, 0, 0, 0);
  if (CWnd* frame = GetDlgItem(kListFrame)) frame->GetWindowRect(&place);
  if (m_list->Create(place, this, kList, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP)) {
    m_list->SetColumn(0, L"打印区域", 100, FALSE);
    // Rows are added in the order of m_areas, so a row's number is also the index ShowEntry takes.
    // Corners (0,0) and (420,297) read "左下:0.0000,0.0000,右上:420.0000,297.0000".
    for (const stuBatchPrintData& area : m_areas) {
      CString text;
      text.Format(L"左下:%.4lf,%.4lf,右上:%.4lf,%.4lf", area.lowerLeft.x, area.lowerLeft.y,
                  area.upperRight.x, area.upperRight.y);
      m_list->InsertItem(text.GetString());
    }
  }
  // With no areas nothing is selected and the settings dialog keeps its initial state.
  if (!m_areas.empty()) {
    m_list->SetCurSel(0);
    ShowEntry(0);
  }
  return TRUE;
}

// Does nothing when the settings dialog is absent or the index is out of range, so a list event
// with a negative row leaves the preview alone.
void CBatchPrintDialog::ShowEntry(int index) {
  CKvPrintSetDlg* settings = SetDialog();
  if (settings == nullptr || index < 0 || index >= static_cast<int>(m_areas.size())) return;
  const stuBatchPrintData& area = m_areas[static_cast<size_t>(index)];
  settings->ShowArea(QyGePoint2d(area.lowerLeft.x, area.lowerLeft.y),
                     QyGePoint2d(area.upperRight.x, area.upperRight.y));
}

bool CBatchPrintDialog::PrintOnce() {
  CKvPrintSetDlg* settings = SetDialog();
  if (settings == nullptr) return false;
  // 0 is an input error and ends the batch; a negative result is a failed job, which is counted
  // but still returns true so that the next area gets its turn.
  const int result = settings->DoPrint();
  if (result == 0) {
    Kv::ErrObj().Out(kCancelled);
    return false;
  }
  if (result < 0) {
    ++m_failedJobs;
    // Copied at once, since the error object is shared and a later job may replace its text.
    m_lastFailure = Kv::ErrObj().Get();
  }
  return true;
}

// If the second of three areas fails as a job, the third is still printed, m_failedJobs grows by 1
// and the dialog closes with IDOK. An input error at the second leaves the dialog open with that
// area shown, and pressing the button again starts from the first. An empty list closes at once.
void CBatchPrintDialog::OnOK() {
  for (size_t i = 0; i < m_areas.size(); ++i) {
    ShowEntry(static_cast<int>(i));
    if (!PrintOnce()) return;
  }
  EndDialog(IDOK);
}

BOOL CBatchPrintDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  CKvPrintSetDlg* settings = SetDialog();
  // Messages that carry the settings dialog's window as their sender go to the base class, even if
  // their id happens to equal that of the print button here.
  const bool fromSettings =
      settings != nullptr && lParam == reinterpret_cast<LPARAM>(settings->GetSafeHwnd());
  if (!fromSettings && LOWORD(wParam) == kPrintCurrent && HIWORD(wParam) == BN_CLICKED) {
    // The result is not needed: the dialog stays open whether or not the print went through.
    PrintOnce();
    return TRUE;
  }
  return CPrintDialogBase::OnCommand(wParam, lParam);
}

LRESULT CBatchPrintDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kListEventMessage && wParam != 0) {
    // The list passes a pointer to its event in wParam. Only a press of the left button changes
    // the area shown; other kinds are taken as handled.
    const auto* event = reinterpret_cast<const MyListEvent*>(wParam);
    if (event->kind == MyListEvent::kLButtonDown) ShowEntry(event->clickItem);
    return 0;
  }
  return CPrintDialogBase::WindowProc(message, wParam, lParam);
}
