#pragma once
// What the program's commands reach of the program's other classes: the drawing views and
// their controls, the application's pending values, the docking panes and the menu bar. One
// place, so that the commands themselves read as their steps.
#include <cstdint>

class CKvCADView;
class CMenu;
class CXTPMenuBar;
class COcxDlg;
struct CRuntimeClass;

class KvCADCommandPeers {
 public:
  // The drawing view whose address the number is, when such a view is alive now; null for any
  // other number. The number is compared with the live views and never used as an address
  // before that.
  static CKvCADView* LiveView(int64_t address);
  // The drawing control that fills the view, or null.
  static COcxDlg* ViewControl(const CKvCADView* view);
  // Asks the view's child frame to close, after the running command; nothing when the view is
  // not alive (any more).
  static void CloseViewFrame(CKvCADView* view);
  // The page chosen for a pending PDF import (0: none), reset to none.
  static int TakePendingPdfPage();
  // The dock-bar dialog class a new drawing window shows, or null.
  static CRuntimeClass* DockbarDialogClass();
  // Shows or hides the docking pane of the title.
  static void SwitchPane(const wchar_t* title);
  // The main frame's menu bar shows the edit menu or the browse menu; nothing when the bar or
  // one of its drawing menus is missing.
  static void LoadModeMenu(bool edit);
  // The same on the bar and the menus given.
  static void LoadModeMenuInto(CXTPMenuBar* bar, const CMenu* noDocument, const CMenu* browse,
                               const CMenu* edit, bool editMode);
};
