#include "plugins/cadtools/cut/DWGBatchToPdfDialog.h"

BOOL DWGBatchToPdfDialog::OnInitDialog() {
  // The box takes the state stored under the extension the base starts with.
  const BOOL result = CDWGBatchDialog::OnInitDialog();
  SetFileExt(_T("pdf"));
  // The caption's own text is shown inside the build name's brackets.
  CString caption = GetWindowText();
  if (caption.Right(1) == _T("]"))
    caption.Insert(caption.GetLength() - 1, _T("PDF"));
  else
    caption += _T("PDF");
  SetWindowText(caption);
  return result;
}
