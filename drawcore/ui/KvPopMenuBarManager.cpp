#include "drawcore/ui/KvPopMenuBarManager.h"

#include <limits>
#include <set>
#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyEdJigPopMenu.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/core/ICallCommandId.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "drawcore/ui/KvBarBitmapSource.h"
#include "drawcore/ui/KvBarCommandIds.h"
#include "drawcore/ui/KvBarDefinitionFile.h"
#include "drawcore/ui/KvBarMenuBlocks.h"
#include "drawcore/ui/KvBarPaths.h"
#include "drawcore/ui/KvBarRow.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvSearchPath.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/CXTPCommandBars.h"
#include "platform/ui/CXTPImageManager.h"
#include "platform/ui/CXTPMouseManager.h"

namespace {

constexpr int kSelectionNormal = 5100;
constexpr UINT kCloseMenuDelay = 100;

// Every live manager, so that a menu opening in one window closes those open in the others.
std::set<KvPopMenuBarManager*>& LiveManagers() {
  static std::set<KvPopMenuBarManager*> managers;
  return managers;
}

// The distance from the point to the entity: to a curve's closest point, else to the centre of
// its extents; false when neither can be had.
bool DistanceTo(const QyDbEntity* entity, const QyGePoint3d& point, double& distance) {
  if (const QyDbCurve* curve = QyDbCurve::cast(entity)) {
    QyGePoint3d closest;
    if (curve->getClosestPointTo(point, closest, false) != Qycore::eOk) return false;
    distance = point.distanceTo(closest);
    return true;
  }
  QyDbExtents extents;
  if (entity->getGeomExtents(extents) != Qycore::eOk) return false;
  const QyGePoint3d low = extents.minPoint();
  const QyGePoint3d high = extents.maxPoint();
  const QyGePoint3d centre((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
  distance = point.distanceTo(centre);
  return true;
}

}  // namespace

KvPopMenuBarManager::KvPopMenuBarManager() { LiveManagers().insert(this); }

KvPopMenuBarManager::~KvPopMenuBarManager() {
  LiveManagers().erase(this);
  Clear();
}

const KvBarRowRules& KvPopMenuBarManager::Rules() {
  if (m_rules) return *m_rules;
  if (!m_systemRules) m_systemRules = std::make_unique<KvBarRowRules>(KvBarRowRules::FromSystem());
  return *m_systemRules;
}

void KvPopMenuBarManager::SetHandlers(IKvPopMenuBarCustom* extender,
                                      IKvRightKeyOsmodeSetPopMenu* snapMenu) {
  m_extender = extender;
  m_snapMenu = snapMenu;
}

int KvPopMenuBarManager::TrackPopupMenu(int x, int y, const QyGePoint3d& point, const CString& file,
                                        const CString& webFolder) {
  Clear();
  m_webFolder = webFolder;
  std::unique_ptr<CMenu> menu = BuildPopupMenu(file);
  if (m_extender != nullptr) {
    if (!menu) {
      menu = std::make_unique<CMenu>();
      menu->CreatePopupMenu();
    }
    // A file that marks none of the three places gets all three; one that marks some gets those.
    const bool all = m_items.empty();
    const auto marked = [this, all](int kind) { return all || m_items.count(kind) != 0; };
    m_extender->AddMenuItems(menu.get(), KvBarIds::kExtenderFirst, KvBarIds::kExtenderLast,
                             marked(kBarItemOk), marked(kBarItemCancel), marked(kBarItemKeywords));
  }
  if (!menu) return 0;
  return Show(std::move(menu), x, y, point);
}

int KvPopMenuBarManager::ShowMenu(std::unique_ptr<CMenu> menu, int x, int y,
                                  const QyGePoint3d& point) {
  Clear();
  if (!menu) return 0;
  return Show(std::move(menu), x, y, point);
}

int KvPopMenuBarManager::Show(std::unique_ptr<CMenu> menu, int x, int y, const QyGePoint3d& point) {
  m_menu = std::move(menu);
  m_point = point;
  m_pointPending = true;
  m_tracking = nullptr;
  CloseOtherMenus();
  m_tracking = XTPMouseManager();
  // The choice comes back to the window as a command, routed once the menu has closed.
  return CXTPCommandBars::TrackPopupMenu(m_menu.get(), TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y,
                                         m_site.window);
}

void KvPopMenuBarManager::CloseOtherMenus() {
  for (KvPopMenuBarManager* other : LiveManagers()) {
    if (other == this || other->m_tracking == nullptr) continue;
    const bool closing = other->m_site.closing && other->m_site.closing();
    CWnd* window = other->m_site.window;
    if (!closing && window != nullptr && window->GetSafeHwnd() != nullptr) {
      window->SetTimer(kCloseMenuTimer, kCloseMenuDelay, nullptr);
    } else {
      other->m_tracking = nullptr;
    }
  }
}

void KvPopMenuBarManager::OnCloseMenuTimer() {
  if (m_site.window != nullptr) m_site.window->KillTimer(kCloseMenuTimer);
  CXTPMouseManager* tracking = m_tracking;
  m_tracking = nullptr;
  if (tracking != nullptr) tracking->SendTrackLost();
}

std::unique_ptr<CMenu> KvPopMenuBarManager::BuildPopupMenu(const CString& path) {
  if (path.IsEmpty() || KvBarPaths::ExistingFile(path).empty()) return nullptr;
  KvBarDefinitionFile file;
  if (!file.Open(KvDrawLanguage::Instance()->LanguageFilePath(path), kMenuBarFileMagic))
    return nullptr;
  const KvBarFileHeader& header = file.Header();
  m_images.DeleteImageList();
  m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 1);
  auto menu = std::make_unique<CMenu>();
  menu->CreatePopupMenu();
  bool found = false;
  {
    KvBarBitmapSource bitmaps(&m_images, header.mask, Kv::GetSearchPath(), m_webFolder,
                              header.module);
    for (int row = 1; row < file.GetRowCount() && !found;) {
      if (file.Columns(row++, 1)[0] != L"POPMENUS") continue;
      // Only the first block is the menu; the rows after it are not read.
      AddPopupItems(file, *menu, row, 1, bitmaps);
      found = true;
    }
  }
  if (found) return menu;
  menu->DestroyMenu();
  Clear();
  return nullptr;
}

void KvPopMenuBarManager::AddPopupItems(const KvBarDefinitionFile& file, CMenu& menu, int& row,
                                        int depth, KvBarBitmapSource& bitmaps) {
  KvBarMenuBlocks::AddNestedItems(
      file, menu, row, depth,
      [&](const std::vector<CString>& columns, CMenu& into) { AddItem(columns, into, bitmaps); });
}

void KvPopMenuBarManager::AddItem(const std::vector<CString>& columns, CMenu& menu,
                                  KvBarBitmapSource& bitmaps) {
  const KvBarRow row = KvBarRow::Read(KvBarFileFormat::kPopup, columns);
  if (!Rules().Keeps(row)) return;
  KvBarIdCounter& counter = KvBarIdCounter::Popups();
  const bool place =
      row.kind == kBarItemOk || row.kind == kBarItemCancel || row.kind == kBarItemKeywords;
  // The OK, cancel and keyword rows only say which of the jig's entries are wanted.
  const int id = place ? row.kind : counter.IdFor(row.kind);
  const int image = bitmaps.ImageFor(row.resource, row.source);
  if (!place) {
    menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(id), row.caption.GetString());
    if (image >= 0) {
      HICON icon = m_images.ExtractIcon(image);
      XTPImageManager()->SetIcon(icon, static_cast<UINT>(id), CSize(16, 16));
      DestroyIcon(icon);
    }
  }
  std::unique_ptr<BarItem> record = row.MakeItem();
  record->imageIndex = image;
  m_items.emplace(id, std::move(record));  // an id already there keeps its first item
  counter.Advance();
}

BarItem* KvPopMenuBarManager::FindItem(int id) const {
  const auto it = m_items.find(id);
  return it == m_items.end() ? nullptr : it->second.get();
}

int KvPopMenuBarManager::RouteCommandId(int id) {
  if (!m_menu) return kCommandNotRouted;
  if (id >= KvBarIds::kExtenderFirst && id <= KvBarIds::kExtenderLast && m_extender != nullptr) {
    m_extender->OnMenuCommand(static_cast<UINT>(id));
    return 0;
  }
  if (id >= KvBarIds::kSnapMenuFirst && id <= KvBarIds::kSnapMenuLast && m_snapMenu != nullptr) {
    m_snapMenu->OnMenuCommand(static_cast<UINT>(id));
    return 0;
  }
  // Only ids the menu gave out are run: the places of the jig's entries are negative.
  const BarItem* item = id > 0 ? FindItem(id) : nullptr;
  if (item == nullptr) return kCommandNotRouted;
  if (m_site.refresh) m_site.refresh();
  ICallCommandId* numbers = KvDrawData::Get().drawCommandIdCall;
  if (item->number != -1 && numbers != nullptr) {
    Kv::SetActiveDoc(m_site.document);
    return numbers->CallCommandId(item->number, item->transparent);
  }
  // A transparent item runs beside the running command instead of cancelling it.
  return static_cast<int>(QyApDocManagerImp::Get().sendStringToExecute(
      m_site.document, item->command.GetString(), true, false, true, nullptr,
      item->transparent != 0, false));
}

QyDbObjectId KvPopMenuBarManager::GetEntityAtMenuPos(resbuf* filter) {
  if (!m_pointPending) {
    Kv::qyutRelRb(filter);
    return QyDbObjectId();
  }
  m_pointPending = false;
  QyDbDatabase* database = m_site.document != nullptr ? m_site.document->GetDatabase() : nullptr;
  const QyGePoint3d ucs = KplDbgUtils::wcsToUcs(m_point, database);
  const QyGePoint3d at(ucs.x, ucs.y, 0);
  int32_t set[2] = {0, 0};
  const int selected = Kv::qyedSSGet(_T("_POINT"), &at, nullptr, filter, set);
  Kv::qyutRelRb(filter);
  std::vector<QyDbObjectId> ids;
  if (selected == kSelectionNormal) {
    int32_t count = 0;
    Kv::qyedSSLength(set, &count);
    for (int32_t i = 0; i < count; ++i) {
      int32_t name[2] = {0, 0};
      QyDbObjectId id;
      if (Kv::qyedSSName(set, i, name) == kSelectionNormal &&
          Kv::qydbGetObjectId(id, name) == Qycore::eOk)
        ids.push_back(id);
    }
    Kv::qyedSSFree(set);
  }
  QyDbObjectId nearest;
  double best = std::numeric_limits<double>::infinity();
  for (const QyDbObjectId& id : ids) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    double distance = 0;
    if (entity.openStatus() != Qycore::eOk || !DistanceTo(entity.object(), m_point, distance))
      continue;
    if (distance < best) {  // of equal distances the first selected stays
      best = distance;
      nearest = id;
    }
  }
  return nearest;
}

void KvPopMenuBarManager::Clear() {
  // Every id the menu gave out loses its icon; the redo and undo ids are every bar's.
  for (const auto& entry : m_items) {
    if (entry.first <= 0 || entry.first == KvBarIds::kRedo || entry.first == KvBarIds::kUndo)
      continue;
    XTPImageManager()->RemoveIcon(static_cast<UINT>(entry.first));
  }
  m_items.clear();
  if (m_menu) m_menu->DestroyMenu();
  m_menu.reset();
  m_images.DeleteImageList();
  m_tracking = nullptr;
}
