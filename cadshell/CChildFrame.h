#pragma once
// The child frame of a drawing document inside the main frame. Its menu is the main frame's menu
// bar: an active drawing shows the edit or the browse menu (by the edit-mode setting), no
// active drawing the no-document menu.
#include "platform/ui/CMDIChildWnd.h"

class CMenu;
class CXTPMenuBar;

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)

 public:
  CChildFrame();
  ~CChildFrame() override;

  void OnUpdateFrameMenu(BOOL activate, CWnd* activated, CMenu* alternateMenu) override;

  // The menus of the bar for an activation; nothing when the bar, the no-document menu or the
  // browse menu is missing.
  static void LoadFrameMenu(CXTPMenuBar* bar, CMenu* noDocument, CMenu* browse, CMenu* edit,
                            bool drawingActive);
};
