/*
 * Carries the text and angle between two string members and the dialog's fields. OnInitDialog
 * fills the fields from the members, so a caller can preset them; OnOK reads the fields back and
 * checks them before it lets the dialog close.
 */
#include "drawcore/commands/CDrawTextDialog.h"

#include "base/core/KvNumeric.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/core/ML.h"
#include "platform/ui/CEdit.h"

CDrawTextDialog::CDrawTextDialog(CWnd* parent) : CKvDrawDialog(IDD_DRAWTEXT_DIALOG, parent) {}

BOOL CDrawTextDialog::OnInitDialog() {
  CKvDrawDialog::OnInitDialog();
  ML::setWindowText(this, "IDD_DRAWTEXT_DIALOG", nullptr);
  ML::SetDlgItemTextW(this, IDC_DRAWTEXT_STATIC, "IDC_DRAWTEXT_STATIC", nullptr);
  ML::SetDlgItemTextW(this, IDC_DRAWTEST_CONTENT_STATIC, "IDC_DRAWTEST_CONTENT_STATIC", nullptr);
  ML::SetDlgItemTextW(this, IDC_DRAWTEXT_ROTANG_STATIC, "IDC_DRAWTEXT_ROTANG_STATIC", nullptr);
  ML::SetDlgItemTextW(this, IDC_DRAWTEXT_D_STATIC, "IDC_DRAWTEXT_D_STATIC", nullptr);
  ML::SetDlgItemTextW(this, IDOK, "IDOK", nullptr);
  ML::SetDlgItemTextW(this, IDCANCEL, "IDCANCEL", nullptr);
  m_textEdit = dynamic_cast<CEdit*>(GetDlgItem(IDC_DRAWTEXT_CONTENT));
  if (m_textEdit != nullptr) {
    m_textEdit->SetWindowText(m_text);
    m_textEdit->SetFocus();
  }
  if (CWnd* angle = GetDlgItem(IDC_DRAWTEXT_ROTANG)) angle->SetWindowText(m_angle);
  // The focus is set.
  return FALSE;
}

void CDrawTextDialog::OnOK() {
  if (m_textEdit != nullptr) m_text = m_textEdit->GetWindowText();
  if (CWnd* angle = GetDlgItem(IDC_DRAWTEXT_ROTANG)) m_angle = angle->GetWindowText();
  // The members already hold the typed values here, even when a check below refuses them and the
  // dialog stays open.
  if (m_text.IsEmpty()) {
    Kv::KvMessageBox(_T("文字内容不能为空!"), MB_OK, GetSafeHwnd());
    return;
  }
  if (!KvT::IsNumerical(m_angle.GetString())) {
    Kv::KvMessageBox(_T("角度参数必须是个数值!"), MB_OK, GetSafeHwnd());
    return;
  }
  // The edit belongs to the window that is about to close, so the pointer is dropped only after
  // both checks have passed.
  m_textEdit = nullptr;
  CKvDrawDialog::OnOK();
}
