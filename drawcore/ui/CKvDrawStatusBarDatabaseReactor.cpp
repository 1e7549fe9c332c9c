#include "drawcore/ui/CKvDrawStatusBarDatabaseReactor.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/WinMessage.h"

bool CKvDrawStatusBarDatabaseReactor::IsShownVariable(LPCTSTR name) {
  if (name == nullptr) return false;
  CString upper(name);
  upper.MakeUpper();
  for (const wchar_t* shown : {L"OSMODE", L"ORTHOMODE", L"REDOSTATUS", L"DYNINPUT", L"DYNTRACE",
                               L"LWDISPLAY", L"AUTOSNAP", L"GRIDMODE"})
    if (upper == shown) return true;
  return false;
}

void CKvDrawStatusBarDatabaseReactor::headerSysVarChanged(const QyDbDatabase* /*database*/,
                                                          LPCTSTR name, bool /*success*/) {
  if (!IsShownVariable(name) || m_control == nullptr || m_control->GetSafeHwnd() == nullptr) return;
  m_control->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
}
