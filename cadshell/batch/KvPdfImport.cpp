/*
 * Examines the PDF, then asks for a page; the caller's page is written only after OK.
 */
#include "cadshell/batch/KvPdfImport.h"

#include "cadshell/batch/CKvInPdfParamDialog.h"
#include "drawcore/control/KvDraw.h"

bool KvPdfImport::AskPage(const CString& file, CWnd* owner, int& page) {
  int pages = 0;
  if (!KvDraw::getPdfProperties(file, pages) || pages <= 0) {
    KvDraw::KvMessageBox(L"导入Pdf失败", 0, nullptr);
    return false;
  }
  // The static's initialiser registers the dialog template once, before the first dialog is built.
  static const bool registered = (CKvInPdfParamDialog::RegisterTemplate(), true);
  (void)registered;
  CKvInPdfParamDialog dialog(pages, owner);
  if (dialog.DoModal() != IDOK) return false;
  page = dialog.m_page;
  return true;
}
