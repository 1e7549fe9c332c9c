#include "drawcore/commands/CGetPasswordDialog.h"

#include "drawcore/commands/KvCommandDialogTemplates.h"

CGetPasswordDialog::CGetPasswordDialog(CWnd* parent) : CDialog(IDD_GETPASSWORD_DIALOG, parent) {}

void CGetPasswordDialog::OnOK() {
  if (CWnd* field = GetDlgItem(IDC_GETPASSWORD_EDIT)) m_password = field->GetWindowText();
  CDialog::OnOK();
}
