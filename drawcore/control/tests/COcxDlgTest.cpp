// The control windows: their creation after the start-up, the panes' sizes they take from the
// host's profile, their layout in the window, the live list and their release.
#include "drawcore/control/COcxDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvSystemEventReactor.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/FreshProcess.h"
#include "drawcore/ui/CKvDrawStatusBar.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "platform/win/Time.h"

namespace {

std::vector<COcxDlg*> Live() {
  std::vector<COcxDlg*> controls;
  KvDraw::getAllKvDraw(controls);
  return controls;
}

RECT ClientRectIn(CWnd* window, CWnd* parent) {
  RECT r, p;
  window->GetWindowRect(&r);
  parent->GetWindowRect(&p);
  return RECT{r.left - p.left, r.top - p.top, r.right - p.left, r.bottom - p.top};
}

// Before the start-up no control is made: the creation message is shown and nothing is listed.
TEST(ControlWindowStart, NoneIsMadeBeforeTheStartUp) {
  KV_IN_FRESH_PROCESS();
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, _T("KvHost"), nullptr, WS_VISIBLE, RECT{0, 0, 800, 600},
                            static_cast<CWnd*>(nullptr), 0));
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  const RECT rect{0, 0, 400, 300};
  EXPECT_EQ(KvDraw::DoInner2(&rect, &host, L""), nullptr);
  EXPECT_TRUE(Live().empty());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_NE(boxes.Shown()[0].text.find("KvDraw::InitKvDraw"), std::string::npos);
  EXPECT_EQ(boxes.Shown()[0].type, static_cast<UINT>(MB_OK));
  host.DestroyWindow();
}

// A host that ends its process with the system started and a control live: the process still
// ends cleanly (the fresh run fails on any fault its exit meets). The host window stays to the
// end of the process, as a host's main window does.
TEST(ControlWindowStart, AProcessEndingStartedEndsCleanly) {
  KV_IN_FRESH_PROCESS();
  ASSERT_TRUE(KvDraw::InitKvDraw());
  static CWnd* const host = new CWnd;
  ASSERT_TRUE(host->CreateEx(0, _T("KvHost"), nullptr, WS_VISIBLE, RECT{0, 0, 800, 600},
                             static_cast<CWnd*>(nullptr), 0));
  const RECT rect{0, 0, 400, 300};
  ASSERT_NE(KvDraw::DoInner2(&rect, host, L""), nullptr);
  KvDraw::ReDraw(nullptr);
  EXPECT_EQ(Live().size(), 1u);
}

using ControlWindow = ControlTest;

// A window that cannot be made (its parent has none, or no rectangle is given) leaves nothing
// listed.
TEST_F(ControlWindow, AControlWhoseWindowCannotBeMadeIsNotListed) {
  CWnd noWindow;
  const RECT rect{0, 0, 400, 300};
  EXPECT_EQ(KvDraw::DoInner2(&rect, &noWindow, L""), nullptr);
  EXPECT_EQ(KvDraw::DoInner2(nullptr, &host, L""), nullptr);
  EXPECT_TRUE(Live().empty());
}

// The panes' sizes come from the profile, each held to its least, and a rectangle larger than
// 100 pixels keeps them 40 pixels inside it.
TEST_F(ControlWindow, PaneSizesFromTheProfileAndTheRectangle) {
  const struct Case {
    const char* name;
    int width, height;
    int commandProfile, propertyProfile, dockProfile;  // 0: not in the profile
    int command, property, dock;
  } cases[] = {
      {"300 x 80 lowers only the dock bar", 300, 80, 0, 0, 0, 60, 160, 260},
      {"a property width of 100 is 160", 600, 400, 0, 100, 0, 60, 160, 300},
      {"large values are held inside", 600, 400, 500, 900, 100, 360, 560, 150},
      {"a small rectangle keeps them", 90, 90, 500, 900, 400, 500, 900, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WinWriteProfileString(L"KvDraw", L"CMDDLGHEITH", L"");
    WinWriteProfileString(L"KvDraw", L"PORPWIDTH", L"");
    WinWriteProfileString(L"KvDraw", L"DOCKBARMANAGER", L"");
    if (c.commandProfile) WinWriteProfileInt(L"KvDraw", L"CMDDLGHEITH", c.commandProfile);
    if (c.propertyProfile) WinWriteProfileInt(L"KvDraw", L"PORPWIDTH", c.propertyProfile);
    if (c.dockProfile) WinWriteProfileInt(L"KvDraw", L"DOCKBARMANAGER", c.dockProfile);
    COcxDlg* control = Make(RECT{0, 0, c.width, c.height});
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetCommandHeight(), c.command);
    EXPECT_EQ(control->GetPropertyWidth(), c.property);
    EXPECT_EQ(control->GetDockBarWidth(), c.dock);
    // The sizes go back to the profile when the window goes.
    control->SetPropertyWidth(c.property + 7);
    EXPECT_EQ(KvDraw::FreeKvDrawMem(control), 1);
    EXPECT_EQ(WinGetProfileInt(L"KvDraw", L"PORPWIDTH", 0), c.property + 7);
  }
}

// The view takes what the panes leave, and its display follows the view window's size.
TEST_F(ControlWindow, TheViewTakesWhatThePanesLeave) {
  COcxDlg* control = Make(RECT{10, 20, 610, 420});
  ASSERT_NE(control, nullptr);
  CWnd* view = control->GetViewWnd();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(control->TabControl(), nullptr);
  const bool tabs = control->TabControl()->IsWindowVisible();
  int tabStrip = tabs ? COcxDlg::kTabHeight + 1 : 0;
  // A shown status bar's strip lies along the bottom edge, below the tabs.
  if (control->StatusBar() != nullptr && control->StatusBar()->IsWindowVisible()) {
    const RECT bar = ClientRectIn(control->StatusBar(), control);
    EXPECT_LE(bar.bottom, 400);
    tabStrip += bar.bottom - bar.top;
  }
  RECT r = ClientRectIn(view, control);
  EXPECT_EQ(r.right - r.left, 600);
  EXPECT_EQ(r.bottom - r.top, 400 - tabStrip);
  // The status bar covers none of the view.
  if (control->StatusBar() != nullptr) {
    const RECT bar = ClientRectIn(control->StatusBar(), control);
    const long wide = std::min(bar.right, r.right) - std::max(bar.left, r.left);
    const long high = std::min(bar.bottom, r.bottom) - std::max(bar.top, r.top);
    EXPECT_FALSE(wide > 0 && high > 0)
        << bar.left << "," << bar.top << "," << bar.right << "," << bar.bottom;
  }
  control->ShowPropertyPane(true);
  r = ClientRectIn(view, control);
  EXPECT_EQ(r.right - r.left, 440);
  const RECT pane = ClientRectIn(control->PropertyPane(), control);
  EXPECT_EQ(pane.left, 444);
  EXPECT_EQ(pane.right, 600);
  const KvViewData* data = control->GetDocument()->ViewData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetVxlong(), 440.0);
  EXPECT_EQ(data->GetVylong(), 400.0 - tabStrip);
  control->ShowPropertyPane(false);
  r = ClientRectIn(view, control);
  EXPECT_EQ(r.right - r.left, 600);
}

// Each new control becomes current; releasing the current one of three makes the first of the
// others current, and releasing the last leaves no active document.
TEST_F(ControlWindow, ReleasingTheCurrentHandsOverToTheFirstOther) {
  COcxDlg* first = Make();
  COcxDlg* second = Make();
  COcxDlg* third = Make();
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(Live(), (std::vector<COcxDlg*>{first, second, third}));
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), third);
  EXPECT_EQ(KvDraw::FreeKvDrawMem(third), 1);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), first);
  EXPECT_EQ(Live(), (std::vector<COcxDlg*>{first, second}));
  // Releasing one that is not current leaves the current one.
  EXPECT_EQ(KvDraw::FreeKvDrawMem(second), 1);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), first);
  EXPECT_EQ(KvDraw::FreeKvDrawMem(first), 1);
  EXPECT_EQ(Kv::ActiveDoc(), nullptr);
  EXPECT_TRUE(Live().empty());
  EXPECT_EQ(KvDraw::FreeKvDrawMem(nullptr), 0);
}

// The kernel's request releases the control of a document even in a fast exit, handing the
// current one over; the shut-down releases both live controls and clears the sockets' flags.
TEST_F(ControlWindow, TheKernelsRequestAndTheShutDownReleaseControls) {
  COcxDlg* first = Make();
  COcxDlg* second = Make();
  ASSERT_TRUE(first && second);
  KvControlHost& controls = KvDrawServices::ControlHost();
  KvDocArx stranger;
  EXPECT_EQ(controls.ReleaseControlOf(&stranger), 0);
  EXPECT_EQ(controls.ReleaseControlOf(nullptr), 0);
  second->GetDocument()->SetFastExit(true);
  EXPECT_EQ(controls.ReleaseControlOf(second->GetDocument()), 1);
  EXPECT_EQ(Live(), std::vector<COcxDlg*>{first});
  const HWND window = first->GetSafeHwnd();
  COcxDlg* third = Make();
  ASSERT_NE(third, nullptr);
  const HWND thirdWindow = third->GetSafeHwnd();
  KvDrawData::Get().socketsStarted = KvDrawData::Get().socketsTried = true;
  KvDraw::UnInitKvDraw();
  EXPECT_TRUE(Live().empty());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsWindow(thirdWindow));
  EXPECT_FALSE(KvDrawData::Get().socketsStarted);
  EXPECT_FALSE(KvDrawData::Get().socketsTried);
  EXPECT_EQ(Kv::ActiveDoc(), nullptr);
}

// A control in a fast exit is kept.
TEST_F(ControlWindow, AControlInAFastExitIsKept) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  control->GetDocument()->SetFastExit(true);
  EXPECT_EQ(KvDraw::FreeKvDrawMem(control), 1);
  EXPECT_EQ(Live(), std::vector<COcxDlg*>{control});
  EXPECT_NE(control->GetSafeHwnd(), nullptr);
  control->GetDocument()->SetFastExit(false);
}

// A control made by other code is not live: releasing it through the face answers 0 and leaves
// its window and the control to their maker.
TEST_F(ControlWindow, AControlThatIsNotLiveIsLeftAlone) {
  auto* control = new COcxDlg();
  control->SetActivateOnCreate(false);
  ASSERT_EQ(control->CreateInParent(&host, 0, RECT{0, 0, 300, 200}), 1);
  const HWND window = control->GetSafeHwnd();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), nullptr);
  EXPECT_EQ(KvDraw::FreeKvDrawMem(control), 0);
  EXPECT_EQ(control->GetSafeHwnd(), window);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(Live().empty());
  delete control;
  EXPECT_FALSE(IsWindow(window));
}

// Show flag 16 takes the border off the window once it is made; without it the window keeps
// the border of its template.
TEST_F(ControlWindow, TheNoBorderFlagTakesTheBorderOffTheMadeWindow) {
  const struct {
    int flags;
    bool border;
  } cases[] = {{0, true},
               {COcxDlg::kShowNoBorder, false},
               {COcxDlg::kShowNoBorder | COcxDlg::kShowCommand, false},
               {COcxDlg::kShowToolBars, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    COcxDlg control;
    control.SetActivateOnCreate(false);
    ASSERT_EQ(control.CreateInParent(&host, c.flags, RECT{0, 0, 300, 200}), 1);
    const LONG_PTR style = GetWindowLongPtr(control.GetSafeHwnd(), GWL_STYLE);
    EXPECT_EQ((style & WS_BORDER) != 0, c.border);
    EXPECT_NE(style & WS_CHILD, 0);
    EXPECT_EQ(control.GetShowFlags() & COcxDlg::kShowNoBorder, c.flags & COcxDlg::kShowNoBorder);
  }
}

class CreationHeard : public KvSystemEventReactor {
 public:
  void OcxDlgCreateComplete(KvDocBase* doc) override { documents.push_back(doc); }
  std::vector<KvDocBase*> documents;
};

int g_defaultCommandRuns = 0;
void CountDefaultCommand() { ++g_defaultCommandRuns; }

// Controls on the test clock: the timers fire as the clock moves and the queue is pumped.
class ControlTimers : public ControlTest {
 protected:
  void SetUp() override {
    WinTestClockSet(1000000);
    ControlTest::SetUp();
    Kv::SystemEventManager().RegisterReactor(&heard);
    g_defaultCommandRuns = 0;
    ASSERT_NE(Kv::qyedRegCmds(), nullptr);
    Kv::qyedRegCmds()->addCommand(L"CTLTIMERS", L"KVDEFCMD", L"KVDEFCMD", 0, &CountDefaultCommand);
  }
  void TearDown() override {
    Kv::qyedRegCmds()->removeGroup(L"CTLTIMERS");
    KvDrawData::Get().defCommand.Empty();
    Kv::SystemEventManager().RemoveReactor(&heard);
    ControlTest::TearDown();
    WinTestClockReset();
  }
  static void Advance(LONGLONG milliseconds) {
    WinTestClockAdvance(milliseconds);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
  CreationHeard heard;
};

// A control's creation completes 11 ms after its window is made, once: the kernel hears of it
// for the control's document, each control on its own time.
TEST_F(ControlTimers, CreationCompletesOnceAfterElevenMilliseconds) {
  COcxDlg* first = Make();
  ASSERT_NE(first, nullptr);
  Advance(5);
  COcxDlg* second = Make();
  ASSERT_NE(second, nullptr);
  Advance(5);
  EXPECT_TRUE(heard.documents.empty());
  Advance(1);
  EXPECT_EQ(heard.documents, (std::vector<KvDocBase*>{first->GetDocument()}));
  Advance(5);
  EXPECT_EQ(heard.documents,
            (std::vector<KvDocBase*>{first->GetDocument(), second->GetDocument()}));
  Advance(1000);
  EXPECT_EQ(heard.documents.size(), 2u);
  // The timer was stopped, not left running.
  EXPECT_FALSE(KillTimer(first->GetSafeHwnd(), COcxDlg::kCreateCompleteTimer));
}

// The settings' default command runs in the control 100 ms after it is made, once; without one
// no timer is started.
TEST_F(ControlTimers, TheDefaultCommandRunsOnceAfterAHundredMilliseconds) {
  const struct {
    const wchar_t* command;
    int runs;
  } cases[] = {{L"KVDEFCMD", 1}, {L"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.command).GetString());
    g_defaultCommandRuns = 0;
    KvDrawData::Get().defCommand = c.command;
    COcxDlg* control = Make();
    ASSERT_NE(control, nullptr);
    if (c.runs == 0) {
      EXPECT_FALSE(KillTimer(control->GetSafeHwnd(), COcxDlg::kDefaultCommandTimer));
    }
    Advance(99);
    EXPECT_EQ(g_defaultCommandRuns, 0);
    Advance(1);
    EXPECT_EQ(g_defaultCommandRuns, c.runs);
    Advance(1000);
    EXPECT_EQ(g_defaultCommandRuns, c.runs);
    EXPECT_FALSE(KillTimer(control->GetSafeHwnd(), COcxDlg::kDefaultCommandTimer));
    EXPECT_EQ(KvDraw::FreeKvDrawMem(control), 1);
  }
}

}  // namespace
