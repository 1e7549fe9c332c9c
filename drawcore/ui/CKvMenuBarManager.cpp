#include "drawcore/ui/CKvMenuBarManager.h"

#include "base/core/KvBaseDll.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "drawcore/network/CDownLoadToTempFile.h"
#include "drawcore/ui/CMyKvMenuBar.h"
#include "drawcore/ui/KvBarBitmapSource.h"
#include "drawcore/ui/KvBarCommandIds.h"
#include "drawcore/ui/KvBarDefinitionFile.h"
#include "drawcore/ui/KvBarMenuBlocks.h"
#include "drawcore/ui/KvBarPaths.h"
#include "drawcore/ui/KvBarRow.h"
#include "drawcore/ui/KvBarWebHosts.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvDownLoad.h"
#include "kernel/desktop/KvSearchPath.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CXTPCommandBars.h"
#include "platform/ui/CXTPControlPopup.h"
#include "platform/ui/CXTPImageManager.h"
#include "platform/ui/CXTPPopupBar.h"
#include "platform/win/FileApi.h"

namespace {

constexpr UINT kMenuBarResourceId = 4131;
constexpr const wchar_t* kDefaultTitle = L"主菜单";

bool IsAbsolute(const CString& path) {
  if (path.IsEmpty()) return false;
  const wchar_t first = path.GetAt(0);
  return first == L'/' || first == L'\\' || (path.GetLength() >= 2 && path.GetAt(1) == L':');
}

bool FileExists(const CString& path) { return !KvBarPaths::ExistingFile(path).empty(); }

// Passes over the rows of a block whose "POPMENUS" is at `row - 1`, up to its matching
// "POPMENUE"; `row` ends past it.
}  // namespace

CKvMenuBarManager::CKvMenuBarManager() = default;

CKvMenuBarManager::~CKvMenuBarManager() { Clear(); }

const KvBarRowRules& CKvMenuBarManager::Rules() {
  if (m_rules) return *m_rules;
  m_systemRules = std::make_unique<KvBarRowRules>(KvBarRowRules::FromSystem());
  return *m_systemRules;
}

void CKvMenuBarManager::ResetImages() {
  m_images.DeleteImageList();
  m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 1);
}

void CKvMenuBarManager::SetMenuFile(const CString& text) {
  m_menuFile = text;
  m_webFolder.Empty();
  if (!KvT::IsWebPath(text)) return;
  std::unique_ptr<CDownLoadToTempFile> download = KvBarWebHosts::Fetch(text);
  if (!download) {
    // The fallback is a file of the resource folder: it has no web folder of its own.
    m_menuFile = L"ErrowWebMenu.mnu";
    return;
  }
  m_menuFile = download->Path();
  m_downloads.push_back(std::move(download));
  CString lower = text;
  lower.MakeLower();
  m_webFolder = lower.Left(lower.ReverseFind(L'/'));
}

CString CKvMenuBarManager::GetMenuFilePath(const CString& text) const {
  const CString folder = KvBarPaths::ResourceFolder();
  if (text.IsEmpty()) {
    const bool browser = m_isBrowser && m_isBrowser();
    return folder + (browser ? L"\\kvbrowner.mnu" : L"\\kvmenu.mnu");
  }
  return IsAbsolute(text) ? text : folder + L"\\" + text;
}

int CKvMenuBarManager::CreateMenuBar(CXTPCommandBars* bars, bool show) {
  if (!bars) return 0;
  if (m_bars && m_menuBar) m_bars->Remove(m_menuBar);
  m_bars = bars;
  m_menuBar = nullptr;
  const CString path = GetMenuFilePath(m_menuFile);
  if (path.IsEmpty() || !FileExists(path)) return 0;
  ResetImages();
  CString title;
  std::unique_ptr<CMenu> menu = BuildMenu(path, title);
  if (!menu) return 0;
  if (title.IsEmpty()) title = kDefaultTitle;
  m_menuBar = static_cast<CMyKvMenuBar*>(
      bars->SetMenu(title.GetString(), kMenuBarResourceId, RUNTIME_CLASS(CMyKvMenuBar)));
  if (!m_menuBar) return 0;
  if (!show) m_menuBar->SetVisible(FALSE);
  const int loaded = m_menuBar->LoadMenu(menu.get());
  if (Kv::GetRunStatus() == 2) m_menuBar->EnableDocking(0);
  menu->DestroyMenu();
  return loaded;
}

bool CKvMenuBarManager::ReLoadMenu(const CString& text) {
  if (!m_menuBar) return false;
  m_menuBar->GetControls()->RemoveAll();
  Clear();
  KvBarIdCounter::MenuBar().Reset();
  m_downloads.clear();
  ResetImages();
  SetMenuFile(text);
  const CString path = GetMenuFilePath(m_menuFile);
  if (path.IsEmpty() || !FileExists(path)) return false;
  CString title;
  std::unique_ptr<CMenu> menu = BuildMenu(path, title);
  if (!menu) return false;
  m_menuBar->SetTitle(title.IsEmpty() ? kDefaultTitle : title.GetString());
  m_menuBar->LoadMenu(menu.get());
  menu->DestroyMenu();
  if (m_bars) m_bars->RecalcLayout();
  return true;
}

std::unique_ptr<CMenu> CKvMenuBarManager::BuildMenu(const CString& path, CString& title) {
  if (Kv::isServerMode()) return nullptr;
  KvBarDefinitionFile file;
  if (!file.Open(KvDrawLanguage::Instance()->LanguageFilePath(path), kMenuBarFileMagic))
    return nullptr;
  const KvBarFileHeader& header = file.Header();
  title = header.titleAsWritten;
  const KvBarRowRules& rules = Rules();
  auto menu = std::make_unique<CMenu>();
  menu->CreatePopupMenu();
  int built = 0;
  {
    // Menu files name their pictures below the search path; web pictures are deleted after.
    KvBarBitmapSource bitmaps(&m_images, header.mask, Kv::GetSearchPath(), m_webFolder,
                              header.module);
    int row = 1;
    while (row < file.GetRowCount()) {
      const std::vector<CString> columns = file.Columns(row++, 3);
      if (columns[0] != L"POPMENUS") continue;  // nothing else lives at the top level
      // A menu whose command is not registered is left out whole, its sub-menus too.
      if (!rules.KeepsTopMenu(columns[2])) {
        KvBarMenuBlocks::SkipBlock(file, row);
        continue;
      }
      CMenu* sub = menu->AppendPopupMenu(columns[1].GetString());
      AddMenuItems(file, *sub, row, 1, bitmaps);
      ++built;
    }
  }
  if (built > 0) return menu;
  menu->DestroyMenu();
  Clear();
  return nullptr;
}

void CKvMenuBarManager::AddMenuItems(const KvBarDefinitionFile& file, CMenu& menu, int& row,
                                     int depth, KvBarBitmapSource& bitmaps) {
  KvBarMenuBlocks::AddNestedItems(
      file, menu, row, depth,
      [&](const std::vector<CString>& columns, CMenu& into) { AddItem(columns, into, bitmaps); });
}

void CKvMenuBarManager::AddItem(const std::vector<CString>& columns, CMenu& menu,
                                KvBarBitmapSource& bitmaps) {
  const KvBarRow item = KvBarRow::Read(KvBarFileFormat::kMenuBar, columns);
  if (!Rules().Keeps(item)) return;
  const int image = bitmaps.ImageFor(item.resource, item.source);
  KvBarIdCounter& counter = KvBarIdCounter::MenuBar();
  const int id = counter.IdFor(item.kind);
  menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(id), item.caption.GetString());
  if (image >= 0) {
    HICON icon = m_images.ExtractIcon(image);
    XTPImageManager()->SetIcon(icon, static_cast<UINT>(id), CSize(16, 16));
    DestroyIcon(icon);
  }
  std::unique_ptr<BarItem> record = item.MakeItem();
  record->imageIndex = image;
  m_items.emplace(id, std::move(record));  // an id already there keeps its first item
  counter.Advance();
}

bool CKvMenuBarManager::HideMenuControls(CXTPControls* controls, const std::set<CString>& captions,
                                         bool hide) {
  if (!controls) return false;
  bool matched = false;
  for (int i = 0; i < controls->GetCount(); ++i) {
    CXTPControl* control = controls->GetAt(i);
    if (captions.count(control->GetCaption()) != 0) {
      control->SetVisible(hide ? FALSE : TRUE);
      matched = true;
    } else if (control->GetType() == xtpControlPopup) {
      CXTPPopupBar* popup = static_cast<CXTPControlPopup*>(control)->GetCommandBar();
      if (popup && HideMenuControls(popup->GetControls(), captions, hide)) matched = true;
    }
  }
  return matched;
}

void CKvMenuBarManager::Clear() {
  // Every id the table gave out loses its icon, so that an id used again shows no stale one. The
  // redo and undo ids are every bar's: their icons stay for the tool bars that show them too.
  for (const auto& entry : m_items) {
    if (entry.first == KvBarIds::kRedo || entry.first == KvBarIds::kUndo) continue;
    XTPImageManager()->RemoveIcon(static_cast<UINT>(entry.first));
  }
  m_items.clear();
}

BarItem* CKvMenuBarManager::FindItem(int id) const {
  const auto it = m_items.find(id);
  return it == m_items.end() ? nullptr : it->second.get();
}

bool CKvMenuBarManager::EnableItem(const CString& caption, bool enable) {
  for (auto& entry : m_items) {
    if (entry.second->text != caption) continue;
    entry.second->enabled = enable ? 1 : 0;
    return true;
  }
  return false;
}
