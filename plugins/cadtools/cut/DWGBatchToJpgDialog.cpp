#include "plugins/cadtools/cut/DWGBatchToJpgDialog.h"

BOOL DWGBatchToJpgDialog::OnInitDialog() {
  // The box takes the state stored under the extension the base starts with.
  const BOOL result = CDWGBatchDialog::OnInitDialog();
  SetFileExt(_T("jpg"));
  // The caption's own text is shown inside the build name's brackets.
  CString caption = GetWindowText();
  if (caption.Right(1) == _T("]"))
    caption.Insert(caption.GetLength() - 1, _T("JPG"));
  else
    caption += _T("JPG");
  SetWindowText(caption);
  return result;
}
