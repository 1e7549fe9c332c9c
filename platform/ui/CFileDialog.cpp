/*
 * Runs a file dialog as two windows: a popup standing for the system's dialog and, inside it, this
 * object's own window, made from the caller's template or empty. DoModal builds both, sends
 * CDN_INITDONE, runs the modal loop and takes both down. Meanwhile the Ui functions change the
 * selection or folder first and then call Notify, so a handler of the notice reads the new state.
 */
#include "platform/ui/CFileDialog.h"

#include <algorithm>

#include "platform/ui/CWinApp.h"
#include "platform/ui/UiResources.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName,
                         DWORD flags, LPCTSTR filter, CWnd* parent, DWORD /*size*/,
                         BOOL /*vistaStyle*/)
    : CDialog(0, parent), m_open(openFileDialog) {
  m_ofn.lStructSize = sizeof(OPENFILENAME);
  m_ofn.Flags = flags | OFN_EXPLORER;
  // The extension and filter are kept as pointers, so the caller's strings must outlive their use
  // through m_ofn; the file name is copied.
  m_ofn.lpstrDefExt = defaultExtension;
  m_ofn.lpstrFilter = filter;
  if (fileName != nullptr) m_path = fileName;
}

CFileDialog::~CFileDialog() {
  if (m_dialogWindow.GetSafeHwnd() != nullptr) m_dialogWindow.DestroyWindow();
}

CString CFileDialog::GetFileName() const {
  const int slash = std::max(m_path.ReverseFind(_T('/')), m_path.ReverseFind(_T('\\')));
  return m_path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind(_T('.'));
  // Looks in the file name only, so a dot in a folder name does not count: "x.tar.gz" gives "gz",
  // "a.b/read" gives nothing.
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

void CFileDialog::Notify(UINT code) {
  // Before the window exists a selection is stored without a notice.
  if (m_hWnd == nullptr) return;
  OFNOTIFY notice{};
  notice.hdr.hwndFrom = m_dialogWindow.GetSafeHwnd();
  notice.hdr.idFrom = 0;
  notice.hdr.code = code;
  // Points at the live m_ofn, so a handler sees the dialog's own record. The notice itself is on
  // the stack and must not be kept after the handler returns.
  notice.lpOFN = &m_ofn;
  SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
}

void CFileDialog::UiSelectFile(const CString& path) {
  m_paths.assign(1, path);
  m_path = path;
  const int slash = std::max(path.ReverseFind(_T('/')), path.ReverseFind(_T('\\')));
  // "C:\a\b.txt" makes "C:\a" current; a bare file name leaves the folder as it was.
  if (slash >= 0) m_folder = path.Left(slash);
  Notify(CDN_SELCHANGE);
}

void CFileDialog::UiSelectFiles(const std::vector<CString>& paths) {
  if (paths.empty()) return;
  if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT)) {
    UiSelectFile(paths.back());
    return;
  }
  m_paths = paths;
  // GetPathName answers the first of several files, whereas the single-file case above takes the
  // last.
  m_path = paths.front();
  const int slash = std::max(m_path.ReverseFind(_T('/')), m_path.ReverseFind(_T('\\')));
  if (slash >= 0) m_folder = m_path.Left(slash);
  Notify(CDN_SELCHANGE);
}

std::vector<CString> CFileDialog::GetPathNames() const {
  if (m_path.IsEmpty()) return {};
  // m_paths is empty when the path came from the constructor and nothing was selected since.
  if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT) || m_paths.empty()) return {m_path};
  return m_paths;
}

void CFileDialog::UiChangeFolder(const CString& folder) {
  m_folder = folder;
  m_paths.clear();
  // With the path cleared, an OK before the next selection makes DoModal answer IDCANCEL.
  m_path.Empty();
  Notify(CDN_FOLDERCHANGE);
}

BOOL CFileDialog::OnNotify(WPARAM, LPARAM, LRESULT* result) {
  if (result) *result = 0;
  return FALSE;
}

LRESULT CFileDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    LRESULT result = 0;
    if (OnNotify(wParam, lParam, &result)) return result;
    // Notices stop here even when unhandled; they do not reach CDialog.
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

INT_PTR CFileDialog::DoModal() {
  UiDialogTemplate child;
  if (m_ofn.Flags & OFN_ENABLETEMPLATE) {
    // Only a template named by an integer id is accepted, not one named by a string.
    if (m_ofn.lpTemplateName == nullptr || !IS_INTRESOURCE(m_ofn.lpTemplateName)) return -1;
    const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(m_ofn.lpTemplateName));
    HINSTANCE module = m_ofn.hInstance ? m_ofn.hInstance : AfxGetResourceHandle();
    const UiDialogTemplate* found = UiFindDialogTemplate(module, id);
    if (found == nullptr) return -1;
    // A copy, because the style is changed below and the registered template must stay as it is.
    child = *found;
    m_nIDHelp = id;
  }
  // The window sits inside the popup, so it has to be a child whatever the template says.
  child.style = (child.style & ~WS_POPUP) | WS_CHILD | WS_VISIBLE;
  // The dialog opens in the folder the caller names.
  if (m_ofn.lpstrInitialDir != nullptr && m_ofn.lpstrInitialDir[0] != 0)
    m_folder = m_ofn.lpstrInitialDir;
  HWND owner = PreModal();
  m_ofn.hwndOwner = owner;
  const TCHAR* title = m_open ? _T("Open") : _T("Save As");
  if (!m_dialogWindow.CreateEx(0, _T("#32770"), m_ofn.lpstrTitle ? m_ofn.lpstrTitle : title,
                               WS_POPUP, RECT{0, 0, 640, 420}, owner, 0))
    return -1;
  // An owner that was already disabled is left alone, and so is not enabled at the end.
  const bool disableOwner = owner != nullptr && ::IsWindowEnabled(owner);
  if (disableOwner) ::EnableWindow(owner, FALSE);
  m_nModalResult = -1;
  // Marked before the window is made, so that OnInitDialog or the CDN_INITDONE handler can already
  // end the dialog; the loop is then skipped.
  SetContinueModal();
  if (CreateDlgIndirect(child, &m_dialogWindow)) {
    m_dialogWindow.ShowWindow(SW_SHOW);
    Notify(CDN_INITDONE);
    if (ContinueModal()) RunModalLoop(MLF_SHOWONIDLE);
  }
  EndModalLoop(m_nModalResult);
  // The owner is enabled before the popup goes, so that it can become active again.
  if (disableOwner) ::EnableWindow(owner, TRUE);
  DestroyWindow();
  m_dialogWindow.DestroyWindow();
  PostModal();
  // Still -1 when this object's window could not be made.
  if (m_nModalResult == -1) return -1;
  // The system's OK needs a file.
  return m_nModalResult == IDOK && !m_path.IsEmpty() ? IDOK : IDCANCEL;
}
