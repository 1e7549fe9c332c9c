#pragma once
// The menu bar of the command bars: a row of pop-up controls, one per menu of a window menu.
// LoadMenu copies the menu's items (sub-menus as pop-ups, nested), so the caller may destroy
// its menu afterwards.
#include "platform/ui/CXTPToolBar.h"

class CMenu;

class CXTPMenuBar : public CXTPToolBar {
 public:
  DECLARE_DYNCREATE(CXTPMenuBar)

  CXTPMenuBar() = default;
  // Replaces the bar's controls by the menu's items and lays the bars out again; FALSE for a
  // null menu.
  BOOL LoadMenu(const CMenu* menu);
  // Copies the menu's items into the controls (pop-ups for sub-menus), after those there: the
  // controls of this level get the style, those of sub-menus show icon and caption.
  static void AddMenuItems(CXTPControls& controls, const CMenu& menu, XTPButtonStyle style);
};
