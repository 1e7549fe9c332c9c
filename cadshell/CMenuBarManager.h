#pragma once
// The program's menus. They are no built-in resources: four menu files in the drawing control's
// folder give the menu without a drawing, the menus of a drawing in browse and in edit mode, and
// the browser pane's menu, so that a deployment changes every menu without a new build. The
// manager reads them into window menus, gives every item a command id and its picture a place
// in one image list, and remembers for each id the command the item runs in the current
// drawing control. The main frame shows one menu at a time in the kit's menu bar and hands the
// ids of its command range back here.
#include <map>
#include <memory>
#include <string>

#include "cadshell/KvMenuBarItem.h"
#include "platform/ui/GdiTypes.h"
#include "platform/ui/UiResources.h"
#include "platform/win/CString.h"

class CCmdUI;
class CMenu;
class CXTPMDIFrameWnd;
class CXTPMenuBar;
class KvMenuResourceModules;
class KvStrList;
class KvStrListFile;

class CMenuBarManager {
 public:
  CMenuBarManager();
  ~CMenuBarManager();
  CMenuBarManager(const CMenuBarManager&) = delete;
  CMenuBarManager& operator=(const CMenuBarManager&) = delete;

  // Reads the four files and makes the menu bar in the frame's command bars, showing no menu
  // yet; true when they all were read. A missing file, or one of the three drawing files that
  // gives no menu, leaves the frame without a menu bar. Menus of an earlier call are dropped.
  bool LoadMenus(CXTPMDIFrameWnd* frame);
  // The state of an item of the manager's range while a drawing is active; false when the
  // manager has no say (no menu bar, no current control, or an id of no item).
  bool UpdateCommandUI(CCmdUI* commandUI);
  // Runs the item of the id as the frame's timer does once the chosen menu has closed: every
  // window below the frame updates its command states, then an item that has no number runs
  // its command in the current drawing control. False when there is no menu bar or no item.
  bool RunItem(UINT id);
  // The item of the id; null for none.
  const KvMenuBarItem* FindItem(UINT id) const;

  CXTPMenuBar* GetMenuBar() const { return m_menuBar; }
  CMenu* GetNoDocumentMenu() const { return m_noDocumentMenu.get(); }
  CMenu* GetBrowseMenu() const { return m_browseMenu.get(); }
  CMenu* GetEditMenu() const { return m_editMenu.get(); }
  CMenu* GetBrowserPaneMenu() const { return m_browserPaneMenu.get(); }
  CImageList& Images() { return m_images; }
  const std::map<UINT, std::unique_ptr<KvMenuBarItem>>& Items() const { return m_items; }

  // The folder the menu files are read from; the drawing control's folder unless set.
  void SetMenuFolder(const CString& folder) { m_menuFolder = folder; }
  CString MenuFolder() const;

 private:
  struct FileState;

  std::unique_ptr<CMenu> ReadMenuFile(const CString& path, CString& title, bool& headerRead);
  // Rows from `row` up to the one that closes the pop-up (or the end); `row` ends past it.
  void ReadPopupItems(FileState& file, CMenu& menu, int& row, int depth);
  void AddItem(FileState& file, CMenu& menu, KvStrList& row);
  int ItemImage(FileState& file, const CString& bitmap, const CString& module);
  UINT ItemId(const CString& fixedName);
  void DropMenus();

  CXTPMenuBar* m_menuBar = nullptr;
  CImageList m_images;
  CXTPMDIFrameWnd* m_frame = nullptr;
  std::map<UINT, std::unique_ptr<KvMenuBarItem>> m_items;
  std::map<std::wstring, UINT> m_fixedIds;
  std::unique_ptr<CMenu> m_noDocumentMenu;
  std::unique_ptr<CMenu> m_browseMenu;
  std::unique_ptr<CMenu> m_editMenu;
  std::unique_ptr<CMenu> m_browserPaneMenu;
  CString m_menuFolder;
  // Items left out in this load because every dynamic id was given out already.
  int m_leftOut = 0;
};
