#include "drawcore/commands/CGetWebFileDialog.h"

#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "platform/ui/CButton.h"
#include "platform/ui/UiResources.h"

CGetWebFileDialog::CGetWebFileDialog(const CString& address, const CString& sampleAddress,
                                     CWnd* parent)
    : CKvDrawDialog(IDD_GETWEBFILE_DIALOG, parent),
      m_address(address),
      m_sampleAddress(sampleAddress) {}

BOOL CGetWebFileDialog::OnInitDialog() {
  CKvDrawDialog::OnInitDialog();
  if (CWnd* field = GetDlgItem(IDC_WEBFILE_ADDRESS)) field->SetWindowText(m_address);
  if (CWnd* sample = GetDlgItem(IDC_WEBFILE_SAMPLE)) sample->SetWindowText(m_sampleAddress);
  return TRUE;
}

BOOL CGetWebFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_WEBFILE_USE_SAMPLE && HIWORD(wParam) == BN_CLICKED) {
    if (CWnd* field = GetDlgItem(IDC_WEBFILE_ADDRESS)) field->SetWindowText(m_sampleAddress);
    return TRUE;
  }
  return CKvDrawDialog::OnCommand(wParam, lParam);
}

void CGetWebFileDialog::OnOK() {
  if (CWnd* field = GetDlgItem(IDC_WEBFILE_ADDRESS)) m_address = field->GetWindowText();
  if (m_address.IsEmpty()) {
    Kv::KvMessageBox(_T("dwg文件的网上路径不能为空"), MB_OK, GetSafeHwnd());
    return;
  }
  CKvDrawDialog::OnOK();
}

void CGetWebFileDialog::PaintHint() {
  CWnd* frame = GetDlgItem(IDC_WEBFILE_HINT_FRAME);
  CBitmap hint;
  if (frame == nullptr || !hint.LoadBitmap(IDB_WEBFILE_HINT)) return;
  CImageList images;
  if (!images.Create(hint.Width(), hint.Height(), ILC_COLOR32 | ILC_MASK, 1, 0) ||
      images.Add(&hint, RGB(0, 0, 255)) < 0)
    return;
  RECT r;
  frame->GetWindowRect(&r);
  ScreenToClient(&r);
  HICON icon = images.ExtractIcon(0);
  CPaintDC dc(this);
  dc.DrawState(CPoint(r.left, r.top), CSize(0, 0), icon, DST_ICON);
  DestroyIcon(icon);
}

LRESULT CGetWebFileDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) PaintHint();
  return CKvDrawDialog::WindowProc(message, wParam, lParam);
}
