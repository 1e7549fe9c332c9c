// The docking tool bars: a pane per registered tool bar, its window of buttons when shown, shown
// and hidden by title, and the panes' states kept in the profile from one run to the next, also
// across a close while the browser pane had them put away.
#include "cadshell/public/KvCADDockingToolbarManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "cadshell/public/IKvCADDockingToolbar.h"
#include "cadshell/public/KvCADDockingToolbarWnd.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CXTPDockingPaneManager.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Profile.h"

namespace {

class TestToolbar : public IKvCADDockingToolbar {
 public:
  TestToolbar(const wchar_t* title, bool shown, int width) : m_title(title), m_shown(shown) {
    m_width = width;
    AddButton(_T("一"), _T("Kv_One"), _T("one.png"));
    AddButton(_T("二"), _T("Kv_Two"), _T(""));
  }
  void getDefaultParam(CRect& rect, XTPDockingPaneDirection&) const override {
    if (m_width > 0) rect.right = rect.left + m_width;
  }
  CString paneName() const override { return m_title; }
  bool isDefaultShow() const override { return m_shown; }

 private:
  CString m_title;
  bool m_shown;
  int m_width = 0;
};

// The frame's part: a shown pane without a window asks the manager for it.
class Site : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == XTPWM_DOCKINGPANE_NOTIFY && wParam == XTP_DPN_SHOWWINDOW) {
      auto* pane = reinterpret_cast<CXTPDockingPane*>(lParam);
      if (pane->GetChild() == nullptr)
        KvCADDockingToolbarManager::getInstance()->Attach(pane->GetID());
      return 1;
    }
    if (message == WM_SIZE) ++layouts;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int layouts = 0;
};

class DockingToolbarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WinSetProfilePath(folder.File("profile.ini"));
    StartFrame();
  }
  void TearDown() override {
    EndFrame();
    WinSetProfilePath("");
  }
  // One run of the program: a frame, its panes, and the registrations before it.
  void StartFrame() {
    UiResetThreadQueue();
    site = std::make_unique<Site>();
    ASSERT_TRUE(site->CreateEx(0, _T("Site"), nullptr, WS_VISIBLE, RECT{0, 0, 800, 600},
                               static_cast<CWnd*>(nullptr), 0));
    panes = std::make_unique<CXTPDockingPaneManager>();
    panes->InstallDockingPanes(site.get());
    manager = KvCADDockingToolbarManager::getInstance();
    ASSERT_TRUE(manager->Regist(&tools));
    ASSERT_TRUE(manager->Regist(&hidden));
  }
  void EndFrame() {
    panes.reset();
    site.reset();
    KvCADDockingToolbarManager::DeleteInstance();
  }
  CXTPDockingPane* PaneOf(const wchar_t* title) {
    return panes->FindPane(manager->GetPaneId(title));
  }

  kvtest::TempFolder folder{"dockbars"};
  TestToolbar tools{L"高级工具", true, 200};
  TestToolbar hidden{L"Hidden", false, 0};
  std::unique_ptr<Site> site;
  std::unique_ptr<CXTPDockingPaneManager> panes;
  KvCADDockingToolbarManager* manager = nullptr;
};

TEST_F(DockingToolbarsTest, RegistrationRefusesNullTwiceAndATakenTitle) {
  TestToolbar sameTitle{L"高级工具", true, 0};
  EXPECT_FALSE(manager->Regist(nullptr));
  EXPECT_FALSE(manager->Regist(&tools));
  EXPECT_FALSE(manager->Regist(&sameTitle));
  EXPECT_EQ(manager->GetToolbarCount(), 2);
  EXPECT_EQ(KvCADDockingToolbarManager::getInstance(), manager);
}

TEST_F(DockingToolbarsTest, PanesAreMadeOnceWithTitleSizeAndFirstShownState) {
  manager->CreatePane(panes.get(), site.get());
  manager->CreatePane(panes.get(), site.get());
  ASSERT_EQ(panes->GetPaneCount(), 2);
  CXTPDockingPane* shown = PaneOf(L"高级工具");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetTitle(), CString(L"高级工具"));
  EXPECT_EQ(shown->GetSize(), 200);
  EXPECT_EQ(shown->GetDirection(), xtpPaneDockRight);
  EXPECT_FALSE(shown->IsClosed());
  EXPECT_TRUE(PaneOf(L"Hidden")->IsClosed());
  EXPECT_GT(site->layouts, 1);

  // The shown pane has its buttons at once; the hidden one gets none until shown.
  KvCADDockingToolbarWnd* window = manager->GetToolbarWnd(shown->GetID());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(shown->GetChild(), window);
  ASSERT_EQ(window->GetButtonCount(), 2);
  EXPECT_EQ(window->GetButton(1)->GetWindowText(), CString(L"二"));
  // No program says which drawing is in front: a click runs nothing.
  EXPECT_FALSE(window->RunButton(0));
  EXPECT_FALSE(window->RunButton(2));
  EXPECT_EQ(manager->GetToolbarWnd(PaneOf(L"Hidden")->GetID()), nullptr);
  EXPECT_FALSE(manager->Attach(PaneOf(L"Hidden")->GetID()));
  EXPECT_FALSE(manager->Attach(12345));
}

TEST_F(DockingToolbarsTest, SwitchShowTogglesThePaneOfTheTitle) {
  manager->CreatePane(panes.get(), site.get());
  EXPECT_FALSE(manager->SwitchShow(L"No such bar"));
  CXTPDockingPane* pane = PaneOf(L"Hidden");
  ASSERT_TRUE(manager->SwitchShow(L"Hidden"));
  EXPECT_FALSE(pane->IsClosed());
  KvCADDockingToolbarWnd* window = manager->GetToolbarWnd(pane->GetID());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsWindowVisible());
  ASSERT_TRUE(manager->SwitchShow(L"Hidden"));
  EXPECT_TRUE(pane->IsClosed());
  // Shown again, the pane keeps its window and shows it.
  ASSERT_TRUE(manager->SwitchShow(L"Hidden"));
  EXPECT_EQ(manager->GetToolbarWnd(pane->GetID()), window);
  EXPECT_TRUE(window->IsWindowVisible());
}

TEST_F(DockingToolbarsTest, SavedStatesComeBackAtTheNextStartAndAreSavedOnce) {
  manager->CreatePane(panes.get(), site.get());
  manager->SwitchShow(L"高级工具");
  manager->SwitchShow(L"Hidden");
  manager->SaveStatus(false);
  // A second save in the same run writes nothing.
  manager->SwitchShow(L"Hidden");
  manager->SaveStatus(false);
  EndFrame();

  StartFrame();
  manager->CreatePane(panes.get(), site.get());
  EXPECT_TRUE(PaneOf(L"高级工具")->IsClosed());
  EXPECT_FALSE(PaneOf(L"Hidden")->IsClosed());
  EXPECT_NE(manager->GetToolbarWnd(PaneOf(L"Hidden")->GetID()), nullptr);
}

TEST_F(DockingToolbarsTest, TheBrowserPanePutsPanesAwayAndACloseThenKeepsWhatWasShown) {
  manager->CreatePane(panes.get(), site.get());
  manager->updateTempStatus();
  manager->closePan();
  EXPECT_TRUE(PaneOf(L"高级工具")->IsClosed());
  manager->restoreTempStatus();
  EXPECT_FALSE(PaneOf(L"高级工具")->IsClosed());
  EXPECT_TRUE(PaneOf(L"Hidden")->IsClosed());
  // Nothing remembered any more: a second restore changes nothing.
  manager->SwitchShow(L"高级工具");
  manager->restoreTempStatus();
  EXPECT_TRUE(PaneOf(L"高级工具")->IsClosed());
  manager->SwitchShow(L"高级工具");

  // Closed while the browser pane is active: the panes it put away are kept as shown.
  manager->updateTempStatus();
  manager->closePan();
  manager->SaveStatus(true);
  EXPECT_TRUE(PaneOf(L"高级工具")->IsClosed());
  EndFrame();
  StartFrame();
  manager->CreatePane(panes.get(), site.get());
  EXPECT_FALSE(PaneOf(L"高级工具")->IsClosed());
  EXPECT_TRUE(PaneOf(L"Hidden")->IsClosed());
}

TEST_F(DockingToolbarsTest, AToolbarRegisteredAfterThePanesGetsItsPaneAtOnce) {
  manager->CreatePane(panes.get(), site.get());
  TestToolbar late{L"Late", true, 0};
  ASSERT_TRUE(manager->Regist(&late));
  CXTPDockingPane* pane = PaneOf(L"Late");
  ASSERT_NE(pane, nullptr);
  EXPECT_FALSE(pane->IsClosed());
  EXPECT_NE(manager->GetToolbarWnd(pane->GetID()), nullptr);
}

}  // namespace
