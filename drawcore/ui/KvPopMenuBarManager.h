#pragma once
// The context menus of one control window: a pop-up definition file (or a menu the CAD API hands
// over) shown at a drawing position, the running command's jig adding its OK, cancel and keyword
// entries, the chosen id run afterwards, and the entity under the point the menu was opened at.
// The menu shown last is kept with its id table until the next one, so that its ids can be run
// while and after it shows.
#include <functional>
#include <map>
#include <memory>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/ui/BarItem.h"
#include "drawcore/ui/KvBarRowRules.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/ui/UiResources.h"
#include "platform/win/CString.h"

class CMenu;
class CWnd;
class CXTPMouseManager;
class IKvPopMenuBarCustom;
class IKvRightKeyOsmodeSetPopMenu;
class KvBarBitmapSource;
class KvBarDefinitionFile;
class KvDocArx;
struct resbuf;

class KvPopMenuBarManager {
 public:
  // The timer a window's open menu is closed by when another window opens one.
  static constexpr UINT_PTR kCloseMenuTimer = 55533;
  static constexpr int kCommandNotRouted = 291;

  // What the manager works for: the owning control window, its document, how the window asks
  // its descendants to bring their command states up to date, and whether the document is
  // closing (never, without a test).
  struct Site {
    CWnd* window = nullptr;
    KvDocArx* document = nullptr;
    std::function<void()> refresh;
    std::function<bool()> closing;
  };

  KvPopMenuBarManager();
  ~KvPopMenuBarManager();
  KvPopMenuBarManager(const KvPopMenuBarManager&) = delete;
  KvPopMenuBarManager& operator=(const KvPopMenuBarManager&) = delete;

  void SetSite(Site site) { m_site = std::move(site); }
  // The rules rows are kept by; the running system's unless set (tests).
  void SetRowRules(std::unique_ptr<KvBarRowRules> rules) { m_rules = std::move(rules); }
  // The jig's entry adder (ids 17025 to 18024) and its object snap menu (18025 to 18054); the
  // CAD API owns both and clears them with nulls.
  void SetHandlers(IKvPopMenuBarCustom* extender, IKvRightKeyOsmodeSetPopMenu* snapMenu);
  IKvPopMenuBarCustom* Extender() const { return m_extender; }
  IKvRightKeyOsmodeSetPopMenu* SnapMenu() const { return m_snapMenu; }

  // Shows the file's menu at the screen point for the drawing point; `webFolder` is where the
  // file's "web:" pictures lie (empty for a local file). The kit's answer; 0 without a menu.
  int TrackPopupMenu(int x, int y, const QyGePoint3d& point, const CString& file,
                     const CString& webFolder);
  // Shows a menu the CAD API built; 0 without one.
  int ShowMenu(std::unique_ptr<CMenu> menu, int x, int y, const QyGePoint3d& point);
  // The first "POPMENUS" block of the file as a window menu; null when the file gives none.
  std::unique_ptr<CMenu> BuildPopupMenu(const CString& file);

  // Runs an id of the menu shown last: the jig's entries through their handlers (0), the file's
  // items by number or command (their status); 291 without a menu or for an unknown id.
  int RouteCommandId(int id);
  // Whether a menu is held (its ids are then answered).
  bool HasMenu() const { return m_menu != nullptr; }
  // The item of the id in the menu shown last; null for none.
  BarItem* FindItem(int id) const;
  const std::map<int, std::unique_ptr<BarItem>>& Items() const { return m_items; }

  // The entity under the point the menu was opened at, nearest first; once per menu, then the
  // null id. The filter list is freed in every case.
  QyDbObjectId GetEntityAtMenuPos(resbuf* filter);

  // The window's close timer fired: its open menu is closed.
  void OnCloseMenuTimer();
  CXTPMouseManager* Tracking() const { return m_tracking; }

  // Deletes the items, removes their icons, destroys the kept menu and forgets the tracking.
  void Clear();

 private:
  int Show(std::unique_ptr<CMenu> menu, int x, int y, const QyGePoint3d& point);
  void CloseOtherMenus();
  void AddPopupItems(const KvBarDefinitionFile& file, CMenu& menu, int& row, int depth,
                     KvBarBitmapSource& bitmaps);
  void AddItem(const std::vector<CString>& columns, CMenu& menu, KvBarBitmapSource& bitmaps);
  const KvBarRowRules& Rules();

  Site m_site;
  std::unique_ptr<KvBarRowRules> m_rules;
  std::unique_ptr<KvBarRowRules> m_systemRules;
  std::map<int, std::unique_ptr<BarItem>> m_items;
  CImageList m_images;
  CString m_webFolder;
  std::unique_ptr<CMenu> m_menu;
  QyGePoint3d m_point;
  bool m_pointPending = false;
  CXTPMouseManager* m_tracking = nullptr;
  IKvPopMenuBarCustom* m_extender = nullptr;
  IKvRightKeyOsmodeSetPopMenu* m_snapMenu = nullptr;
};
