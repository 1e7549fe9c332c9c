#pragma once
// The program's main window: the MDI frame with the menu bar, the tabs of the drawings and the
// docking panes.
#include "platform/ui/CXTPMDIFrameWnd.h"

class CMainFrame : public CXTPMDIFrameWnd {
  DECLARE_DYNAMIC(CMainFrame)

 public:
  CMainFrame();
  ~CMainFrame() override;
};
