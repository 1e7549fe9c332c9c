/*
 * Gives the PDF conversion callbacks neutral defaults: failures are swallowed, GetParam returns 1
 * and leaves the page list as it was, and Step sets process to true so that no file is held back.
 */
#include "drawcore/control/CKvConvertPdfParam.h"

CKvConvertPdfParam::~CKvConvertPdfParam() = default;
void CKvConvertPdfParam::ReoprtOpenFileFailed(const CString& /*file*/) {}
void CKvConvertPdfParam::ReoprtConvertFileFailed(const CString& /*file*/,
                                                 const CString& /*error*/) {}
int CKvConvertPdfParam::GetParam(COcxDlg* /*control*/, const CString& /*file*/,
                                 std::vector<stuParam>& /*pages*/) {
  return 1;
}
void CKvConvertPdfParam::Begin(int /*fileCount*/) {}
void CKvConvertPdfParam::End() {}
void CKvConvertPdfParam::Step(int /*index*/, const CString& /*file*/, bool& process) {
  process = true;
}
