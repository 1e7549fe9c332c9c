#include "plugins/cadtools/CInsertAttriDefDialog.h"

#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "plugins/cadtools/CadToolsResources.h"
#include "plugins/common/KvCallerIds.h"

namespace cadtools {

CInsertAttriDefDialog::CInsertAttriDefDialog(const std::vector<QyDbObjectId>& ids, CWnd* parent)
    : CDialog(IDD, parent) {
  RegisterCadToolsTemplates();
  for (size_t k = 0; k < ids.size() && k < kRows; ++k) {
    const auto at = static_cast<int32_t>(k);
    m_rows.push_back(
        {static_cast<int32_t>(kFirstLabel) + at, static_cast<int32_t>(kFirstEdit) + at, ids[k]});
  }
}

BOOL CInsertAttriDefDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const Row& row : m_rows) {
    CString tag, value;
    {
      QyDbObjectPointer<QyDbAttributeDefinition> definition(row.id, QyDb::kForWrite);
      if (definition.openStatus() == Qycore::eOk) {
        tag = definition->tagConst();
        value = definition->textStringConst();
      }
    }
    if (CWnd* label = GetDlgItem(row.label)) label->SetWindowText(tag.GetString());
    if (CWnd* edit = GetDlgItem(row.edit)) edit->SetWindowText(value.GetString());
  }
  for (UINT k = static_cast<UINT>(m_rows.size()); k < kRows; ++k)
    if (CWnd* label = GetDlgItem(static_cast<int>(kFirstLabel + k))) label->SetWindowText(_T(""));
  return TRUE;
}

void CInsertAttriDefDialog::OnOK() {
  for (const Row& row : m_rows) {
    const CWnd* edit = GetDlgItem(row.edit);
    QyDbObjectPointer<QyDbAttributeDefinition> definition(row.id, QyDb::kForWrite);
    if (edit == nullptr || definition.openStatus() != Qycore::eOk) continue;
    (void)definition->setTextString(edit->GetWindowText().GetString());
  }
  EndDialog(IDOK);
}

UiDialogTemplate CInsertAttriDefDialog::Template() {
  constexpr DWORD kShown = WS_VISIBLE;
  constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
  UiDialogTemplate t;
  t.id = IDD;
  t.caption = _T("编辑属性");
  t.style = DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 260;
  t.cy = 300;
  t.items = {{_T("STATIC"), kBlockName, _T("块名："), kShown, 7, 7, 240, 8}};
  for (UINT k = 0; k < kRows; ++k) {
    const auto y = static_cast<short>(22 + 16 * k);
    const auto labelY = static_cast<short>(y + 2);
    t.items.push_back({_T("STATIC"), kFirstLabel + k, _T(""), kShown, 7, labelY, 90, 8});
    t.items.push_back(
        {_T("EDIT"), kFirstEdit + k, _T(""), kField | WS_BORDER | ES_AUTOHSCROLL, 100, y, 150, 12});
  }
  t.items.push_back({_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 40, 270, 45, 14});
  t.items.push_back({_T("BUTTON"), IDCANCEL, _T("取消"), kField, 90, 270, 45, 14});
  t.items.push_back(
      {_T("BUTTON"), kPrevious, _T("上一个"), kField | WS_DISABLED, 150, 270, 45, 14});
  t.items.push_back({_T("BUTTON"), kNext, _T("下一个"), kField | WS_DISABLED, 200, 270, 45, 14});
  return t;
}

bool AttribDefDialogFunction(const KvResbuf* input, KvResbuf* /*output*/) {
  if (input == nullptr || input->GetCount() == 0) return true;
  // The numbers are checked against the database's records, never followed.
  KvCallerIds known;
  std::vector<QyDbObjectId> ids;
  for (int32_t i = 0; i < input->GetCount() && ids.size() < CInsertAttriDefDialog::kRows; ++i) {
    int64_t number = 0;
    QyDbObjectId id;
    if (input->AtObjectId(i, number)) (void)known.ToId(number, id);
    ids.push_back(id);
  }
  QyApDocManager* manager = Kv::qyDocManager();
  if (manager != nullptr) manager->pushResourceHandle(CadToolsResources());
  {
    CInsertAttriDefDialog dialog(ids);
    (void)dialog.DoModal();
  }
  if (manager != nullptr) manager->popResourceHandle();
  return true;
}

void AddAttribDefFunction() {
  (void)Kv::AddCustomFunction(_T("KvCADTools"), _T("KvCAD_AttribDefDialog"),
                              &AttribDefDialogFunction, 0);
}

}  // namespace cadtools
