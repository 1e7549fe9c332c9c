#include "plugins/cadtools/review/CKvEidtViewerMark.h"

#include <cwchar>

#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/prompt/KplDbgUiPrEntity.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CRichEditCtrl.h"
#include "plugins/cadtools/review/CKvBaseMark.h"
#include "plugins/cadtools/review/KvMarkIdSets.h"
#include "plugins/cadtools/review/KvReviewResources.h"

namespace CKvReviewcomments {
namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
constexpr UINT kLabel = 0xFFFF;
// The placeholders the combo boxes are made over: the template's items are plain windows.
constexpr UINT kPlaceholder = 1000;
constexpr unsigned short kMovesRight = 1;
// A combo box that keeps its entries sorted.
constexpr DWORD kSorted = 0x0100;
constexpr unsigned short kWidthFollows = 4;
const wchar_t* const kStatusTexts[] = {L"已修改", L"未处理", L"部分修改", L"拒绝修改", L"有争议"};

bool IsCommentable(const QyDbEntity& entity) {
  const CString name(entity.isA()->name());
  return name == L"CKvViewMarkEnt" || name == L"CKvLeadMarkEnt" || name == L"CKvPolygonalMarkEnt" ||
         name == L"CKvCurveRangeMarkEnt";
}

}  // namespace

IMPLEMENT_DYNCREATE(CKvEidtViewerMark, KvDockbarBaseDialog)

CKvEidtViewerMark::CKvEidtViewerMark() : KvDockbarBaseDialog(IDD, nullptr) {
  RegisterReviewTemplates();
}

CKvEidtViewerMark::~CKvEidtViewerMark() = default;

UiDialogTemplate CKvEidtViewerMark::Template() {
  UiDialogTemplate t;
  t.id = IDD;
  t.style = WS_CHILD | DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 170;
  t.cy = 320;
  t.items = {
      {_T("STATIC"), kLabel, _T("校审人："), kShown, 16, 17, 54, 8},
      {_T("STATIC"), kPlaceholder + kReviewers, _T(""), 0, 90, 14, 65, 30},
      {_T("STATIC"), kLabel, _T("序号："), kShown, 16, 37, 27, 8},
      {_T("STATIC"), kPosition, _T("RankNum"), kShown, 47, 37, 27, 8},
      {_T("BUTTON"), kPrevious, _T("上一条"), kField, 91, 33, 32, 14},
      {_T("BUTTON"), kNext, _T("下一条"), kField, 124, 33, 32, 14},
      {_T("BUTTON"), kGoTo, _T("转到"), kField, 91, 49, 32, 14},
      {_T("STATIC"), kPlaceholder + kNumbers, _T(""), 0, 125, 50, 31, 30},
      {_T("BUTTON"), kUnprocessedOnly, _T("仅显示未处理"), kField | BS_AUTOCHECKBOX, 15, 52, 68,
       10},
      {_T("BUTTON"), kSnapshot, _T("显示快照"), kField | BS_AUTOCHECKBOX, 15, 66, 68, 10},
      {_T("EDIT"), kComment, _T(""), kField | WS_BORDER | ES_MULTILINE, 15, 80, 142, 101},
      {_T("STATIC"), kLabel, _T("反馈标记："), kShown, 16, 185, 54, 8},
      {_T("EDIT"), kFeedback, _T(""), kField | WS_BORDER | ES_AUTOHSCROLL, 15, 197, 142, 101},
      {_T("STATIC"), kPlaceholder + kStatus, _T(""), 0, 15, 302, 90, 30},
      {_T("BUTTON"), kSave, _T("反馈保存"), kField, 118, 301, 40, 14},
  };
  return t;
}

bool CKvEidtViewerMark::createPanel(CWnd* parent) {
  QyApDocManager* manager = Kv::qyDocManager();
  if (manager != nullptr) manager->pushResourceHandle(ReviewResources());
  (void)Create(IDD, parent);
  if (manager != nullptr) manager->popResourceHandle();
  return true;
}

std::unique_ptr<CComboBox> CKvEidtViewerMark::MakeCombo(UINT placeholder, UINT id, DWORD style) {
  RECT place{0, 0, 100, 20};
  if (CWnd* frame = GetDlgItem(static_cast<int>(placeholder))) {
    frame->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  auto combo = std::make_unique<CComboBox>();
  combo->Create(style | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, place, this, id);
  return combo;
}

BOOL CKvEidtViewerMark::OnInitDialog() {
  KvDockbarBaseDialog::OnInitDialog();
  m_reviewers = MakeCombo(kPlaceholder + kReviewers, kReviewers, CBS_DROPDOWNLIST | kSorted);
  m_numbers = MakeCombo(kPlaceholder + kNumbers, kNumbers, CBS_DROPDOWNLIST);
  m_status = MakeCombo(kPlaceholder + kStatus, kStatus, CBS_DROPDOWNLIST);
  SetControlInfo(m_reviewers.get(), kMovesRight);
  SetControlInfo(m_numbers.get(), kMovesRight);
  for (UINT id : {kPrevious, kNext, kGoTo, kSave})
    SetControlInfo(static_cast<unsigned short>(id), kMovesRight);
  for (UINT id : {kComment, kFeedback})
    SetControlInfo(static_cast<unsigned short>(id), kWidthFollows);
  for (UINT id : {kPrevious, kNext, kSnapshot, kComment})
    if (CWnd* item = GetDlgItem(static_cast<int>(id))) item->EnableWindow(FALSE);
  if (CWnd* position = GetDlgItem(kPosition)) position->SetWindowText(_T("无"));
  for (const wchar_t* text : kStatusTexts) m_status->AddString(text);
  Rebuild();
  return TRUE;
}

void CKvEidtViewerMark::Rebuild() {
  m_index = 0;
  m_marks.clear();
  auto* only = static_cast<CButton*>(GetDlgItem(kUnprocessedOnly));
  const bool unprocessed = only != nullptr && only->GetCheck() == BST_CHECKED;
  COcxDlg* control = getKvDraw() != nullptr ? getKvDraw() : KvDraw::GetCurOcxHandle();
  for (const QyDbObjectId& id : MarkIdsOf(KvDraw::GetDatabase(control))) {
    QyDbObjectPointer<CKvBaseMark> mark(id, QyDb::kForRead);
    if (mark.openStatus() != Qycore::eOk || !IsCommentable(*mark.object())) continue;
    if (unprocessed && mark->statusFlag().m_statusKind != 1) continue;
    m_marks.push_back(id);
  }
  if (m_reviewers) m_reviewers->ResetContent();
  if (m_numbers) m_numbers->ResetContent();
  if (m_status) m_status->EnableWindow(FALSE);
  for (UINT id : {kComment, kFeedback, kPosition})
    if (CWnd* item = GetDlgItem(static_cast<int>(id))) item->SetWindowText(_T(""));
  if (!m_marks.empty()) Show(0);
}

void CKvEidtViewerMark::Show(int index) {
  const int n = static_cast<int>(m_marks.size());
  if (index < 0 || index >= n || !m_numbers) return;
  if (CWnd* previous = GetDlgItem(kPrevious)) previous->EnableWindow(index > 0);
  if (CWnd* next = GetDlgItem(kNext)) next->EnableWindow(index < n - 1);
  m_index = index;
  m_numbers->ResetContent();
  int counted = 0;
  for (const QyDbObjectId& id : m_marks) {
    QyDbObjectPointer<CKvBaseMark> mark(id, QyDb::kForRead);
    if (mark.openStatus() != Qycore::eOk) continue;
    CString number;
    number.Format(_T("%d"), ++counted);
    m_numbers->AddString(number);
  }
  m_numbers->SetCurSel(index);
  CString position;
  position.Format(_T("%d/%d"), index + 1, n);
  if (CWnd* label = GetDlgItem(kPosition)) label->SetWindowText(position);
  QyDbObjectPointer<CKvBaseMark> mark(m_marks[static_cast<size_t>(index)], QyDb::kForRead);
  if (mark.openStatus() != Qycore::eOk) return;
  m_reviewers->ResetContent();
  for (const CString& reviewer : mark->m_reviewers) m_reviewers->AddString(reviewer);
  m_reviewers->SetCurSel(0);
  if (CWnd* comment = GetDlgItem(kComment)) comment->SetWindowText(mark->textBox().m_text);
  m_status->EnableWindow(TRUE);
  m_status->SetCurSel(mark->statusFlag().m_statusKind);
  if (CWnd* feedback = GetDlgItem(kFeedback)) feedback->SetWindowText(mark->m_feedback);
}

void CKvEidtViewerMark::GoToTypedNumber() {
  const int at = m_numbers ? m_numbers->GetCurSel() : -1;
  if (at < 0) return;
  CString text;
  m_numbers->GetLBText(at, text);
  Show(static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)) - 1);
}

void CKvEidtViewerMark::SaveFeedback() {
  if (m_index >= 0 && m_index < static_cast<int>(m_marks.size())) {
    QyDbObjectPointer<CKvBaseMark> mark(m_marks[static_cast<size_t>(m_index)], QyDb::kForWrite);
    // Without a chosen status the mark keeps its own.
    if (mark.openStatus() == Qycore::eOk) {
      if (m_status->GetCurSel() >= 0) mark->statusFlag().m_statusKind = m_status->GetCurSel();
      CString feedback;
      if (CWnd* edit = GetDlgItem(kFeedback)) edit->GetWindowText(feedback);
      mark->m_feedback = feedback;
    }
  }
  Kv::Regen(nullptr, QyDbObjectId::kNull);
}

BOOL CKvEidtViewerMark::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  switch (id) {
    case kPrevious:
      Show(m_index - 1);
      return TRUE;
    case kNext:
      Show(m_index + 1);
      return TRUE;
    case kGoTo:
      GoToTypedNumber();
      return TRUE;
    case kNumbers:
      if (code == CBN_SELCHANGE) GoToTypedNumber();
      return TRUE;
    case kSave:
      SaveFeedback();
      return TRUE;
    case kUnprocessedOnly:
      if (code == BN_CLICKED) Rebuild();
      return TRUE;
    default:
      return KvDockbarBaseDialog::OnCommand(wParam, lParam);
  }
}

void InquireReviewMark() {
  if (KvDraw::IsShowDockbarDialog(RUNTIME_CLASS(CKvEidtViewerMark), nullptr) == 0)
    KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(CKvEidtViewerMark), nullptr);
  auto* panel = dynamic_cast<CKvEidtViewerMark*>(
      KvDraw::GetDockbarDialog(RUNTIME_CLASS(CKvEidtViewerMark), nullptr));
  if (panel == nullptr || panel->GetSafeHwnd() == nullptr) return;
  panel->Rebuild();
  resbuf* filter = Kv::qyutBuildList(
      5020, _T("CKvViewMarkEnt,CKvLeadMarkEnt,CKvPolygonalMarkEnt,CKvCurveRangeMarkEnt"), 0);
  KplDbgUiPrEntity prompt(_T("选择要编辑的标记[取消选择则从第一个开始]"), nullptr);
  prompt.setFilter(filter);
  const int status = prompt.go();
  Kv::qyutRelRb(filter);
  if (status != KplDbgUiPrBase::kValue) return;
  const std::vector<QyDbObjectId>& marks = panel->marks();
  for (size_t i = 0; i < marks.size(); ++i)
    if (marks[i] == prompt.objectId()) {
      panel->Show(static_cast<int>(i));
      return;
    }
}

}  // namespace CKvReviewcomments
