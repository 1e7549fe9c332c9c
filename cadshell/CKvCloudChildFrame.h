#pragma once
// The browser pane's child frame inside the main frame. The one made last is the process's
// browser frame: the main frame closes the pane through it and the commands load pages into it.
// While it is the active child the drawings' tool panes are put away, the navigation bar shows
// and the menu bar shows the pane's menu.
#include <string>

#include "platform/ui/CMDIChildWnd.h"

class CKvCloudChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CKvCloudChildFrame)

 public:
  CKvCloudChildFrame();
  ~CKvCloudChildFrame() override;

  // The browser frame of the process, or null.
  static CKvCloudChildFrame* GetBrowserFrame();

  // Loads the address (UTF-8 or wide) into the pane and makes it the active child; false, and
  // nothing activated, while the pane has no browser yet.
  bool LoadURL(const std::string& url);
  bool LoadURL(const wchar_t* url);
  // Makes the pane the active child and gives it the keyboard focus.
  void ActivateCloudFrame();

  void OnUpdateFrameMenu(BOOL activate, CWnd* activated, CMenu* alternateMenu) override;

 private:
  // The pane became the active child, or stopped being it.
  void OnMDIActivate(bool active);
};
