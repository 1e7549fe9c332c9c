#pragma once
// The system's open and save dialog, headless. DoModal makes the dialog's own window (a popup
// that stands for the system's file controls) and, with OFN_ENABLETEMPLATE, this object's window
// from the template as a child of it, as the explorer-style dialog does; without a template the
// object's window is an empty child. The object hears the dialog's notices as WM_NOTIFY with an
// OFNOTIFY record: CDN_INITDONE once it is made, then CDN_SELCHANGE and CDN_FOLDERCHANGE as the
// dialog script selects files and changes folders (UiSelectFile, UiChangeFolder), so that a
// step does what a person does in the system's list. OK takes the last selection as the path.
// Without a script the dialog is cancelled, as any modal dialog here is.
#include <vector>

#include "platform/ui/CDialog.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

constexpr UINT CDN_FIRST = static_cast<UINT>(-601);
constexpr UINT CDN_INITDONE = CDN_FIRST;
constexpr UINT CDN_SELCHANGE = CDN_FIRST - 1;
constexpr UINT CDN_FOLDERCHANGE = CDN_FIRST - 2;

// The template id placeholder beside which the system puts its own controls.
constexpr UINT stc32 = 0x045f;

struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCTSTR lpstrFilter;
  LPTSTR lpstrFile;
  DWORD nMaxFile;
  LPCTSTR lpstrInitialDir;
  LPCTSTR lpstrTitle;
  DWORD Flags;
  LPCTSTR lpstrDefExt;
  LPCTSTR lpTemplateName;
};

struct OFNOTIFY {
  NMHDR hdr;
  OPENFILENAME* lpOFN;
  LPTSTR pszFile;
};

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)

 public:
  // The filter is "name|pattern|...||" as MFC takes it; the size and the style are not read.
  explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr,
                       LPCTSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       LPCTSTR filter = nullptr, CWnd* parent = nullptr, DWORD size = 0,
                       BOOL vistaStyle = TRUE);
  ~CFileDialog() override;

  // IDOK or IDCANCEL; -1 when a template is asked for and not found.
  INT_PTR DoModal() override;
  // The chosen path (while the dialog runs, the one selected now).
  CString GetPathName() const { return m_path; }
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFolderPath() const { return m_folder; }
  BOOL IsOpenDialog() const { return m_open; }

  // What a person does among the system's own controls of the dialog (dialog script steps).
  // Selects the file (its folder becomes the current one without a notice) and sends
  // CDN_SELCHANGE.
  void UiSelectFile(const CString& path);
  // Selects several files of one folder at once, in the order given: all of them with
  // OFN_ALLOWMULTISELECT, else only the last. Sends CDN_SELCHANGE.
  void UiSelectFiles(const std::vector<CString>& paths);
  // Every selected path in the dialog's order (the walk MFC offers from GetStartPosition);
  // one path without OFN_ALLOWMULTISELECT, none when nothing is selected.
  std::vector<CString> GetPathNames() const;
  // Makes the folder current, clears the selection and sends CDN_FOLDERCHANGE.
  void UiChangeFolder(const CString& folder);
  // The window that stands for the system's dialog (this object's parent while it runs).
  CWnd* UiDialogWindow() { return &m_dialogWindow; }

  OPENFILENAME m_ofn{};

 protected:
  // WM_NOTIFY: true when handled, the answer in result.
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Notify(UINT code);
  BOOL m_open;
  CString m_path;
  std::vector<CString> m_paths;  // the selection when several files may be chosen
  CString m_folder;
  CWnd m_dialogWindow;
};
