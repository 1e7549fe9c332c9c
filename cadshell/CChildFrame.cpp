#include "cadshell/CChildFrame.h"

#include "cadshell/KvCADProfile.h"
#include "platform/ui/CXTPMenuBar.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;

void CChildFrame::OnUpdateFrameMenu(BOOL activate, CWnd* activated, CMenu* /*alternateMenu*/) {
  // The frame's own menu is never put in place: the menu bar shows the program's menus.
  (void)activate;
  (void)activated;
}

void CChildFrame::LoadFrameMenu(CXTPMenuBar* bar, CMenu* noDocument, CMenu* browse, CMenu* edit,
                                bool drawingActive) {
  if (bar == nullptr || noDocument == nullptr || browse == nullptr) return;
  if (!drawingActive) {
    bar->LoadMenu(noDocument);
  } else {
    bar->LoadMenu(KvCADProfile::IsEditMode() ? edit : browse);
  }
}
