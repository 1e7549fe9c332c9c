/*
 * Lists the linetypes of a file and either hands one back or loads them all into the drawing.
 * ReadFile fills three vectors that share one index, and each list row carries that index as its
 * item data. OnOK and the double click both go through TakeRow, which copies the three texts for
 * the caller to read after the dialog closes. ReloadAll works on the vectors directly and needs no
 * selected row.
 */
#include "drawcore/ui/CLoadLinetypeDialog.h"

#include <algorithm>

#include "base/core/KvBaseDll.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/patterns/KvPatternFile.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/core/ML.h"
#include "drawcore/ui/KvCloseOnListDoubleClick.h"
#include "drawcore/ui/KvLinetypeDialogTemplates.h"
#include "drawcore/ui/KvLinetypeLoader.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CFileDialog.h"
#include "platform/win/Profile.h"

namespace {

constexpr UINT kCloseDelay = 10;
constexpr wchar_t kProfileSection[] = L"KvDraw";
constexpr wchar_t kFolderKey[] = L"LineType";

// The folder of the host program's executable, with its trailing separator.
CString ProgramFolder() {
  // The size passed is one less than the buffer, so the last element stays zero. A failed call
  // gives length 0, hence an empty path without a slash and an empty result; C:\Apps\host.exe
  // gives C:\Apps\.
  wchar_t buffer[1024] = {};
  const DWORD length = GetModuleFileNameW(nullptr, buffer, 1023);
  CString path(CStringW(buffer, static_cast<int>(length)));
  const int slash = std::max(path.ReverseFind(_T('/')), path.ReverseFind(_T('\\')));
  return slash >= 0 ? path.Left(slash + 1) : CString();
}

// Each dialog text from the key named after its resource symbol, when the table has one.
void SetLanguageTexts(CWnd* dialog) {
  ML::setWindowText(dialog, "IDD_LOAD_LINETYPE_DIALOG", nullptr);
  ML::SetDlgItemTextW(dialog, IDC_OPENLINEFILE_BUTTON, "IDC_OPENLINEFILE_BUTTON", nullptr);
  ML::SetDlgItemTextW(dialog, IDC_LLUSE_STATIC, "IDC_LLUSE_STATIC", nullptr);
  ML::SetDlgItemTextW(dialog, IDC_RELOADALL_BUTTON, "IDC_RELOADALL_BUTTON", nullptr);
  ML::SetDlgItemTextW(dialog, IDOK, "IDOK", nullptr);
  ML::SetDlgItemTextW(dialog, IDCANCEL, "IDCANCEL", nullptr);
}

// The list over the hidden frame's rectangle.
void PlaceList(CWnd* dialog, CMyListCtrl& list) {
  // This rectangle serves only when the template has no frame control. Otherwise the frame's
  // screen rectangle is converted, since a child window is placed in its parent's client
  // coordinates.
  RECT r{0, 0, 300, 200};
  if (CWnd* frame = dialog->GetDlgItem(IDC_LINETYPE_LIST_FRAME)) {
    frame->GetWindowRect(&r);
    dialog->ScreenToClient(&r);
  }
  list.Create(r, dialog, IDC_LINETYPE_LIST);
  list.EnableSelection(TRUE);
}

}  // namespace

CLoadLinetypeDialog::CLoadLinetypeDialog(CWnd* parent)
    : CKvDrawDialog(IDD_LOAD_LINETYPE_DIALOG, parent), m_list(nullptr, nullptr, 1, 3, 20) {}

// The order matters: the list window must exist before it gets columns, and the columns must exist
// before ReadFile puts text into the second one.
BOOL CLoadLinetypeDialog::OnInitDialog() {
  CKvDrawDialog::OnInitDialog();
  SetLanguageTexts(this);
  PlaceList(this, m_list);
  m_list.SetColCount(2);
  m_list.SetColumn(0, ML::GetLanguageString("ID_LINETYPE", L"线型"), 25, TRUE);
  m_list.SetColumn(1, ML::GetLanguageString("ID_EXPLAIN", L"说明"), 70, TRUE);
  CString path;
  path.Format(_T("%s\\kv.lin"), Kv::GetDllPath().GetString());
  ReadFile(path);
  return TRUE;
}

// The old rows and texts go first, and the path is stored and shown before the read, so after a
// failure the field names the file that failed above an empty list.
void CLoadLinetypeDialog::ReadFile(const CString& path) {
  m_list.DeleteAllItems();
  m_names.clear();
  m_descriptions.clear();
  m_definitions.clear();
  m_path = path;
  if (CWnd* field = GetDlgItem(IDC_LINEFILE_PATH)) field->SetWindowText(m_path);
  if (!Kv::GetLinetypeFileContent(path, m_names, m_descriptions, m_definitions)) {
    // A partly read file must not leave rows without their texts.
    m_names.clear();
    m_descriptions.clear();
    m_definitions.clear();
    CString message;
    message.Format(ML::GetLanguageString("IDC_LoadFiled", L"加载线型文件 %s失败"),
                   path.GetString());
    Kv::KvMessageBox(message, MB_OK, GetSafeHwnd());
    return;
  }
  for (size_t i = 0; i < m_names.size(); ++i) {
    const int row = m_list.InsertItem(m_names[i]);
    // A name that could not be inserted is skipped, so from there on row numbers and vector
    // indexes may differ.
    if (row < 0) continue;
    // A missing description leaves the column empty. With three names and two descriptions, the
    // row of index 2 is listed, but TakeRow refuses it because 2 is not below 2.
    m_list.SetItemText(row, 1, i < m_descriptions.size() ? m_descriptions[i] : CString());
    // The index ties the row to its texts; TakeRow relies on it and not on the row number.
    m_list.SetItemData(row, static_cast<LPARAM>(i));
  }
}

// Every check comes before the first assignment, so a refused row leaves the texts taken earlier
// unchanged and the three texts always belong to the same linetype.
bool CLoadLinetypeDialog::TakeRow(int row) {
  if (row < 0 || row >= m_list.GetItemCount()) return false;
  const LPARAM index = m_list.GetItemData(row);
  if (index < 0 || static_cast<size_t>(index) >= m_names.size() ||
      static_cast<size_t>(index) >= m_descriptions.size() ||
      static_cast<size_t>(index) >= m_definitions.size())
    return false;
  m_name = m_names[static_cast<size_t>(index)];
  m_description = m_descriptions[static_cast<size_t>(index)];
  m_definition = m_definitions[static_cast<size_t>(index)];
  return true;
}

void CLoadLinetypeDialog::OnOK() {
  if (m_list.GetItemCount() <= 0) {
    Kv::KvMessageBox(ML::GetLanguageString("IDC_DataEmpty", L"数据为空.", L"Data null."), MB_OK,
                     GetSafeHwnd());
    return;
  }
  const int row = m_list.GetCurSel();
  if (row < 0 || row >= m_list.GetItemCount()) {
    Kv::KvMessageBox(ML::GetLanguageString("IDC_DataEmpty", L"选择的数据为空.", L"Data null."),
                     MB_OK, GetSafeHwnd());
    return;
  }
  // The dialog closes only when the texts were taken; otherwise it stays open for another choice.
  if (TakeRow(row)) CKvDrawDialog::OnOK();
}

void CLoadLinetypeDialog::ChooseFile() {
  const HWND active = KvDrawCommand::ActiveControlWindow();
  CFileDialog dialog(TRUE, L"lin", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     L"linetype files (*.lin)|*.lin||",
                     active != nullptr ? CWnd::FromHandlePermanent(active) : nullptr);
  // The program's folder is the default when the profile has no entry. The string must outlive
  // DoModal, because lpstrInitialDir holds only a pointer to its characters.
  const std::wstring folder =
      WinGetProfileString(kProfileSection, kFolderKey, CStringW(ProgramFolder()).GetString());
  dialog.m_ofn.lpstrInitialDir = folder.c_str();
  if (dialog.DoModal() != IDOK) return;
  const CString path = dialog.GetPathName();
  const int slash = std::max(path.ReverseFind(_T('/')), path.ReverseFind(_T('\\')));
  // The folder keeps its trailing separator.
  if (slash >= 0)
    WinWriteProfileString(kProfileSection, kFolderKey, CStringW(path.Left(slash + 1)).GetString());
  ReadFile(path);
}

void CLoadLinetypeDialog::ReloadAll() {
  QyDbDatabase* database = Kv::qydbCurDwg();
  // Names beyond the last definition are not loaded, whereas a missing description merely becomes
  // an empty one.
  for (size_t i = 0; i < m_names.size() && i < m_definitions.size(); ++i) {
    const CString description = i < m_descriptions.size() ? m_descriptions[i] : CString();
    QyDbLinetypeTableRecord* record =
        KvLinetypeLoader::MakeRecord(m_definitions[i], m_names[i], description, database);
    if (record == nullptr) {
      Kv::qyutPrintf(_T("%s"),
                     ML::GetLanguageString("ID_ARX_LINETYPE4", L"文件中的线型数据不正确，加载失败")
                         .GetString());
      // One bad definition does not stop the run; the linetypes after it are still loaded.
      continue;
    }
    KvLinetypeLoader::AddOrReplace(record, database, KvLinetypeLoader::Existing::kReplace);
  }
  // No row was taken here, so IDCANCEL tells a caller that reads the texts only after IDOK that
  // there is no choice to use.
  EndDialog(IDCANCEL);
}

BOOL CLoadLinetypeDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_OPENLINEFILE_BUTTON) {
      ChooseFile();
      return TRUE;
    }
    if (LOWORD(wParam) == IDC_RELOADALL_BUTTON) {
      ReloadAll();
      return TRUE;
    }
  }
  return CKvDrawDialog::OnCommand(wParam, lParam);
}

LRESULT CLoadLinetypeDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The helper gets TakeRow as its callback, so a row chosen by double click passes the same
  // checks as one confirmed with OK. A true result means the message is used up and the base class
  // must not see it.
  if (KvCloseOnListDoubleClick(*this, m_list, kCloseTimer, kCloseDelay, message, wParam,
                               [this](int row) { return TakeRow(row); }))
    return 0;
  return CKvDrawDialog::WindowProc(message, wParam, lParam);
}
