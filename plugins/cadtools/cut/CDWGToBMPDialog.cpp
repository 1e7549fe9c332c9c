#include "plugins/cadtools/cut/CDWGToBMPDialog.h"

BOOL CDWGToBMPDialog::OnInitDialog() {
  SetFileExt(_T("bmp"));
  const BOOL result = InitConvertDialog();
  return result;
}
