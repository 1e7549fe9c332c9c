#pragma once
// The system's folder browser, headless. SHBrowseForFolderW runs it as a modal dialog of its own
// (caption "Browse For Folder", the title as its text) that the dialog script answers: a step
// selects a folder as a person would in the tree (UiSelectFolder, an existing folder only) and
// ends the dialog. The caller's callback hears BFFM_INITIALIZED once the dialog is made and
// BFFM_SELCHANGED at each selection, and may send BFFM_SETSELECTIONW to the dialog's window.
// OK with a folder selected gives an item list of that folder, which SHGetPathFromIDListW turns
// into its path and CoTaskMemFree frees; cancel, or OK with nothing selected, gives null.
// The root (pidlRoot) is not read: every folder may be chosen. Without a script the dialog is
// cancelled and logged.
#include "platform/ui/CDialog.h"

constexpr UINT BIF_RETURNONLYFSDIRS = 0x00000001;
constexpr UINT BIF_DONTGOBELOWDOMAIN = 0x00000002;
constexpr UINT BIF_EDITBOX = 0x00000010;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x00000040;
constexpr UINT BIF_USENEWUI = BIF_EDITBOX | BIF_NEWDIALOGSTYLE;

// Notices to the callback.
constexpr UINT BFFM_INITIALIZED = 1;
constexpr UINT BFFM_SELCHANGED = 2;
// Messages to the dialog: wParam TRUE and a path in lParam, or FALSE and an item list.
constexpr UINT BFFM_SETSELECTIONW = WM_USER + 103;
constexpr UINT BFFM_SETSELECTION = BFFM_SETSELECTIONW;

// An item list: here always one folder of the file system.
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;

using BFFCALLBACK = int (*)(HWND window, UINT message, LPARAM lParam, LPARAM data);

struct BROWSEINFOW {
  HWND hwndOwner;
  PCIDLIST_ABSOLUTE pidlRoot;
  LPWSTR pszDisplayName;  // MAX_PATH characters: the chosen folder's name
  LPCWSTR lpszTitle;
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
};
using BROWSEINFO = BROWSEINFOW;
using LPBROWSEINFOW = BROWSEINFOW*;

PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW info);
inline PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFOW info) { return SHBrowseForFolderW(info); }
// The folder's path into MAX_PATH characters; FALSE for null or a path too long.
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE list, LPWSTR path);
inline BOOL SHGetPathFromIDList(PCIDLIST_ABSOLUTE list, LPWSTR path) {
  return SHGetPathFromIDListW(list, path);
}
void CoTaskMemFree(void* memory);

// The dialog SHBrowseForFolderW runs, for the script's steps.
class UiFolderBrowser : public CDialog {
  DECLARE_DYNAMIC(UiFolderBrowser)

 public:
  explicit UiFolderBrowser(BROWSEINFOW& info);

  // Selects an existing folder (its path in either separator) and tells the callback; false,
  // with the selection kept, for anything else.
  bool UiSelectFolder(const CString& folder);
  CString UiSelectedFolder() const { return m_selected; }
  CString UiTitle() const { return m_title; }

  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Tell(UINT notice);
  BROWSEINFOW& m_info;
  CString m_title;
  CString m_selected;
};
