/*
 * Edits the command aliases held in m_set through three dependent lists: the category selects the
 * commands, and the command selects its aliases. FillCategories(), FillCommands() and
 * FillAliases() therefore run in that order, sharing m_category and m_command. Alias edits and
 * deletions change only m_set until OnOK() writes the user's file and loads it. Restore and import
 * do not wait for OK; they load and save at once. The chosen category and command are kept in the
 * profile.
 */
#include "plugins/cadtools/CQuickCommandSetDailog.h"

#include <algorithm>

#include "drawcore/control/KvDraw.h"
#include "platform/ui/CFileDialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinPath.h"
#include "plugins/cadtools/CadToolsResources.h"

namespace {

constexpr const wchar_t* kSection = L"KvCloud";
constexpr const TCHAR* kCategoryKey = _T("QuickCommandType");
constexpr const TCHAR* kCommandKey = _T("QuickCommandString");

void PlaceList(CMyListCtrl& list, CWnd* dialog, UINT frameId, UINT listId) {
  RECT place{0, 0, 100, 100};
  if (CWnd* frame = dialog->GetDlgItem(static_cast<int>(frameId))) {
    frame->GetWindowRect(&place);
    dialog->ScreenToClient(&place);
  }
  list.Create(place, dialog, listId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
  list.EnableSelection(TRUE);
}

void Columns(CMyListCtrl& list, std::vector<std::pair<CString, double>> columns) {
  list.SetColCount(static_cast<int>(columns.size()));
  list.SetColumn(columns, TRUE);
}

CString Upper(CString text) {
  text.MakeUpper();
  return text;
}

}  // namespace

CQuickCommandSetDailog::CQuickCommandSetDailog(CWnd* parent)
    : CDialog(IDD, parent),
      m_categoryList(nullptr, nullptr, 1, 3, 20),
      m_commandList(nullptr, nullptr, 2, 3, 20),
      m_aliasList(nullptr, nullptr, 1, 3, 20) {
  cadtools::RegisterCadToolsTemplates();
}

CString CQuickCommandSetDailog::UserFile() {
  CString path;
  path.Format(_T("%s/KvCADQuickCommand.txt"), KvDraw::GetUserPath().GetString());
  return path;
}

CString CQuickCommandSetDailog::DefaultFile() {
  CString path;
  path.Format(_T("%s/QuickCommand.txt"), KvDraw::GetOcxAppPath().GetString());
  return path;
}

BOOL CQuickCommandSetDailog::OnInitDialog() {
  CDialog::OnInitDialog();
  PlaceList(m_commandList, this, kCommandFrame, kCommandList);
  PlaceList(m_aliasList, this, kAliasFrame, kAliasList);
  PlaceList(m_categoryList, this, kCategoryFrame, kCategoryList);
  Columns(m_commandList, {{KvDraw::GetLanguageString("ID_QUICKDIALOG_CMDNAME", _T("命令名")), 8},
                          {KvDraw::GetLanguageString("ID_QUICKDIALOG_CMD", _T("命令")), 12}});
  Columns(m_aliasList,
          {{KvDraw::GetLanguageString("ID_QUICKDIALOG_QUICKCMD", _T("快捷命令")), 20}});
  Columns(m_categoryList, {{KvDraw::GetLanguageString("ID_QUICKDIALOG_TYPE", _T("分类")), 20}});
  // The remembered choice must be read before the lists are filled, because the fill methods
  // select by it. m_command holds the name from the command list's second column, such as Kv_Line,
  // not the caption in the first.
  m_category = KvDraw::GetProfileStringW(kCategoryKey, _T("绘图"), kSection);
  m_command = KvDraw::GetProfileStringW(kCommandKey, _T("Kv_Line"), kSection);
  // The default file is read only when the user's own file cannot be.
  if (!m_set.Read(UserFile())) (void)m_set.Read(DefaultFile());
  FillCategories();
  FillCommands();
  FillAliases();
  return TRUE;
}

void CQuickCommandSetDailog::FillCategories() {
  m_categoryList.DeleteAllItems();
  for (const auto& [name, commands] : m_set.Categories()) {
    const int row = m_categoryList.InsertItem(name.GetString());
    if (name == m_category) m_categoryList.SetCurSel(row);
  }
}

void CQuickCommandSetDailog::FillCommands() {
  m_commandList.DeleteAllItems();
  const auto category = m_set.Categories().find(m_category);
  // A remembered category that the set does not contain leaves the command list empty.
  if (category == m_set.Categories().end()) return;
  const std::vector<CString>& names = category->second;
  int selected = -1;
  for (const auto& [name, texts] : m_set.Commands()) {
    // The rows follow the order of Commands(), not that of the category's names. A name the
    // category lists but Commands() lacks gets no row.
    if (std::find(names.begin(), names.end(), name) == names.end()) continue;
    const int row = m_commandList.InsertItem(texts.empty() ? _T("") : texts.front().GetString());
    m_commandList.SetItemText(row, 1, name.GetString());
    if (name == m_command) selected = row;
  }
  // The first command is taken only when none is set, as after a change of category. A remembered
  // command that this category lacks stays in m_command, and no row is selected.
  if (selected < 0 && m_command.IsEmpty() && m_commandList.GetItemCount() > 0) {
    m_command = m_commandList.GetItemText(0, 1);
    selected = 0;
  }
  if (selected >= 0) m_commandList.SetCurSel(selected);
}

void CQuickCommandSetDailog::FillAliases() {
  m_aliasList.DeleteAllItems();
  if (m_command.IsEmpty() || m_set.Commands().count(m_command) == 0) return;
  // Each alias is a copy, so lowering its case for display leaves the set unchanged.
  for (CString alias : m_set.AliasesOf(m_command)) {
    alias.MakeLower();
    m_aliasList.InsertItem(alias.GetString());
  }
  if (m_aliasList.GetItemCount() > 0) m_aliasList.SetCurSel(0);
}

LRESULT CQuickCommandSetDailog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kListEventMessage && wParam != 0)
    return OnListEvent(*reinterpret_cast<const MyListEvent*>(wParam));
  return CDialog::WindowProc(message, wParam, lParam);
}

LRESULT CQuickCommandSetDailog::OnListEvent(const MyListEvent& event) {
  if (event.kind == MyListEvent::kSelChange && event.list == &m_categoryList) {
    m_category = m_categoryList.GetItemText(event.selectedItem, 0);
    // The old command belongs to the previous category. Emptying it first lets FillCommands()
    // choose the new category's first command.
    m_command.Empty();
    FillCommands();
    FillAliases();
    KvDraw::SetProfileString(kCategoryKey, m_category, kSection);
    // Saved after FillCommands(), which may have just set m_command.
    KvDraw::SetProfileString(kCommandKey, m_command, kSection);
    return 0;
  }
  if (event.kind == MyListEvent::kSelChange && event.list == &m_commandList) {
    m_command = m_commandList.GetItemText(event.selectedItem, 1);
    KvDraw::SetProfileString(kCommandKey, m_command, kSection);
    FillAliases();
    return 0;
  }
  if (event.list != &m_aliasList) return 0;
  if (event.kind == MyListEvent::kBeginEdit) {
    // The text before the edit is kept, because OnAliasEdited() needs it to tell the set which
    // alias is being replaced and to put it back if the new one is refused.
    m_editedText = m_aliasList.GetItemText(event.beginEditItem, 0);
    m_aliasList.ShowEdit(event.beginEditItem, 0, TRUE);
    return 0;
  }
  if (event.kind == MyListEvent::kEndEdit) return OnAliasEdited(event.endEditItem);
  return 0;
}

LRESULT CQuickCommandSetDailog::OnAliasEdited(int item) {
  const CString previous = m_editedText;
  m_editedText.Empty();
  CString message;
  // A result other than 0 means the set refused the alias, and message then holds the text shown
  // to the user.
  if (m_set.EndEdit(m_aliasList.GetItemText(item, 0), previous, m_command, message) != 0) {
    // The row goes back to what it held, so that the list never shows an alias not kept.
    m_aliasList.SetItemText(item, 0, previous.GetString());
    AfxMessageBox(message.GetString());
    return -1;
  }
  CString shown = Upper(m_aliasList.GetItemText(item, 0));
  shown.MakeLower();
  m_aliasList.SetItemText(item, 0, shown.GetString());
  return 0;
}

BOOL CQuickCommandSetDailog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kAdd:
      OnAdd();
      return TRUE;
    case kDelete:
      OnDelete();
      return TRUE;
    case kRestore:
      OnRestore();
      return TRUE;
    case kExport:
      OnExport();
      return TRUE;
    case kImport:
      OnImport();
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

void CQuickCommandSetDailog::OnAdd() {
  // The empty row exists only in the list. The set hears of the alias when the row's edit ends,
  // with an empty previous text.
  const int row = m_aliasList.InsertItem(_T(""));
  m_aliasList.SetCurSel(row);
}

void CQuickCommandSetDailog::OnDelete() {
  const int row = m_aliasList.GetCurSel();
  if (row < 0 || row >= m_aliasList.GetItemCount()) return;
  (void)m_set.Remove(m_aliasList.GetItemText(row, 0));
  // The row goes only after its text has been used to remove the alias from the set.
  m_aliasList.DeleteItem(row);
  const int count = m_aliasList.GetItemCount();
  // The next row moves up into the deleted one's index and is selected. Of three rows, deleting
  // row 1 selects row 1 again; deleting row 2 leaves a count of 2, so the selection goes to row 0.
  if (count > 0) m_aliasList.SetCurSel(row < count ? row : 0);
}

// Takes effect without OK: the defaults replace the set, are loaded as the active quick commands
// and are then written over the user's file.
void CQuickCommandSetDailog::OnRestore() {
  (void)m_set.Read(DefaultFile());
  FillCategories();
  FillCommands();
  FillAliases();
  (void)Kv::LoadQuickCommandFromFile(DefaultFile());
  CString message;
  (void)m_set.Write(UserFile(), message);
}

CString CQuickCommandSetDailog::ChooseSettingsFile(BOOL open) {
  CFileDialog chooser(open, _T("ini"), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      _T("kvcad set file(*.ini)|*.ini||"), this);
  // An empty path stands for a cancelled dialog, and both callers then return without a message.
  if (chooser.DoModal() != IDOK) return CString();
  return chooser.GetPathName();
}

void CQuickCommandSetDailog::OnExport() {
  const CString path = ChooseSettingsFile(FALSE);
  if (path.IsEmpty()) return;
  CString message;
  // Writes the set as it stands in the dialog, including alias changes not yet confirmed with OK.
  // The user's own file is not touched.
  AfxMessageBox(m_set.Write(path, message) ? _T("保存设置成功") : message.GetString());
}

void CQuickCommandSetDailog::OnImport() {
  const CString path = ChooseSettingsFile(TRUE);
  if (path.IsEmpty()) return;
  // The file is read into a separate set, so one that cannot be read or has no categories leaves
  // m_set and the lists as they were.
  cadtools::KvQuickCommandSet imported;
  if (!imported.Read(path) || imported.Categories().empty()) {
    AfxMessageBox(_T("加载设置文件失败"));
    return;
  }
  m_set = imported;
  FillCategories();
  FillCommands();
  FillAliases();
  AfxMessageBox(_T("加载设置成功"));
  (void)Kv::LoadQuickCommandFromFile(path);
  CString message;
  (void)m_set.Write(UserFile(), message);
}

void CQuickCommandSetDailog::OnOK() {
  CString message;
  // On a failed write the dialog stays open with the edits still in m_set. The file must be
  // written before the load that follows, which reads the same file back.
  if (!m_set.Write(UserFile(), message)) {
    AfxMessageBox(message.GetString());
    return;
  }
  (void)Kv::LoadQuickCommandFromFile(UserFile());
  AfxMessageBox(_T("保存设置成功"));
  CDialog::OnOK();
}
