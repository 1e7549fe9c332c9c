/*
 * Turns four menu files of rows and columns into window menus and runs the commands behind their
 * items. LoadMenus checks that the files are there, then reads them through ReadMenuFile, which
 * walks the rows with one shared row index and recurses for nested pop-ups. AddItem gives an
 * accepted row its id, its picture and an entry in m_items. UpdateCommandUI and RunItem later go
 * from an id back to that entry, and both refuse to act without a menu bar. Dynamic ids come from
 * the shared KvMenuIdCounter, so numbering does not start again with each file.
 */
#include "cadshell/CMenuBarManager.h"

#include <array>

#include "base/core/KvDebug.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadshell/KvMenuIdCounter.h"
#include "cadshell/KvMenuIds.h"
#include "cadshell/KvMenuResourceModules.h"
#include "cadshell/public/KvCAD.h"
#include "drawcore/analysis/KvStrList.h"
#include "drawcore/analysis/KvStrListFile.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/ui/KvBarDefinitionFile.h"
#include "drawcore/ui/KvBarMenuBlocks.h"
#include "drawcore/ui/KvBarPaths.h"
#include "drawcore/ui/KvBarResourceModule.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CXTPCommandBars.h"
#include "platform/ui/CXTPImageManager.h"
#include "platform/ui/CXTPMDIFrameWnd.h"
#include "platform/ui/CXTPMenuBar.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/CFile.h"
#include "platform/win/Crt.h"

namespace {

constexpr const wchar_t* kMagic = L"KvDrawMenuBarFile";
constexpr const wchar_t* kPopupStart = L"POPMENUS";
constexpr const wchar_t* kPopupEnd = L"POPMENUE";
constexpr const wchar_t* kSeparator = L"SEPARATOR";
constexpr const wchar_t* kDefaultTitle = L"主菜单";
constexpr const wchar_t* kPropertiesCommand = L"Kv_Properties";

struct FixedId {
  const wchar_t* name;
  UINT id;
};

// The names are matched letter for letter with a column of the menu rows, so BUTTOM has to stay
// spelled this way. The array size must equal the number of rows: a larger one would leave null
// names, and the constructor builds a std::wstring from each name.
constexpr std::array<FixedId, 17> kFixedIds = {{
    {L"ID_REDO_BUTTOM", KvMenuIds::kRedo},
    {L"ID_UNDO_BUTTOM", KvMenuIds::kUndo},
    {L"ID_NEW_BUTTOM", 57600},
    {L"ID_OPEN_BUTTOM", 57601},
    {L"ID_OPENDWG_BUTTOM", KvMenuIds::kOpenDwg},
    {L"ID_FILE_SAVE", 57603},
    {L"ID_FILE_SAVE_AS", 57604},
    {L"ID_FILE_SAVEDWG_AS", 312},
    {L"ID_APP_EXIT", 57665},
    {L"ID_FILE_MRU_FILE1", 57616},
    {L"ID_WINDOW_LIST", 35000},
    {L"ID_WINDOW_CASCADE", 57650},
    {L"ID_WINDOW_TILE_HORZ", 57651},
    {L"ID_WINDOW_TILE_VERT", 57652},
    {L"ID_WINDOW_ARRANGE", 57649},
    {L"ID_WINDOW_CLOSE_ALL", 313},
    {L"ID_WINDOW_CLOSE", 314},
}};

std::wstring Key(const CString& text) {
  return std::wstring(text.GetString(), static_cast<size_t>(text.GetLength()));
}

// False without a command stack as well as for an empty or unknown name. Since AddItem asks while
// the files are read, a command has to be registered before LoadMenus to get a menu item.
bool Registered(const CString& command) {
  const QyEdCommandStack* stack = Kv::qyedRegCmds();
  return stack && !command.IsEmpty() && stack->lookupGlobalCmd(command.GetString()) != nullptr;
}

bool FileExists(const CString& path) {
  CFileStatus status;
  return CFile::GetStatus(path, status) != FALSE;
}

void DebugLine(const CString& text) {
  Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d", KvDebug::ProcFilePath(__FILE__).GetString(),
                            __LINE__);
  Kv::BugObj().OutInfoEndNoFormat(text.GetString());
}

}  // namespace

// One menu file while it is read: its rows, its header module and mask, and the item modules
// it names (each looked for once).
struct CMenuBarManager::FileState {
  KvStrListFile rows;
  CString moduleName;
  const KvBarResourceModule* module = nullptr;
  COLORREF mask = RGB(0, 0, 255);
  KvMenuResourceModules modules{KvBarPaths::ResourceFolder()};

  // Looks at one cell without moving the reader's row index; a row that cannot be read counts as
  // empty text.
  CString Column(int row, int column) {
    KvStrList list;
    if (rows.GetRowAt(row, list) != 1) return CString();
    return list.GetStrAt(column);
  }
};

CMenuBarManager::CMenuBarManager() {
  for (const FixedId& fixed : kFixedIds) m_fixedIds.emplace(fixed.name, fixed.id);
}

CMenuBarManager::~CMenuBarManager() {
  m_items.clear();
  m_noDocumentMenu.reset();
  m_browseMenu.reset();
  m_editMenu.reset();
  m_browserPaneMenu.reset();
}

CString CMenuBarManager::MenuFolder() const {
  return m_menuFolder.IsEmpty() ? KvDraw::GetOcxAppPath() : m_menuFolder;
}

// The bar leaves the command bars before the menus are freed, so that it does not outlive the
// menus it may show. The frame used here is the one of the earlier load, which is why LoadMenus
// calls this before it stores the new frame. The entries in m_items stay.
void CMenuBarManager::DropMenus() {
  if (m_menuBar && m_frame && m_frame->GetCommandBars())
    m_frame->GetCommandBars()->Remove(m_menuBar);
  m_menuBar = nullptr;
  m_noDocumentMenu.reset();
  m_browseMenu.reset();
  m_editMenu.reset();
  m_browserPaneMenu.reset();
}

bool CMenuBarManager::LoadMenus(CXTPMDIFrameWnd* frame) {
  DropMenus();
  m_frame = frame;
  m_leftOut = 0;
  const CString folder = MenuFolder();
  std::array<CString, 4> paths;
  const std::array<const wchar_t*, 4> names = {L"kvcadc_cloud.mnu", L"kvcadc_cloud_edit.mnu",
                                               L"kvcad_cloud.mnu", L"kvcloud.mnu"};
  // All four files are looked for before the first is read, so a missing one adds no item and uses
  // up no id. The old menus are gone by then all the same.
  for (size_t i = 0; i < names.size(); ++i) {
    paths[i].Format(L"%s\\%s", folder.GetString(), names[i]);
    if (!FileExists(paths[i])) return false;
  }
  // The image list is created once and kept over later loads; their pictures are added behind the
  // earlier ones.
  if (!m_images.IsCreated()) m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 1);

  CString title;
  bool headerRead = false;
  CString fileTitle;
  m_browseMenu = ReadMenuFile(paths[0], fileTitle, headerRead);
  // The last of the three files with a valid header decides the title, even with an empty one.
  // Titles "A", "B" and "C" give "C"; "A", "B" and an empty third give the default title.
  if (headerRead) title = fileTitle;
  headerRead = false;
  m_editMenu = ReadMenuFile(paths[1], fileTitle, headerRead);
  if (headerRead) title = fileTitle;
  headerRead = false;
  m_noDocumentMenu = ReadMenuFile(paths[2], fileTitle, headerRead);
  if (headerRead) title = fileTitle;

  bool built = false;
  // The browser pane's file is read only when the three drawing menus exist, and its title is not
  // used for the bar.
  if (m_browseMenu && m_editMenu && m_noDocumentMenu) {
    CString paneTitle;
    m_browserPaneMenu = ReadMenuFile(paths[3], paneTitle, headerRead);
    if (title.IsEmpty()) title = kDefaultTitle;
    CXTPCommandBars* bars = frame ? frame->GetCommandBars() : nullptr;
    m_menuBar = bars ? bars->SetMenu(title.GetString(), KvMenuIds::kMenuBarResource) : nullptr;
    // The menu bar keeps to the top of the frame, across its whole width.
    if (m_menuBar) m_menuBar->EnableDocking(xtpFlagAlignTop | xtpFlagStretched);
    built = m_menuBar != nullptr;
  }
  if (m_leftOut > 0) {
    CString line;
    line.Format(L"菜单命令的id已经用完，%d个菜单项没有加入菜单", m_leftOut);
    DebugLine(line);
  }
  return built;
}

// Row 0 is the header: column 0 the magic word, 1 the picture module, 2 the mask colour, 4 the
// title. headerRead tells the caller whether title was set, which a null result alone does not: a
// file with a good header but no pop-up also returns null.
std::unique_ptr<CMenu> CMenuBarManager::ReadMenuFile(const CString& path, CString& title,
                                                     bool& headerRead) {
  headerRead = false;
  FileState file;
  if (file.rows.Open(path) != 1 || file.rows.GetRowCount() < 1) return nullptr;
  KvStrList header;
  file.rows.GetRowAt(0, header);
  if (header.GetStrAt(0) != kMagic) return nullptr;
  headerRead = true;
  file.moduleName = header.GetStrAt(1);
  file.module = file.modules.Module(file.moduleName);
  file.mask = KvBarDefinitionFile::ParseMask(header.GetStrAt(2));
  title = header.GetStrAt(4);

  auto menu = std::make_unique<CMenu>();
  menu->CreatePopupMenu();
  bool found = false;
  int row = 1;
  while (row < file.rows.GetRowCount()) {
    KvStrList columns;
    file.rows.GetRowAt(row++, columns);
    if (columns.GetStrAt(0) != kPopupStart) continue;  // nothing else lives at the top level
    found = true;
    CMenu* popup = menu->AppendPopupMenu(columns.GetStrAt(1).GetString());
    // row already stands behind the opening row, and the call moves it past the matching closing
    // row, so this loop goes on with the next top-level pop-up.
    ReadPopupItems(file, *popup, row, 1);
  }
  // A file without a pop-up gives no menu. It added no item either, so the items of the files
  // read before keep running their commands.
  if (!found) return nullptr;
  return menu;
}

// Recursion and loops share row by reference, so a nested pop-up's rows are consumed once and the
// outer level resumes behind them. Missing closing rows do no harm: the end of the file ends every
// level.
void CMenuBarManager::ReadPopupItems(FileState& file, CMenu& menu, int& row, int depth) {
  while (row < file.rows.GetRowCount()) {
    KvStrList columns;
    file.rows.GetRowAt(row++, columns);
    const CString first = columns.GetStrAt(0);
    if (first == kPopupEnd) return;
    if (first == kPopupStart) {
      // A file cannot nest the reader (and the kit's copy of the menu) out of its stack: a
      // pop-up deeper than the limit is not built, its rows are passed over.
      if (depth >= KvBarMenuBlocks::kMaxMenuDepth) {
        // Counts open pop-ups until the skipped one is closed. For the rows POPMENUS, item,
        // POPMENUE, POPMENUE the count goes 1, 2, 2, 1, 0, and the last step of the loop leaves
        // row behind the final POPMENUE, where this level continues.
        for (int open = 1; row < file.rows.GetRowCount() && open > 0; ++row) {
          const CString word = file.Column(row, 0);
          if (word == kPopupStart) ++open;
          if (word == kPopupEnd) --open;
        }
        continue;
      }
      CMenu* popup = menu.AppendPopupMenu(columns.GetStrAt(1).GetString());
      ReadPopupItems(file, *popup, row, depth + 1);
    } else if (first == kSeparator) {
      menu.AppendMenu(MF_SEPARATOR);
    } else {
      AddItem(file, menu, columns);
    }
  }
}

void CMenuBarManager::AddItem(FileState& file, CMenu& menu, KvStrList& row) {
  const CString command = row.GetStrAt(1);
  if (!Registered(command)) return;
  if (command == kPropertiesCommand && !KvDraw::IsEnablePropertyEditWindow()) return;
  KvMenuIdCounter& counter = KvMenuIdCounter::Instance();
  // Past the last dynamic id an item could only share an id with an earlier item, and choosing
  // it would run that item's command: it is left out.
  if (counter.Spent()) {
    ++m_leftOut;
    return;
  }
  const CString caption = row.GetStrAt(0);
  const int image = ItemImage(file, row.GetStrAt(2), row.GetStrAt(3));
  const UINT id = ItemId(row.GetStrAt(6));
  const CString numberText = row.GetStrAt(5);
  // -1 marks an item without a number, the kind that RunItem executes.
  const int number = KvDraw::IsNumerical(numberText) ? _wtoi(numberText.GetString()) : -1;

  menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(id), caption.GetString());
  if (image >= 0) {
    // The extracted icon belongs to the caller and has to be destroyed here, or each item with a
    // picture would leak one handle.
    HICON icon = m_images.ExtractIcon(image);
    XTPImageManager()->SetIcon(icon, id, CSize(16, 16));
    DestroyIcon(icon);
  }
  // The first item read with an id keeps the entry. If two files both use ID_FILE_SAVE, both menus
  // show their own caption, but choosing either runs the command of the row read first.
  if (m_items.find(id) == m_items.end()) {
    auto item = std::make_unique<KvMenuBarItem>();
    item->imageIndex = image;
    item->caption = caption;
    item->tip = row.GetStrAt(4);
    item->command = command;
    item->number = number;
    m_items.emplace(id, std::move(item));
  }
  // The counter moves on for an item with a fixed id too. If it stands at n and a fixed item
  // comes, the next dynamic item gets n + 1.
  counter.Advance();
}

// Gives the picture's index in m_images, or -1 for an item without one. An item module that names
// the header's module again, compared by completed name, needs no second lookup.
int CMenuBarManager::ItemImage(FileState& file, const CString& bitmap, const CString& module) {
  const KvBarResourceModule* current = file.module;
  bool itemModule = false;
  if (!module.IsEmpty() && KvMenuResourceModules::CompletedName(module) !=
                               KvMenuResourceModules::CompletedName(file.moduleName)) {
    itemModule = true;
    // A module that is not there leaves the file's module current.
    if (const KvBarResourceModule* named = file.modules.Module(module)) current = named;
  }
  if (!(itemModule || !file.moduleName.IsEmpty()) || bitmap.IsEmpty() || !current) return -1;
  // Tables hold pictures by number and by name alike.
  const UiImage* picture = current->Bitmap(bitmap);
  return picture ? m_images.Add(*picture, file.mask) : -1;
}

// A fixed name that the table does not know is no error: the item gets the current dynamic id,
// just as with an empty name.
UINT CMenuBarManager::ItemId(const CString& fixedName) {
  if (!fixedName.IsEmpty()) {
    const auto fixed = m_fixedIds.find(Key(fixedName));
    if (fixed != m_fixedIds.end()) return fixed->second;
  }
  return KvMenuIdCounter::Instance().Current();
}

const KvMenuBarItem* CMenuBarManager::FindItem(UINT id) const {
  const auto it = m_items.find(id);
  return it == m_items.end() ? nullptr : it->second.get();
}

bool CMenuBarManager::UpdateCommandUI(CCmdUI* commandUI) {
  if (!commandUI || !m_menuBar) return false;
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  const KvMenuBarItem* item = FindItem(commandUI->m_nID);
  if (!control || !item) return false;
  // Redo and undo follow the drawing control's own history; the other items follow the flag stored
  // with them.
  if (commandUI->m_nID == KvMenuIds::kRedo)
    commandUI->Enable(KvDraw::HasRedo(control) ? TRUE : FALSE);
  else if (commandUI->m_nID == KvMenuIds::kUndo)
    commandUI->Enable(KvDraw::HasUndo(control) ? TRUE : FALSE);
  else
    commandUI->Enable(item->enabled != 0 ? TRUE : FALSE);
  return true;
}

bool CMenuBarManager::RunItem(UINT id) {
  const KvMenuBarItem* item = FindItem(id);
  if (!m_menuBar || !item) return false;
  // The refresh may reach code that reads the menus again: the item is copied first.
  const CString command = item->command;
  const int number = item->number;
  if (m_frame) m_frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
  // An item with a number, say 3, runs nothing here, yet the result is true because the id was
  // found.
  if (number == -1)
    KvDraw::SendStringToExecute(KvCAD::getCurrentKvDraw(), command.GetString(), true, false, true,
                                nullptr, false, false);
  return true;
}
