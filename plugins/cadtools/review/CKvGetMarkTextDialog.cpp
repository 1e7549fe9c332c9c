#include "plugins/cadtools/review/CKvGetMarkTextDialog.h"

#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CRichEditCtrl.h"
#include "plugins/cadtools/review/CKvBaseMark.h"
#include "plugins/cadtools/review/KvReviewResources.h"

namespace CKvReviewcomments {
namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
// The placeholder the tree is made over: the template's items are plain windows.
constexpr UINT kTreePlace = 1000 + CKvGetMarkTextDialog::kTree;
const wchar_t* const kRecent = L"最近";
const wchar_t* const kMissing = L"没有指定类型或内容";

}  // namespace

CKvGetMarkTextDialog::CKvGetMarkTextDialog() : CDialog(IDD, nullptr) { RegisterReviewTemplates(); }

UiDialogTemplate CKvGetMarkTextDialog::Template() {
  UiDialogTemplate t;
  t.id = IDD;
  t.caption = _T("输入标记");
  t.style = DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 420;
  t.cy = 256;
  t.items = {
      {_T("STATIC"), kTreePlace, _T(""), 0, 7, 7, 107, 242},
      {_T("EDIT"), kCategory, _T(""), kField | WS_BORDER | ES_AUTOHSCROLL, 119, 7, 241, 14},
      {_T("EDIT"), kContent, _T(""), kField | WS_BORDER | ES_MULTILINE | ES_WANTRETURN, 119, 24,
       242, 225},
      {_T("BUTTON"), kShowDirectly, _T("是否直接显示到界面"), kField | BS_AUTOCHECKBOX, 366, 7, 48,
       31},
      {_T("BUTTON"), kDelete, _T("删除"), kField, 365, 42, 50, 14},
      {_T("BUTTON"), kAdd, _T("添加"), kField, 365, 60, 50, 14},
      {_T("STATIC"), kChoice, _T(""), kShown, 366, 79, 48, 30},
      {_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 364, 218, 50, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消"), kField, 364, 235, 50, 14},
  };
  return t;
}

CString CKvGetMarkTextDialog::ItemText(UINT id) const {
  CString text;
  if (CWnd* item = GetDlgItem(static_cast<int>(id))) item->GetWindowText(text);
  return text;
}

void CKvGetMarkTextDialog::SetItemText(UINT id, const CString& text) {
  if (CWnd* item = GetDlgItem(static_cast<int>(id))) item->SetWindowText(text);
}

BOOL CKvGetMarkTextDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_library = LoadMarkTextLibrary();
  RECT place{0, 0, 160, 380};
  if (CWnd* frame = GetDlgItem(static_cast<int>(kTreePlace))) {
    frame->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  m_tree.Create(WS_VISIBLE | WS_BORDER | WS_TABSTOP, place, this, kTree);
  for (const auto& [category, texts] : m_library) {
    HTREEITEM root = m_tree.InsertItem(category.GetString());
    for (const CString& text : texts) m_tree.InsertItem(text.GetString(), root);
  }
  if (!m_markId.isNull()) {
    QyDbObjectPointer<CKvBaseMark> mark(m_markId, QyDb::kForRead);
    if (mark.openStatus() == Qycore::eOk) SetItemText(kContent, mark->textBox().m_text);
  }
  return TRUE;
}

void CKvGetMarkTextDialog::OnSelectionChanged() {
  HTREEITEM item = m_tree.GetSelectedItem();
  if (item == nullptr) return;
  const CString text = m_tree.GetItemText(item);
  // A category itself fills nothing.
  if (m_tree.GetParentItem(item) == nullptr) return;
  SetItemText(kContent, text);
  SetItemText(kCategory, m_tree.GetItemText(m_tree.GetParentItem(item)));
}

bool CKvGetMarkTextDialog::TakeEntry(CString& category, CString& content) {
  category = ItemText(kCategory);
  content = ItemText(kContent);
  if (!content.IsEmpty() && !category.IsEmpty() && category != kRecent) return true;
  (void)KvDraw::KvMessageBox(CString(kMissing), 0, this);
  return false;
}

void CKvGetMarkTextDialog::OnAdd() {
  CString category, content;
  if (!TakeEntry(category, content)) return;
  m_library[category].insert(content);
  SetItemText(kCategory, CString());
  SetItemText(kContent, CString());
}

void CKvGetMarkTextDialog::OnDelete() {
  CString category, content;
  if (!TakeEntry(category, content)) return;
  auto found = m_library.find(category);
  if (found != m_library.end()) found->second.erase(content);
  SetItemText(kCategory, CString());
  SetItemText(kContent, CString());
}

void CKvGetMarkTextDialog::OnOK() {
  CString text = ItemText(kContent);
  if (text.IsEmpty()) text = ItemText(kCategory);
  if (text.IsEmpty()) (void)KvDraw::KvMessageBox(CString(kMissing), 0, this);
  m_resultText = text;
  if (m_markId.isValid()) {
    QyDbObjectPointer<CKvBaseMark> mark(m_markId, QyDb::kForWrite);
    if (mark.openStatus() == Qycore::eOk) mark->textBox().m_text = text;
  }
  CDialog::OnOK();
  Kv::Regen(nullptr, QyDbObjectId::kNull);
}

BOOL CKvGetMarkTextDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kAdd:
      OnAdd();
      return TRUE;
    case kDelete:
      OnDelete();
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

LRESULT CKvGetMarkTextDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && lParam != 0) {
    const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
    if (notice->idFrom == kTree && notice->code == TVN_SELCHANGED) OnSelectionChanged();
    return 0;
  }
  if (message == WM_DESTROY) {
    const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    // Written whatever button closed the dialog.
    (void)SaveMarkTextLibrary(m_library);
    return result;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

}  // namespace CKvReviewcomments
