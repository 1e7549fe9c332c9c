/*
 * Fills the caption, labels and buttons with texts looked up by control name, and moves the angle
 * text from m_angle to its field on init and back on OK. Cancelling leaves m_angle as it was.
 */
#include "drawcore/commands/CObliqueDimDialog.h"

#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/core/ML.h"

CObliqueDimDialog::CObliqueDimDialog(CWnd* parent) : CKvDrawDialog(IDD_OBLIQUEDIM_DIALOG, parent) {}

BOOL CObliqueDimDialog::OnInitDialog() {
  CKvDrawDialog::OnInitDialog();
  ML::setWindowText(this, "IDD_OBLIQUEDIM_DIALOG", nullptr);
  ML::SetDlgItemTextW(this, IDC_QD_ANGEL_STATIC, "IDC_QD_ANGEL_STATIC", nullptr);
  ML::SetDlgItemTextW(this, IDOK, "IDOK", nullptr);
  ML::SetDlgItemTextW(this, IDCANCEL, "IDCANCEL", nullptr);
  if (CWnd* field = GetDlgItem(IDC_QD_ANGEL)) field->SetWindowText(m_angle);
  return TRUE;
}

void CObliqueDimDialog::OnOK() {
  // Read while the field still exists, before the base class handles OK.
  if (CWnd* field = GetDlgItem(IDC_QD_ANGEL)) m_angle = field->GetWindowText();
  CKvDrawDialog::OnOK();
}
