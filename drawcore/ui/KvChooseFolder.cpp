#include "drawcore/ui/KvChooseFolder.h"

#include "platform/ui/CWinApp.h"
#include "platform/ui/UiFolderBrowser.h"

CString KvChooseFolder() {
  CWnd* main = AfxGetMainWnd();
  wchar_t name[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.hwndOwner = main != nullptr ? main->GetSafeHwnd() : nullptr;
  info.pszDisplayName = name;
  info.lpszTitle = L"Selectadirectory";
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (chosen == nullptr) return CString();
  wchar_t folder[MAX_PATH] = {};
  const BOOL havePath = SHGetPathFromIDListW(chosen, folder);
  CoTaskMemFree(chosen);
  return havePath ? CString(folder) : CString();
}
