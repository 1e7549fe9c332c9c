/*
 * Lists the controller's attribute rows and edits the value of the current one. Selecting a list
 * item sets the controller's current row, shows its value and calls rowChanged(). Typing goes the
 * other way: the edit's change notice writes the text into the row and calls modified(). The
 * m_showing flag keeps values set by the code from being taken for typing.
 */
#include "plugins/cadtools/CKvPropertyDialog.h"

#include "platform/ui/CEdit.h"
#include "plugins/cadtools/CKvAttdefController.h"
#include "plugins/cadtools/CKvProperty.h"
#include "plugins/cadtools/CadToolsResources.h"

namespace cadtools {

CKvPropertyDialog::CKvPropertyDialog(CKvAttdefController* controller)
    : CPropertyPage(IDD), m_controller(controller) {
  RegisterCadToolsTemplates();
}

BOOL CKvPropertyDialog::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  RECT place{0, 0, 300, 150};
  if (CWnd* frame = GetDlgItem(kListFrame)) {
    frame->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  m_list.Create(place, this, kList, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
  m_list.EnableSelection(TRUE);
  m_list.SetColCount(3);
  // Three eighths for the tag and the prompt, two for the value.
  std::vector<std::pair<CString, double>> columns = {
      {_T("标记"), 3.0 / 8}, {_T("提示"), 3.0 / 8}, {_T("值"), 2.0 / 8}};
  m_list.SetColumn(columns, TRUE);
  return TRUE;
}

void CKvPropertyDialog::ShowValue(const CString& value) {
  // Setting an edit's text sends EN_CHANGE before the call returns. With the flag up OnCommand
  // drops that notice, which would otherwise be handled as the user's edit.
  m_showing = true;
  if (CWnd* edit = GetDlgItem(kValue)) edit->SetWindowText(value);
  m_showing = false;
}

void CKvPropertyDialog::refresh() {
  m_list.DeleteAllItems();
  for (const AttributeRow& row : m_controller->rows()) {
    const int item = m_list.InsertItem(row.tag);
    m_list.SetItemText(item, 1, row.prompt);
    m_list.SetItemText(item, 2, row.value);
  }
  const AttributeRow* row = m_controller->current();
  if (row != nullptr) m_list.SetCurSel(m_controller->currentRow());
  ShowValue(row != nullptr ? row->value : CString());
}

void CKvPropertyDialog::OnItemChanged(int item) {
  // A negative item, meaning no selection, or one beyond the rows leaves the current row as it is.
  if (item < 0 || item >= static_cast<int>(m_controller->rows().size())) return;
  if (item == m_controller->currentRow()) return;
  // currentRow() returns a reference, so this writes the index in the controller itself, before
  // rowChanged() is called.
  m_controller->currentRow() = item;
  ShowValue(m_list.GetItemText(item, 2));
  m_controller->rowChanged();
}

BOOL CKvPropertyDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kValue && HIWORD(wParam) == EN_CHANGE) {
    if (m_showing) return TRUE;
    AttributeRow* row = m_controller->current();
    CString text;
    if (CWnd* edit = GetDlgItem(kValue)) edit->GetWindowText(text);
    // Text equal to the stored value does not count as a change, so modified() is not called for
    // it.
    if (row != nullptr && text != row->value) {
      row->value = text;
      m_controller->modified();
    }
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

LRESULT CKvPropertyDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kListEventMessage && wParam != 0) {
    const auto& event = *reinterpret_cast<const MyListEvent*>(wParam);
    if (event.list == &m_list && event.kind == MyListEvent::kSelChange)
      OnItemChanged(event.selectedItem);
    return 0;
  }
  return CPropertyPage::WindowProc(message, wParam, lParam);
}

void CKvPropertyDialog::OnOK() { ForwardToEditor(*this, IDOK); }
void CKvPropertyDialog::OnCancel() { ForwardToEditor(*this, IDCANCEL); }

}  // namespace cadtools
