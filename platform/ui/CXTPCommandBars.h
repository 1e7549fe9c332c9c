#pragma once
// The command bars of a site window: its tool bars and its menu bar, docked in rows at the
// site's four sides, and its status bar. RecalcLayout places the shown bars in the site's
// client area (the status bar at the bottom, then the rows of the bottom, the rows of the top,
// then the columns of the left and the right) and gives the rectangle that is left for the
// site's own windows. The bars are child windows of the site and belong to the command bars.
#include <memory>
#include <vector>

#include "platform/ui/CXTPMenuBar.h"
#include "platform/ui/CXTPToolBar.h"

class CXTPImageManager;
class CXTPStatusBar;
class CMenu;
struct CRuntimeClass;

// Options shared by every bar of the command bars.
struct CXTPCommandBarsOptions {
  BOOL bShowExpandButtonAlways = TRUE;
  // Whether a right click on a bar opens the bars' context menu.
  BOOL bShowContextMenu = TRUE;
};

class CXTPCommandBars {
 public:
  CXTPCommandBars() = default;
  ~CXTPCommandBars();
  CXTPCommandBars(const CXTPCommandBars&) = delete;
  CXTPCommandBars& operator=(const CXTPCommandBars&) = delete;

  // The site whose client area the bars take and to which their commands go. Bars added
  // while the site has a window are child windows of it; others are models only.
  void SetSite(CWnd* site) { m_site = site; }
  CWnd* GetSite() const { return m_site; }
  CXTPCommandBarsOptions* GetCommandBarsOptions() { return &m_options; }
  CXTPImageManager* GetImageManager() const;

  // A new tool bar of the class (a class that is not a tool bar, or makes none, gives null)
  // with the title, docked in a new row at the side (xtpBarFloating: not docked, not laid out).
  CXTPToolBar* Add(LPCTSTR title, XTPBarPosition position, CRuntimeClass* toolBarClass = nullptr);
  // The menu bar of the class with the title and bar id, in a row above the top tool bars; a
  // menu bar made before is removed first.
  CXTPMenuBar* SetMenu(LPCTSTR title, UINT id, CRuntimeClass* menuBarClass = nullptr);
  CXTPMenuBar* GetMenuBar() const { return m_menuBar; }
  // The tool bars, menu bar included, in the order they were added.
  int GetCount() const { return static_cast<int>(m_bars.size()); }
  CXTPToolBar* GetAt(int index) const;
  CXTPToolBar* FindCommandBar(UINT barId) const;
  // Removes and deletes the bar (the menu bar too); FALSE when it is not one of these.
  BOOL Remove(CXTPToolBar* bar);
  // Removes and deletes every tool bar; the menu bar stays.
  void RemoveAll();

  // Docks the bar in a new row at the side, after the rows there.
  BOOL DockCommandBar(CXTPToolBar* bar, XTPBarPosition side);
  // Docks the bar at the side in the row that holds the rectangle's top left corner (screen
  // coordinates, as a bar's window rectangle), after the bar found there; a new row when no
  // bar of that side holds it.
  BOOL DockCommandBar(CXTPToolBar* bar, const RECT& screenRect, XTPBarPosition side);

  // The status bar laid out at the bottom of the site (not owned); null for none.
  void SetStatusBar(CXTPStatusBar* statusBar) { m_statusBar = statusBar; }
  CXTPStatusBar* GetStatusBar() const { return m_statusBar; }

  // Lays the bars out over the site's client area; the rectangle left for the site's windows.
  CRect RecalcLayout();
  // Lays the bars out over the area (site client coordinates); the rectangle left.
  CRect RecalcLayout(const RECT& area);
  CRect GetLeftRect() const { return m_left; }

  // The bars' context menu at the screen point, when the options allow it: every tool bar by
  // title, checked while shown; the one chosen is shown or hidden, the bars laid out again and
  // the site sent WM_SIZE so that it lays its own windows out. The bar chosen, null for none.
  CXTPToolBar* ShowToolBarsContextMenu(POINT screen);

  // Shows the menu at the screen point for the owner and gives the person's (or the menu
  // script's) choice: with TPM_RETURNCMD the chosen id, 0 for none; without it the choice goes
  // to the owner as a posted WM_COMMAND and the result is non-zero when an item was chosen.
  // Sub-menus are chosen from as well. Before it shows, the owner is asked for every item's
  // state (WM_KIT_UPDATECOMMANDUI), as the bars ask for their buttons'. 0 for a null menu.
  static int TrackPopupMenu(CMenu* menu, UINT flags, int x, int y, CWnd* owner);

 private:
  CXTPToolBar* Made(CRuntimeClass* cls, CRuntimeClass* fallback) const;
  void Attach(CXTPToolBar* bar, LPCTSTR title, LPCTSTR className);
  int NextRow(XTPBarPosition side) const;
  void Relayout();

  CWnd* m_site = nullptr;
  CXTPCommandBarsOptions m_options;
  std::vector<std::unique_ptr<CXTPToolBar>> m_bars;
  CXTPMenuBar* m_menuBar = nullptr;
  CXTPStatusBar* m_statusBar = nullptr;
  CRect m_left;
};
