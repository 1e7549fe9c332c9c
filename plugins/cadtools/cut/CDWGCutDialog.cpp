#include "plugins/cadtools/cut/CDWGCutDialog.h"

BOOL CDWGCutDialog::OnInitDialog() {
  SetFileExt(_T("dwg"));
  const BOOL result = InitConvertDialog();
  if (CWnd* box = GetDlgItem(kBlackWhite)) box->ShowWindow(SW_HIDE);
  return result;
}
