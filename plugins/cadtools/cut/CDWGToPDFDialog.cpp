#include "plugins/cadtools/cut/CDWGToPDFDialog.h"

BOOL CDWGToPDFDialog::OnInitDialog() {
  SetFileExt(_T("pdf"));
  const BOOL result = InitConvertDialog();
  return result;
}
