// The commands that reach the main frame: the advanced-tools pane shown and hidden by its
// title, and the menu the edit-mode switch puts on the menu bar.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "cadshell/CKvCADApp.h"
#include "cadshell/CMainFrame.h"
#include "cadshell/KvAdvancedToolsDialogToolbar.h"
#include "cadshell/KvCADCommandPeers.h"
#include "cadshell/KvCADCommands.h"
#include "cadshell/KvLoginStatus.h"
#include "cadshell/cloud/KvCADSeverConfigThread.h"
#include "cadshell/cloud/KvCADUsersData.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "drawcore/control/KvDraw.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CView.h"
#include "platform/ui/CXTPDockingPane.h"
#include "platform/ui/CXTPDockingPaneManager.h"
#include "platform/ui/CXTPControl.h"
#include "platform/ui/CXTPControls.h"
#include "platform/ui/CXTPMenuBar.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Profile.h"
#include "platform/win/Time.h"

namespace {

// Fixture that gives each test an application with one document template and, once Make is called,
// a visible main frame. The drawing library, clock and profile path are set up for each test and
// put back in TearDown.
class CommandsInFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    WinSetProfilePath(folder / "profile.ini");
    ASSERT_TRUE(KvDraw::InitKvDraw());
    WinTestClockSet(10000);
    app.AddDocTemplate(new CMultiDocTemplate(130, RUNTIME_CLASS(CDocument),
                                             RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CView)));
  }
  void TearDown() override {
    // Documents are closed while their frame still exists. The frame goes next, then the
    // application's pointer to it, and the shared instances and the drawing library last.
    if (frame != nullptr) app.CloseAllDocuments(FALSE);
    frame.reset();
    app.m_pMainWnd = nullptr;
    KvCADDockingToolbarManager::DeleteInstance();
    KvCADSeverConfigThread::DeleteInstance();
    KvLoginStatus::DeleteInstance();
    KvCADUsersData::DeleteInstance();
    KvDraw::UnInitKvDraw();
    WinTestClockReset();
    WinSetProfilePath("");
  }
  CMainFrame* Make() {
    frame = std::make_unique<CMainFrame>();
    // On failure the main window stays unset and the caller gets null; the frame object remains in
    // the member, so TearDown still destroys it.
    if (!frame->LoadFrame(L"", RECT{20, 30, 1020, 730}, WS_VISIBLE)) return nullptr;
    app.m_pMainWnd = frame.get();
    return frame.get();
  }

  kvtest::TempFolder folder{"kvshellcmdframe"};
  // Replaces the thread's work with a function that does nothing. Declared before the application
  // and the frame, it is destroyed after both.
  KvCADSeverConfigThread::WorkScope noNetwork{[](const std::atomic<bool>&) {}};
  CKvCADApp app;
  std::unique_ptr<CMainFrame> frame;
};

TEST_F(CommandsInFrame, TheAdvancedToolsCommandShowsAndHidesItsPane) {
  KvAdvancedToolsDialogToolbar tools;
  // Registered ahead of the frame, because the pane is looked up as soon as the frame has been
  // made.
  ASSERT_TRUE(KvCADDockingToolbarManager::getInstance()->Regist(&tools));
  ASSERT_NE(Make(), nullptr);
  CXTPDockingPane* pane = frame->GetDockingPaneManager()->FindPane(L"高级工具");
  ASSERT_NE(pane, nullptr);
  // The starting state is recorded, not assumed, so the test holds whether the pane begins open or
  // closed: the first call must change it and the second must bring it back.
  const BOOL closed = pane->IsClosed();
  KvCADCommands::VipTool();
  EXPECT_NE(pane->IsClosed(), closed);
  KvCADCommands::VipTool();
  EXPECT_EQ(pane->IsClosed(), closed);
}

// Builds a popup with a single item, whose caption later tells which menu reached the bar.
CMenu Menu(const wchar_t* caption) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 1, caption);
  return menu;
}

// An empty bar reads as "(none)", which also keeps GetAt(0) from being asked of a bar without
// controls.
CString Shown(const CXTPMenuBar& bar) {
  const CXTPControls* controls = bar.GetControls();
  return controls->GetCount() == 0 ? CString(L"(none)") : controls->GetAt(0)->GetCaption();
}

// The switch puts the menu of the new mode on the bar, and leaves the bar alone while the bar's
// no-document or browse menu is missing.
TEST(EditModeMenu, TheBarShowsTheMenuOfTheNewMode) {
  // A missing menu can matter even when it is not the one wanted: the fourth row asks for browse
  // mode with the browse menu present, yet expects "(none)" because the no-document menu is null.
  const struct {
    const char* name;
    bool editMode;
    bool noDocument, browse, edit;
    const wchar_t* shown;
  } cases[] = {
      {"to edit mode", true, true, true, true, L"edit"},
      {"to browse mode", false, true, true, true, L"browse"},
      {"no browse menu", true, true, false, true, L"(none)"},
      {"no no-document menu", false, false, true, true, L"(none)"},
      {"no edit menu", true, true, true, false, L"(none)"},
  };
  CMenu noDocument = Menu(L"no document");
  CMenu browse = Menu(L"browse");
  CMenu edit = Menu(L"edit");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bar for each row, so "(none)" means this call added nothing and no caption is left
    // from the row before.
    CXTPMenuBar bar;
    KvCADCommandPeers::LoadModeMenuInto(&bar, c.noDocument ? &noDocument : nullptr,
                                        c.browse ? &browse : nullptr, c.edit ? &edit : nullptr,
                                        c.editMode);
    EXPECT_EQ(Shown(bar), CString(c.shown));
  }
  // A null bar has to be accepted; with nothing to compare, returning normally is the whole check.
  KvCADCommandPeers::LoadModeMenuInto(nullptr, &noDocument, &browse, &edit, true);
}

}  // namespace
