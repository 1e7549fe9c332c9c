#include "platform/ui/UiFolderBrowser.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/win/WinPath.h"

IMPLEMENT_DYNAMIC(UiFolderBrowser, CDialog)

namespace {

// An item list is the folder's wide path, ended by a zero, in memory CoTaskMemFree frees.
PIDLIST_ABSOLUTE MakeList(const std::wstring& path) {
  auto* memory = static_cast<wchar_t*>(std::malloc((path.size() + 1) * sizeof(wchar_t)));
  if (memory == nullptr) return nullptr;
  std::wmemcpy(memory, path.c_str(), path.size() + 1);
  return reinterpret_cast<PIDLIST_ABSOLUTE>(memory);
}

const wchar_t* PathOf(PCIDLIST_ABSOLUTE list) { return reinterpret_cast<const wchar_t*>(list); }

bool IsFolder(const std::string& nativePath) {
  struct stat st;
  return !nativePath.empty() && ::stat(nativePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

UiFolderBrowser::UiFolderBrowser(BROWSEINFOW& info)
    : CDialog(0, CWnd::FromHandlePermanent(info.hwndOwner)), m_info(info) {
  if (info.lpszTitle != nullptr) m_title = info.lpszTitle;
}

bool UiFolderBrowser::UiSelectFolder(const CString& folder) {
  const std::string native = WinAbsolutePath(WinNativePath(folder.GetString()));
  if (!IsFolder(native)) return false;
  m_selected = WinFromNativePath<TCHAR>(native).c_str();
  Tell(BFFM_SELCHANGED);
  return true;
}

void UiFolderBrowser::Tell(UINT notice) {
  if (m_info.lpfn == nullptr || m_hWnd == nullptr) return;
  PIDLIST_ABSOLUTE list = nullptr;
  if (notice == BFFM_SELCHANGED)
    list = MakeList(WinWidePath(WinNativePath(m_selected.GetString())));
  m_info.lpfn(m_hWnd, notice, reinterpret_cast<LPARAM>(list), m_info.lParam);
  CoTaskMemFree(list);
}

BOOL UiFolderBrowser::OnInitDialog() {
  Tell(BFFM_INITIALIZED);
  return TRUE;
}

LRESULT UiFolderBrowser::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BFFM_SETSELECTIONW) {
    if (lParam == 0) return 0;
    const wchar_t* path = wParam ? reinterpret_cast<const wchar_t*>(lParam)
                                 : PathOf(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam));
    return UiSelectFolder(CString(path)) ? 1 : 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

INT_PTR UiFolderBrowser::DoModal() {
  UiDialogTemplate dialogTemplate;
  dialogTemplate.caption = _T("Browse For Folder");
  return DoModalIndirect(dialogTemplate);
}

PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW info) {
  if (info == nullptr) return nullptr;
  UiFolderBrowser dialog(*info);
  if (dialog.DoModal() != IDOK || dialog.UiSelectedFolder().IsEmpty()) return nullptr;
  const std::wstring path = WinWidePath(WinNativePath(dialog.UiSelectedFolder().GetString()));
  if (info->pszDisplayName != nullptr) {
    const size_t slash = path.find_last_of(L'/');
    std::wstring name =
        slash == std::wstring::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
    if (name.size() >= MAX_PATH) name.resize(MAX_PATH - 1);
    std::wmemcpy(info->pszDisplayName, name.c_str(), name.size() + 1);
  }
  return MakeList(path);
}

BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE list, LPWSTR path) {
  if (list == nullptr || path == nullptr) return FALSE;
  const size_t length = std::wcslen(PathOf(list));
  if (length >= MAX_PATH) {
    path[0] = 0;
    return FALSE;
  }
  std::wmemcpy(path, PathOf(list), length + 1);
  return TRUE;
}

void CoTaskMemFree(void* memory) { std::free(memory); }
