// A docking tool bar's button runs its command in the drawing the program has in front, and in
// no other.
#include <gtest/gtest.h>

#include "cadshell/public/IKvCADDockingToolbar.h"
#include "cadshell/public/IKvKvCADPublic.h"
#include "cadshell/public/KvCADDockingToolbarWnd.h"
#include "cadshell/public/KvCADPublic.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/ui/CButton.h"
#include "platform/ui/WinMessage.h"

namespace {

int g_runs = 0;
void CountRun() { ++g_runs; }

class OneButton : public IKvCADDockingToolbar {
 public:
  OneButton() {
    AddButton(_T("Run"), _T("KvPaneTestRun"), _T(""));
    AddButton(_T("None"), _T(""), _T(""));
  }
  CString paneName() const override { return _T("Test bar"); }
};

class Host : public IKvKvCADPublic {
 public:
  bool NeedUpdata() override { return false; }
  void ShowUpdataDialog() override {}
  void GetAllKvDraw(std::vector<COcxDlg*>&) override {}
  COcxDlg* GetCurrentKvDraw() override { return current; }
  bool IsDebug() override { return false; }
  COcxDlg* current = nullptr;
};

class DockingToolbarRun : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_runs = 0;
    ASSERT_TRUE(
        KvDraw::AddCommand(L"KvPaneTest", L"KvPaneTestRun", L"KvPaneTestRun", 0, &CountRun));
    KvCADPublic::getInstance()->Regist(&host);
    ASSERT_TRUE(pane.CreateEx(0, _T("Pane"), nullptr, WS_CHILD | WS_VISIBLE, RECT{600, 0, 800, 400},
                              &host_window(), 0));
    ASSERT_TRUE(window.Create(&pane));
  }
  void TearDown() override {
    KvCADPublic::getInstance()->Regist(nullptr);
    ControlTest::TearDown();
  }
  CWnd& host_window() { return ControlTest::host; }
  // A click on the button, as the button reports it to its parent.
  void Click(int index) {
    window.SendMessage(WM_COMMAND,
                       MAKEWPARAM(KvCADDockingToolbarWnd::kFirstButtonId + index, BN_CLICKED),
                       reinterpret_cast<LPARAM>(window.GetButton(index)->GetSafeHwnd()));
  }

  Host host;
  OneButton toolbar;
  CWnd pane;
  KvCADDockingToolbarWnd window{&toolbar};
};

TEST_F(DockingToolbarRun, AClickRunsTheButtonsCommandInTheDrawingInFront) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  // No drawing in front (the browser pane, say): nothing runs.
  Click(0);
  EXPECT_EQ(g_runs, 0);
  host.current = control;
  Click(0);
  EXPECT_EQ(g_runs, 1);
  // A button without a command runs nothing.
  Click(1);
  EXPECT_EQ(g_runs, 1);
}

}  // namespace
