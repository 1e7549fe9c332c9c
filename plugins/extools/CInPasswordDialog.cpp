/*
 * Carries m_password into the edit field when the dialog opens and back on OK; only OnOK writes
 * the member here.
 */
#include "plugins/extools/CInPasswordDialog.h"

#include "plugins/extools/ExToolsResources.h"

CInPasswordDialog::CInPasswordDialog(CWnd* parent) : CDialog(IDD, parent) {
  extools::RegisterExToolsTemplates();
}

BOOL CInPasswordDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* edit = GetDlgItem(kEdit)) edit->SetWindowText(m_password);
  return TRUE;
}

void CInPasswordDialog::OnOK() {
  if (CWnd* edit = GetDlgItem(kEdit)) edit->GetWindowText(m_password);
  CDialog::OnOK();
}
