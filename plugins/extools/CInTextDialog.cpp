/*
 * Labels the dialog through the language lookup and carries m_text into the edit field and back.
 */
#include "plugins/extools/CInTextDialog.h"

#include "drawcore/core/ML.h"
#include "plugins/extools/ExToolsResources.h"

CInTextDialog::CInTextDialog(CWnd* parent) : CDialog(IDD, parent) {
  extools::RegisterExToolsTemplates();
}

BOOL CInTextDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ML::setWindowText(this, "IDD_INTEXT_DIALOG", L"");
  ML::SetDlgItemTextW(this, IDOK, "IDOK", L"");
  ML::SetDlgItemTextW(this, IDCANCEL, "IDCANCEL", L"");
  ML::SetDlgItemTextW(this, kGroup, "IDC_INT_CONTENT_STATIC", L"");
  ML::SetDlgItemTextW(this, kLabel, "IDC_INT_IN_STATIC", L"");
  if (CWnd* edit = GetDlgItem(kEdit)) edit->SetWindowText(m_text);
  return TRUE;
}

void CInTextDialog::OnOK() {
  // Read before the base class ends the dialog; no other path here writes m_text, so cancelling
  // keeps the caller's text.
  if (CWnd* edit = GetDlgItem(kEdit)) edit->GetWindowText(m_text);
  CDialog::OnOK();
}
