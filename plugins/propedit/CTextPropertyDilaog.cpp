/*
 * Copies a string into the dialog's field on opening and back out on OK, with the field looked up
 * only after the base class has set up the controls.
 */
#include "plugins/propedit/CTextPropertyDilaog.h"

#include "platform/ui/CEdit.h"
#include "plugins/propedit/PropEditDialogTemplates.h"

namespace KvPropEdit {

CTextPropertyDilaog::CTextPropertyDilaog(CWnd* parent) : CDialog(IDD_TEXTPROPERTY_DIALOG, parent) {}

BOOL CTextPropertyDilaog::OnInitDialog() {
  CDialog::OnInitDialog();
  edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_TEXTPROPERTY_EDIT));
  if (edit != nullptr) {
    edit->SetWindowText(text);
    edit->SetSel(0, -1);
    edit->ScrollCaret();
    edit->SetFocus();
  }
  return TRUE;
}

void CTextPropertyDilaog::OnOK() {
  // Read before the base OnOK ends the dialog; if the field was not found, the text stays as the
  // caller set it.
  if (edit != nullptr) text = edit->GetWindowText();
  edit = nullptr;
  CDialog::OnOK();
}

}  // namespace KvPropEdit
