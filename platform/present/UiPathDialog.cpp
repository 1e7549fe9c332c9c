/*
 * Asks for a path in a small modal dialog and hands the answer to the file dialog or folder
 * browser it runs for. Each Answer registers the template with its caption and label, then
 * constructs the dialog, runs it and ends the asking dialog with OK or cancel. Each constructor
 * sets just one of the two owner pointers, and OnInitDialog and OnOK branch on which one is set.
 * OnOK leaves the accepted path in m_path, where Answer reads it for the file dialog.
 */
#include "platform/present/UiPathDialog.h"

#include <algorithm>

#include "platform/ui/CButton.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/UiFolderBrowser.h"

namespace {

constexpr UINT kPathTemplate = 0x7F0C;
constexpr UINT kBoxId = 0x7F0D;

}  // namespace

UiPathDialog::UiPathDialog(CFileDialog& fileDialog)
    : CDialog(kPathTemplate, fileDialog.UiDialogWindow()), m_fileDialog(&fileDialog) {}

UiPathDialog::UiPathDialog(UiFolderBrowser& folderBrowser)
    : CDialog(kPathTemplate, &folderBrowser), m_folderBrowser(&folderBrowser) {}

// For "Text|*.txt;*.log||" the bar is at 4, the rest is cut at ";" to "*.txt" and the result is
// "txt". Only the part after the last dot counts, so "*.tar.gz" gives "gz".
CString UiPathDialog::FirstExtension(const CString& filter) {
  // The second field is the first filter's patterns.
  const int bar = filter.Find(_T('|'));
  if (bar < 0) return CString();
  CString patterns = filter.Mid(bar + 1);
  const int end = patterns.FindOneOf(_T("|;"));
  if (end >= 0) patterns = patterns.Left(end);
  patterns.Trim();
  const int dot = patterns.ReverseFind(_T('.'));
  if (dot < 0) return CString();
  const CString extension = patterns.Mid(dot + 1);
  // A wildcard cannot be put on a file name: "*.*" leaves "*" here, which becomes the empty
  // string.
  return extension.Find(_T('*')) >= 0 || extension.Find(_T('?')) >= 0 ? CString() : extension;
}

BOOL UiPathDialog::OnInitDialog() {
  // The folder browser's own window has nothing to show and is hidden: the box stands over the
  // window that asked for the folder.
  CWnd* asking = m_folderBrowser != nullptr ? m_folderBrowser->GetParent() : nullptr;
  CenterWindow(asking);
  m_box = dynamic_cast<CEdit*>(GetDlgItem(static_cast<int>(kBoxId)));
  if (m_box != nullptr) {
    m_box->SetWindowText(m_fileDialog != nullptr ? m_fileDialog->GetPathName().GetString()
                                                 : m_folderBrowser->UiSelectedFolder().GetString());
    // With everything selected, typing replaces the offered path at once.
    m_box->SetSel(0, -1);
    m_box->SetFocus();
  }
  return CDialog::OnInitDialog();
}

// Does not call the base class: each branch either ends the dialog itself or returns with it still
// open.
void UiPathDialog::OnOK() {
  CString path = m_box != nullptr ? m_box->GetWindowText() : CString();
  path.Trim();
  if (path.IsEmpty()) {
    EndDialog(IDCANCEL);
    return;
  }
  if (m_folderBrowser != nullptr) {
    // The browser takes existing folders only; another path stays in the box to be mended.
    if (!m_folderBrowser->UiSelectFolder(path)) {
      // m_box is not null here: without a box the path is empty and the dialog has already ended
      // with cancel.
      m_box->SetSel(0, -1);
      m_box->SetFocus();
      return;
    }
    m_path = path;
    EndDialog(IDOK);
    return;
  }
  // ReverseFind gives -1 for a missing separator, so a bare name is searched from 0. In
  // "/a.b/plan" the slash is at 4 and only "plan" is searched, so the folder's dot does not pass
  // for an extension.
  const int slash = std::max(path.ReverseFind(_T('/')), path.ReverseFind(_T('\\')));
  if (path.Mid(slash + 1).Find(_T('.')) < 0) {
    CString extension = FirstExtension(
        m_fileDialog->m_ofn.lpstrFilter ? CString(m_fileDialog->m_ofn.lpstrFilter) : CString());
    // The default extension is only the second choice: with the filter "All|*.*||" and the default
    // "txt", "plan" becomes "plan.txt".
    if (extension.IsEmpty() && m_fileDialog->m_ofn.lpstrDefExt != nullptr)
      extension = m_fileDialog->m_ofn.lpstrDefExt;
    if (!extension.IsEmpty()) path += _T(".") + extension;
  }
  m_path = path;
  EndDialog(IDOK);
}

namespace {

// Both Answer overloads register under the same id, so this has to run again before each dialog to
// give it the right caption and label. The box ends at 60 + 192 = 252 and Cancel at 202 + 50 =
// 252, which leaves 8 of the width of 260, as at the left.
void RegisterPathTemplate(const CString& caption, const TCHAR* label) {
  UiDialogTemplate t;
  t.id = kPathTemplate;
  t.caption = caption;
  t.cx = 260;
  t.cy = 60;
  t.items.push_back(UiDialogItem{_T("STATIC"), 0xFFFF, label, 0, 8, 10, 50, 10});
  t.items.push_back(UiDialogItem{_T("EDIT"), kBoxId, CString(), WS_VISIBLE | WS_TABSTOP | WS_BORDER,
                                 60, 8, 192, 14});
  t.items.push_back(UiDialogItem{_T("BUTTON"), IDOK, _T("OK"),
                                 BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 146, 38, 50, 14});
  t.items.push_back(UiDialogItem{_T("BUTTON"), IDCANCEL, _T("Cancel"),
                                 BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 202, 38, 50, 14});
  UiRegisterDialogTemplate(nullptr, t);
}

}  // namespace

void UiPathDialog::Answer(CFileDialog& fileDialog) {
  CString caption = fileDialog.IsOpenDialog() ? _T("Open") : _T("Save As");
  if (fileDialog.m_ofn.lpstrTitle != nullptr) caption = fileDialog.m_ofn.lpstrTitle;
  RegisterPathTemplate(caption, _T("File name:"));
  UiPathDialog dialog(fileDialog);
  if (dialog.DoModal() == IDOK) {
    // The path goes in before EndDialog, so the file dialog already holds it when it ends.
    fileDialog.UiSelectFile(dialog.Path());
    fileDialog.EndDialog(IDOK);
  } else {
    fileDialog.EndDialog(IDCANCEL);
  }
}

void UiPathDialog::Answer(UiFolderBrowser& folderBrowser) {
  const CString title = folderBrowser.UiTitle();
  RegisterPathTemplate(title.IsEmpty() ? CString(_T("Browse For Folder")) : title, _T("Folder:"));
  folderBrowser.ShowWindow(SW_HIDE);
  UiPathDialog dialog(folderBrowser);
  // Nothing is copied on OK: OnOK has already selected the folder in the browser through
  // UiSelectFolder.
  folderBrowser.EndDialog(dialog.DoModal() == IDOK ? IDOK : IDCANCEL);
}
