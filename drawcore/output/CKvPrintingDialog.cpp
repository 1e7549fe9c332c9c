/*
 * Builds the status window from a template made in memory and creates it as soon as the object is
 * constructed. Cancelling sets one static flag that all instances share, and constructing another
 * dialog clears it. Because the flag is not part of the window, it can still be read after the
 * dialog has closed.
 */
#include "drawcore/output/CKvPrintingDialog.h"

#include "kernel/desktop/KvKernelSettings.h"

namespace {

bool s_cancelled = false;

// The printing status template: four lines of text over a Cancel button.
UiDialogTemplate StatusTemplate() {
  UiDialogTemplate t;
  t.id = CKvPrintingDialog::kTemplateId;
  t.caption = _T("Printing");
  t.style = WS_POPUP;
  t.cx = 160;
  t.cy = 90;
  const int fields[] = {CKvPrintingDialog::kDocumentField, CKvPrintingDialog::kPrinterField,
                        CKvPrintingDialog::kPortField, CKvPrintingDialog::kPageField};
  // Rows are 12 apart, at 6, 18, 30 and 42, so the last ends at 52, above the button at 70.
  short y = 6;
  for (const int id : fields) {
    t.items.push_back({CString(_T("STATIC")), static_cast<UINT>(id), CString(),
                       WS_CHILD | WS_VISIBLE, 6, y, 148, 10});
    y = static_cast<short>(y + 12);
  }
  t.items.push_back({CString(_T("BUTTON")), IDCANCEL, CString(_T("Cancel")),
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP, 55, 70, 50, 14});
  return t;
}

}  // namespace

CKvPrintingDialog::CKvPrintingDialog(CWnd* owner) {
  // Cleared before the window exists, so a cancel made in it is not wiped.
  s_cancelled = false;
  CreateDlgIndirect(StatusTemplate(), owner);
}

CKvPrintingDialog::~CKvPrintingDialog() {
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

BOOL CKvPrintingDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(Kv::GetBulidName());
  CenterWindow();
  return TRUE;
}

void CKvPrintingDialog::OnCancel() {
  s_cancelled = true;
  CDialog::OnCancel();
}

void CKvPrintingDialog::SetField(int id, const CString& text) {
  if (CWnd* field = GetDlgItem(id)) field->SetWindowText(text);
}

CString CKvPrintingDialog::Field(int id) const {
  CString text;
  if (CWnd* field = GetDlgItem(id)) field->GetWindowText(text);
  return text;
}

bool CKvPrintingDialog::IsCancelled() { return s_cancelled; }

void CKvPrintingDialog::SetCancelled(bool cancelled) { s_cancelled = cancelled; }
