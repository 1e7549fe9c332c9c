#include "drawcore/ui/CToolBarManager.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "drawcore/core/KvDrawData.h"
#include "drawcore/network/CDownLoadToTempFile.h"
#include "drawcore/ui/CKvDrawToolBar.h"
#include "drawcore/ui/CLayerComboBox.h"
#include "drawcore/ui/CLineTypeComboBox.h"
#include "drawcore/ui/CPropertyToolBarControl.h"
#include "drawcore/ui/KvBarCommandIds.h"
#include "drawcore/ui/KvColorComboBox.h"
#include "drawcore/ui/KvToolBarFileReader.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvAnalyzeString.h"
#include "platform/ui/CXTPCommandBars.h"
#include "platform/ui/CXTPControlCustom.h"
#include "platform/ui/CXTPImageManager.h"

namespace {

constexpr int kIconSize = 16;
// The image list of the bars' pictures: 32-bit colour with a mask.
constexpr UINT kImageListFlags = ILC_COLOR32 | ILC_MASK;

std::set<CString> CaptionSet(const CString& captions) {
  std::vector<CString> parts;
  KvT::AnalyzeString(captions, L",", parts);
  return std::set<CString>(parts.begin(), parts.end());
}

}  // namespace

CToolBarManager::CToolBarManager() { CreateImages(); }

CToolBarManager::~CToolBarManager() {
  Clear();
  DeleteExtraFiles();
}

void CToolBarManager::CreateImages() {
  m_images.DeleteImageList();
  m_images.Create(kIconSize, kIconSize, kImageListFlags, 6, 1);
}

bool CToolBarManager::Init(const Site& site, bool show) {
  Clear();
  m_site = site;
  if (m_site.bars == nullptr) m_site.window = nullptr;
  if (m_site.window == nullptr) return false;
  CXTPCommandBarsOptions* options = m_site.bars->GetCommandBarsOptions();
  options->bShowExpandButtonAlways = FALSE;
  options->bShowContextMenu = KvDrawData::Get().toolBarContextMenu ? TRUE : FALSE;
  m_ids.clear();
  CreateImages();
  std::vector<CString> files;
  const bool found = GetToolBarFiles(files);
  for (const CString& file : files) LoadToolBar(file, show, WebFolderOf(file));
  return found;
}

void CToolBarManager::LoadFiles(bool show) {
  std::vector<CString> files;
  GetToolBarFiles(files);
  for (const CString& file : files) LoadToolBar(file, show, WebFolderOf(file));
}

int CToolBarManager::LoadToolBar(const CString& path, bool show, const CString& webFolder) {
  if (!IsInitialised()) return 0;
  std::unique_ptr<ToolBarInfo> read =
      KvToolBarFileReader::Read(path, &m_images, webFolder, KvBarRowRules::FromSystem());
  if (!read) return 0;
  if (ToolBarInfo* existing = Find(read->title)) {
    if (show && existing->bar != nullptr) {
      static_cast<CXTPToolBar*>(existing->bar)->SetVisible(TRUE);
    }
    return 0;
  }
  ToolBarInfo& info = *read;
  m_toolBars[info.title] = std::move(read);
  CXTPToolBar* beside = nullptr;
  if (!info.dockBeside.IsEmpty()) {
    CXTPToolBar* other = BarOf(info.dockBeside);
    if (other != nullptr && other->GetSafeHwnd() != nullptr) beside = other;
  }
  CRuntimeClass* cls = KvDrawData::Get().useExToolBarTip ? RUNTIME_CLASS(CKvDrawToolBar)
                                                         : RUNTIME_CLASS(CXTPToolBar);
  CXTPToolBar* bar = m_site.bars->Add(info.title, static_cast<XTPBarPosition>(info.dockSide), cls);
  if (bar == nullptr) return 0;
  info.bar = bar;
  bar->SetBarID(static_cast<UINT>(info.barId));
  if (!show) bar->SetVisible(FALSE);
  AddItems(info, *bar);
  bar->CreateOriginalControls();
  Dock(info, *bar, beside);
  return 1;
}

void CToolBarManager::AddItems(ToolBarInfo& info, CXTPToolBar& bar) {
  KvBarIdCounter& counter = KvBarIdCounter::ToolBars();
  bool beginGroup = false;
  for (const std::unique_ptr<BarItem>& item : info.items) {
    if (item->separator) {
      beginGroup = true;
    } else {
      const bool combo = item->kind == kBarItemLayerCombo || item->kind == kBarItemColorCombo ||
                         item->kind == kBarItemLinetypeCombo;
      CWnd* box = combo ? MakeComboBox(item->kind, bar) : nullptr;
      CXTPControlCustom* custom =
          box != nullptr ? CXTPControlCustom::CreateControlCustom(box) : nullptr;
      CXTPControl* added = nullptr;
      if (custom != nullptr) {
        custom->SetFlags(xtpFlagManualUpdate);
        added = bar.GetControls()->Add(custom, 0);
      }
      if (added != nullptr) {
        added->SetBeginGroup(beginGroup ? TRUE : FALSE);
      } else {
        AddButton(*item, bar, beginGroup);
      }
      beginGroup = false;
    }
    // Every row that became an item takes an id from the counter, whatever it built.
    counter.Advance();
  }
}

CWnd* CToolBarManager::MakeComboBox(int kind, CXTPToolBar& bar) {
  CPropertyToolBarControl* property = m_site.property;
  if (property == nullptr || bar.GetSafeHwnd() == nullptr) return nullptr;
  CFont* font = m_site.window->GetFont();
  switch (kind) {
    case kBarItemLayerCombo:
      return property->CreateLayerComboBox(&bar, font);
    case kBarItemColorCombo:
      return property->CreateColorComboBox(&bar, font);
    default:
      return property->CreateLineTypeComboBox(&bar, font);
  }
}

void CToolBarManager::AddButton(BarItem& item, CXTPToolBar& bar, bool beginGroup) {
  const int id = KvBarIdCounter::ToolBars().IdFor(item.kind);
  CXTPControl* button = bar.GetControls()->Add(xtpControlButton, id, item.text);
  if (button == nullptr) return;
  // A redo or undo id that another bar took first keeps that bar's item.
  m_ids.emplace(id, &item);
  button->SetTooltip(item.tip);
  button->SetStyle(xtpButtonIcon);
  button->SetBeginGroup(beginGroup ? TRUE : FALSE);
  if (item.imageIndex < 0) return;
  // The list's images never change: the kit keeps the button's picture shared with the list.
  std::shared_ptr<const UiImage> picture = m_images.UiSharedImage(item.imageIndex);
  if (picture == nullptr) return;
  XTPImageManager()->SetIcon(std::move(picture), static_cast<UINT>(id), CSize(kIconSize, kIconSize),
                             xtpImageNormal);
}

void CToolBarManager::Dock(const ToolBarInfo& info, CXTPToolBar& bar, CXTPToolBar* beside) {
  if (Kv::GetRunStatus() == 2) {
    bar.EnableDocking(0);
  } else {
    bar.EnableDocking(xtpFlagAlignAny | (info.floating ? xtpFlagFloating : 0));
  }
  const auto side = static_cast<XTPBarPosition>(info.dockSide);
  if (beside == nullptr) {
    m_site.bars->DockCommandBar(&bar, side);
    return;
  }
  RECT rect;
  beside->GetWindowRect(&rect);
  rect.left += 2;
  rect.right += 2;
  rect.top += 2;
  rect.bottom += 2;
  m_site.bars->DockCommandBar(&bar, rect, side);
}

bool CToolBarManager::ReLoadToolBars(const wchar_t* files, bool show) {
  if (!m_ids.empty()) RemoveAllToolBars();
  SetToolBarFiles(files);
  std::vector<CString> list;
  const bool found = GetToolBarFiles(list);
  for (const CString& file : list) LoadToolBar(file, show, WebFolderOf(file));
  if (m_site.property != nullptr) m_site.property->RefreshAll();
  return found;
}

void CToolBarManager::RemoveAllToolBars() {
  // The boxes are windows on the bars: they go first.
  if (m_site.property != nullptr) m_site.property->DestroyBoxes();
  if (m_site.bars != nullptr) m_site.bars->RemoveAll();
  Clear();
  CreateImages();
  KvBarIdCounter::ToolBars().Reset();
  DeleteExtraFiles();
  m_webFolders.clear();
}

void CToolBarManager::Clear() {
  // Every id the table holds had its icon registered under it; ids start at 3024, and an id
  // used again after a reload must not show a stale icon.
  for (const auto& [id, item] : m_ids) RemoveIconOf(id);
  m_ids.clear();
  m_toolBars.clear();
}

void CToolBarManager::RemoveIconOf(int id) {
  // Redo and undo keep their fixed ids in the menu bar and the pop-up menus too, which show the
  // same icons.
  if (id == KvBarIds::kRedo || id == KvBarIds::kUndo) return;
  XTPImageManager()->RemoveIcon(static_cast<UINT>(id));
}

void CToolBarManager::DropIds(const ToolBarInfo& info) {
  for (auto it = m_ids.begin(); it != m_ids.end();) {
    const bool ours =
        std::any_of(info.items.begin(), info.items.end(),
                    [&](const std::unique_ptr<BarItem>& i) { return i.get() == it->second; });
    if (!ours) {
      ++it;
      continue;
    }
    RemoveIconOf(it->first);
    it = m_ids.erase(it);
  }
}

bool CToolBarManager::RemoveToolBar(const CString& title) {
  const auto found = m_toolBars.find(title);
  if (found == m_toolBars.end()) return false;
  ToolBarInfo& info = *found->second;
  if (info.bar != nullptr && m_site.bars != nullptr)
    m_site.bars->Remove(static_cast<CXTPToolBar*>(info.bar));
  DropIds(info);
  m_toolBars.erase(found);
  return true;
}

void CToolBarManager::EnableControl(const CString& caption, bool enable) {
  for (const auto& [id, item] : m_ids) {
    if (item->text != caption) continue;
    const int flag = enable ? 1 : 0;
    if (item->enabled == flag) return;
    item->enabled = flag;
    if (m_site.window != nullptr && m_site.window->GetSafeHwnd() != nullptr)
      m_site.window->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
    return;
  }
}

int CToolBarManager::ShowToolBar(const CString& title, bool show) {
  ToolBarInfo* info = Find(title);
  if (info == nullptr) return 0;
  if (info->bar != nullptr) static_cast<CXTPToolBar*>(info->bar)->SetVisible(show ? TRUE : FALSE);
  return 1;
}

void CToolBarManager::ShowAllToolBars(bool show) {
  for (const auto& [title, info] : m_toolBars)
    if (info->bar != nullptr) static_cast<CXTPToolBar*>(info->bar)->SetVisible(show ? TRUE : FALSE);
}

bool CToolBarManager::SetControlSeparator(const CString& title, const CString& captions, bool on) {
  CXTPToolBar* bar = BarOf(title);
  if (bar == nullptr) return false;
  const std::set<CString> wanted = CaptionSet(captions);
  CXTPControls* controls = bar->GetControls();
  for (int i = 0; i < controls->GetCount(); ++i) {
    CXTPControl* control = controls->GetAt(i);
    if (wanted.empty() || wanted.count(control->GetCaption()) != 0)
      control->SetBeginGroup(on ? TRUE : FALSE);
  }
  return true;
}

bool CToolBarManager::HideControls(const CString& title, const CString& captions, bool hide) {
  CXTPToolBar* bar = BarOf(title);
  if (bar == nullptr) return false;
  const std::set<CString> wanted = CaptionSet(captions);
  CXTPControls* controls = bar->GetControls();
  for (int i = 0; i < controls->GetCount(); ++i) {
    CXTPControl* control = controls->GetAt(i);
    if (wanted.empty() || wanted.count(control->GetCaption()) != 0)
      control->SetVisible(hide ? FALSE : TRUE);
  }
  return true;
}

BarItem* CToolBarManager::ItemOf(int id) const {
  const auto found = m_ids.find(id);
  return found != m_ids.end() ? found->second : nullptr;
}

ToolBarInfo* CToolBarManager::Find(const CString& title) const {
  const auto found = m_toolBars.find(title);
  return found != m_toolBars.end() ? found->second.get() : nullptr;
}

CXTPToolBar* CToolBarManager::BarOf(const CString& title) const {
  ToolBarInfo* info = Find(title);
  return info != nullptr ? static_cast<CXTPToolBar*>(info->bar) : nullptr;
}
