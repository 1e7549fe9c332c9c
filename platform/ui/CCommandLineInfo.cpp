/*
 * Folds arguments, one call each, into the command, file name and splash flag; unknown switches
 * are ignored.
 */
#include "platform/ui/CCommandLineInfo.h"

void CCommandLineInfo::ParseParam(LPCTSTR param, BOOL flag, BOOL last) {
  (void)last;
  if (param == nullptr) return;
  CString text(param);
  if (flag) {
    if (text.CompareNoCase(_T("p")) == 0) {
      m_nShellCommand = FilePrint;
    } else if (text.CompareNoCase(_T("nologo")) == 0) {
      m_bShowSplash = FALSE;
    }
    return;
  }
  if (!m_strFileName.IsEmpty()) return;
  m_strFileName = text;
  // An earlier "p" keeps FilePrint, so the switch works before or after the file name.
  if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
}
