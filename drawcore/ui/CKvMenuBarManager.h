#pragma once
// The menu bar of one control window: a menu definition file read into a window menu whose items
// get ids from the menu-bar range and icons in the kit's image manager, installed as the
// control's menu bar. The table from id to item is what the control enables and runs the items
// by. A menu file may be a web address, taken only from a host the settings list.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "drawcore/ui/BarItem.h"
#include "drawcore/ui/KvBarRowRules.h"
#include "platform/ui/UiResources.h"
#include "platform/win/CString.h"

class CDownLoadToTempFile;
class CMenu;
class CMyKvMenuBar;
class CXTPCommandBars;
class CXTPControls;
class KvBarBitmapSource;
class KvBarDefinitionFile;

class CKvMenuBarManager {
 public:
  CKvMenuBarManager();
  ~CKvMenuBarManager();
  CKvMenuBarManager(const CKvMenuBarManager&) = delete;
  CKvMenuBarManager& operator=(const CKvMenuBarManager&) = delete;

  // Whether the control's document is in browser mode (then no file means "kvbrowner.mnu");
  // without a query it is not.
  void SetBrowserQuery(std::function<bool()> isBrowser) { m_isBrowser = std::move(isBrowser); }
  // The rules rows are kept by; the running system's unless set (tests).
  void SetRowRules(std::unique_ptr<KvBarRowRules> rules) { m_rules = std::move(rules); }

  // The menu file is the text; a web address is fetched into a temporary file that serves as
  // the file, and the lower-cased address up to its last "/" is the web folder of its "web:"
  // pictures. An address that cannot be fetched (or whose host is not listed) gives
  // "ErrowWebMenu.mnu" of the resource folder, a local file without web folder.
  void SetMenuFile(const CString& text);
  // The file to read for the text: no text gives the resource folder's "kvbrowner.mnu" in
  // browser mode, else its "kvmenu.mnu"; a relative path lies below the resource folder.
  CString GetMenuFilePath(const CString& text) const;
  // Builds the control's menu bar in the command bars (hidden without show); non-zero when the
  // kit took the menu. A menu bar built before is removed first.
  int CreateMenuBar(CXTPCommandBars* bars, bool show);
  // Replaces the items of the menu bar built before with those of the file; false without a
  // menu bar or when the file gives no menu (the bar is then left empty).
  bool ReLoadMenu(const CString& text);
  // Reads the file into a new window menu; null when it gives no top-level menu. `title` is the
  // first row's title as written.
  std::unique_ptr<CMenu> BuildMenu(const CString& path, CString& title);
  // Hides (or shows) every control whose caption is in the set, at any depth; true when one
  // matched.
  static bool HideMenuControls(CXTPControls* controls, const std::set<CString>& captions,
                               bool hide);
  // Deletes the items and removes the icon of every id they had (but the redo and undo ids,
  // which every bar shares).
  void Clear();

  // The item of the id; null for none.
  BarItem* FindItem(int id) const;
  const std::map<int, std::unique_ptr<BarItem>>& Items() const { return m_items; }
  // Sets the enabled flag of the first item, in id order, with the caption; false for none.
  bool EnableItem(const CString& caption, bool enable);

  CMyKvMenuBar* GetMenuBar() const { return m_menuBar; }
  const CString& GetMenuFile() const { return m_menuFile; }
  const CString& GetWebFolder() const { return m_webFolder; }
  CImageList& Images() { return m_images; }

 private:
  // One level of a menu: its rows from `row` up to its "POPMENUE"; `row` ends past them.
  void AddMenuItems(const KvBarDefinitionFile& file, CMenu& menu, int& row, int depth,
                    KvBarBitmapSource& bitmaps);
  void AddItem(const std::vector<CString>& columns, CMenu& menu, KvBarBitmapSource& bitmaps);
  const KvBarRowRules& Rules();
  void ResetImages();

  std::function<bool()> m_isBrowser;
  std::unique_ptr<KvBarRowRules> m_rules;
  std::unique_ptr<KvBarRowRules> m_systemRules;
  CString m_menuFile;
  CString m_webFolder;
  std::vector<std::unique_ptr<CDownLoadToTempFile>> m_downloads;
  CImageList m_images;
  std::map<int, std::unique_ptr<BarItem>> m_items;
  CXTPCommandBars* m_bars = nullptr;
  CMyKvMenuBar* m_menuBar = nullptr;
};
