#include "cadshell/CChildFrame.h"

#include "cadshell/CMainFrame.h"
#include "cadshell/CMenuBarManager.h"
#include "cadshell/KvCADProfile.h"
#include "platform/ui/CXTPMenuBar.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;

void CChildFrame::OnUpdateFrameMenu(BOOL activate, CWnd* activated, CMenu* /*alternateMenu*/) {
  // The frame's own menu is never put in place: the menu bar shows the program's menus.
  auto* frame = dynamic_cast<CMainFrame*>(GetMDIFrame());
  CMenuBarManager* manager = frame != nullptr ? frame->GetMenuBarManager() : nullptr;
  if (manager == nullptr) return;
  LoadFrameMenu(manager->GetMenuBar(), manager->GetNoDocumentMenu(), manager->GetBrowseMenu(),
                manager->GetEditMenu(), activate && activated != nullptr);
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
