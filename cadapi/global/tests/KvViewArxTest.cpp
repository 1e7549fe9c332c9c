#include "cadapi/editor/KvViewArx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/core/KvToolkitUtil.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/CPPToolTip.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceData.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "platform/win/Time.h"

namespace {

std::vector<std::string>* g_ran = nullptr;
void RunFirst() { g_ran->push_back("FIRST"); }
void RunSecond() { g_ran->push_back("SECOND"); }

class ViewTimers : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    WinTestClockSet(10000);
    doc = std::make_unique<KvDocArx>();
    view = doc->GetViewArx();
    g_ran = &ran;
    // The timers are the window's.
    ASSERT_EQ(doc->CreateView(RECT{0, 0, 400, 300}, nullptr, 1), 1);
  }
  void TearDown() override {
    doc.reset();
    g_ran = nullptr;
    Pump();
    WinTestClockReset();
  }
  static void Pump() {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  static void Advance(int ms) {
    WinTestClockAdvance(ms);
    Pump();
  }
  // The id of the next timer message waiting for the view, 0 when none is due.
  UINT_PTR DueTimer() {
    MSG msg{};
    if (!PeekMessage(&msg, view->GetSafeHwnd(), WM_TIMER, WM_TIMER, PM_NOREMOVE)) return 0;
    return static_cast<UINT_PTR>(msg.wParam);
  }

  std::unique_ptr<KvDocArx> doc;
  KvViewArx* view = nullptr;
  std::vector<std::string> ran;
};

TEST_F(ViewTimers, TimedCallsTakeTheirOwnIdsAndRunByKind) {
  int repeating = 0, once = 0;
  EXPECT_EQ(view->StartTimeCall([&] { ++repeating; }, 1, 50), 97701);
  EXPECT_EQ(view->StartTimeCall([&] { ++once; }, KvViewArx::kCallOnce, 30), 97702);
  Advance(30);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeating, 0);
  Advance(20);
  EXPECT_EQ(repeating, 1);
  Advance(50);
  Advance(50);
  EXPECT_EQ(repeating, 3);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(view->HasTimeCall(97702));
  // Stopping an unknown id changes nothing; stopping the first ends it.
  view->StopTimCall(97702);
  view->StopTimCall(4711);
  Advance(50);
  EXPECT_EQ(repeating, 4);
  view->StopTimCall(97701);
  Advance(200);
  EXPECT_EQ(repeating, 4);
}

TEST_F(ViewTimers, AnEmptyFunctionIsRefusedInsteadOfFailingInTheTimer) {
  EXPECT_EQ(view->StartTimeCall(std::function<void()>(), KvViewArx::kCallOnce, 10), 0);
  EXPECT_EQ(view->StartTimeCall(nullptr, 1, 10), 0);
  EXPECT_EQ(DueTimer(), 0u);
  Advance(100);
  // A refused call takes no id.
  int calls = 0;
  EXPECT_EQ(view->StartTimeCall([&] { ++calls; }, KvViewArx::kCallOnce, 10), 97701);
  Advance(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(ViewTimers, ACallMayStopItselfAndTheViewMayGoWithCallsPending) {
  int calls = 0;
  int32_t self = 0;
  self = view->StartTimeCall(
      [&] {
        ++calls;
        view->StopTimCall(self);
      },
      1, 10);
  Advance(10);
  Advance(10);
  EXPECT_EQ(calls, 1);
  view->StartTimeCall([&] { ++calls; }, 1, 10);
  view->DoTimeCommand(_T("FIRST"), Kv::qyutNewRb(5005));
  doc.reset();
  Advance(100);
  EXPECT_EQ(calls, 1);
}

TEST_F(ViewTimers, ASecondTimedCommandWithinTheDelayReplacesTheFirst) {
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  ASSERT_NE(stack, nullptr);
  stack->addCommand(L"VIEWTEST", L"FIRST", L"FIRST", 0, &RunFirst);
  stack->addCommand(L"VIEWTEST", L"SECOND", L"SECOND", 0, &RunSecond);
  resbuf* first = Kv::qyutNewRb(5005);
  Kv::qyutNewString(_T("dropped"), &first->resval.rstring);
  view->DoTimeCommand(_T("FIRST"), first);
  Advance(60);
  EXPECT_EQ(DueTimer(), 0u);
  // The first list is freed here (the sanitizer holds the test to it).
  view->DoTimeCommand(_T("SECOND"), nullptr);
  Advance(60);
  EXPECT_TRUE(ran.empty());
  Advance(40);
  EXPECT_EQ(ran, std::vector<std::string>{"SECOND"});
  EXPECT_TRUE(view->GetTimeCommandText().IsEmpty());
  Advance(200);
  EXPECT_EQ(ran.size(), 1u);
  // A timed request to the document manager comes the same way.
  EXPECT_EQ(QyApDocManagerImp::Get().sendStringToExecute(doc.get(), _T(" FIRST "), true, false,
                                                         true, nullptr, false, true),
            Qycore::eOk);
  EXPECT_EQ(view->GetTimeCommandText(), CString(_T("FIRST")));
  EXPECT_EQ(ran.size(), 1u);
  Advance(100);
  EXPECT_EQ(ran, (std::vector<std::string>{"SECOND", "FIRST"}));
  stack->removeGroup(L"VIEWTEST");
}

TEST_F(ViewTimers, TheTooltipTimerIsTheViewsAndANewDrawingStopsIt) {
  view->SetToolTipTime(300);
  view->DynToolTipStartTime(QyGePoint3d(1, 2, 0));
  WinTestClockAdvance(300);
  EXPECT_EQ(DueTimer(), KvViewArx::kDynToolTipTimerId);
  Pump();
  // The timer ran once.
  WinTestClockAdvance(1000);
  EXPECT_EQ(DueTimer(), 0u);

  view->DynToolTipStartTime(QyGePoint3d(1, 2, 0));
  KvDocArx other;
  Kv::SystemEventManager().FireDatabaseReInit(&other);
  WinTestClockAdvance(300);
  EXPECT_EQ(DueTimer(), KvViewArx::kDynToolTipTimerId);
  Pump();
  view->DynToolTipStartTime(QyGePoint3d(1, 2, 0));
  Kv::SystemEventManager().FireDatabaseReInit(doc.get());
  WinTestClockAdvance(300);
  EXPECT_EQ(DueTimer(), 0u);
}

TEST_F(ViewTimers, ADelayedTipShowsAfterItsTimeAndAnEmptyOneShowsNothing) {
  const POINT at{30, 40};
  view->CallShowTip(_T("tip"), &at);
  Advance(499);
  EXPECT_TRUE(view->GetDynToolTipText().IsEmpty());
  Advance(1);
  EXPECT_EQ(view->GetDynToolTipText(), CString(_T("tip")));
  EXPECT_EQ(view->GetDynToolTipPosition().x, 30);
  EXPECT_EQ(view->GetDynToolTipPosition().y, 40);
  const POINT elsewhere{1, 1};
  view->CallShowTip(CString(), &elsewhere);
  Advance(500);
  EXPECT_EQ(view->GetDynToolTipText(), CString(_T("tip")));
  EXPECT_EQ(view->GetDynToolTipPosition().x, 30);
}

// The view's tooltip window: made with the view as a balloon that hides on moves, below the
// point at first; it shows what the view is asked to show at the view's client point (else at
// the cursor) and hides on the view's own key, click or a move elsewhere, or when its time ends.
TEST_F(ViewTimers, TheTooltipWindowShowsAtTheViewsPointAndHidesOnItsInput) {
  CMyMultiMonitor::SetWorkArea(RECT{0, 0, 1920, 1080});
  const HWND window = view->GetSafeHwnd();
  ASSERT_TRUE(SetWindowPos(window, nullptr, 100, 50, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE));
  SetActiveWindow(window);
  CPPToolTip* tip = view->ToolTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(GetParent(tip->GetSafeHwnd()), window);
  EXPECT_TRUE(tip->IsHideOnMove());
  EXPECT_EQ(tip->GetDefaultDirection(), 1u);
  EXPECT_GT(tip->GetSize(CPPToolTip::kArrowHeight), 0);

  struct Case {
    const char* name;
    bool atPoint;
    UINT message;
    POINT cursorThen;  // where the cursor is when the message comes
    bool hides;
  };
  const Case cases[] = {
      {"at a point, a key", true, WM_KEYDOWN, {130, 90}, true},
      {"at a point, a click", true, WM_LBUTTONDOWN, {130, 90}, true},
      {"at a point, a move elsewhere", true, WM_MOUSEMOVE, {300, 200}, true},
      {"at the cursor, a key", false, WM_KEYDOWN, {130, 90}, true},
      {"at the cursor, a move at the same place", false, WM_MOUSEMOVE, {130, 90}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tip->HideTip();
    SetCursorPos(130, 90);  // the view's client point (30, 40)
    const POINT at{20, 10};
    view->ShowDynToolTip(_T("abcd"), c.atPoint ? &at : nullptr);
    ASSERT_TRUE(tip->IsWindowVisible());
    EXPECT_EQ(tip->GetCurrentRecord().sTooltip, CString(_T("abcd")));
    EXPECT_EQ(tip->GetCurrentRecord().hWnd, window);
    EXPECT_EQ(tip->GetLastPointerPosition(), c.atPoint ? CPoint(120, 60) : CPoint(130, 90));
    EXPECT_EQ(view->GetDynToolTipPosition().x, c.atPoint ? 20 : 30);
    EXPECT_EQ(view->GetDynToolTipPosition().y, c.atPoint ? 10 : 40);
    // A tip at a given point sets no mouse hook; one at the cursor does.
    EXPECT_EQ(tip->OwnsMouseHook(), !c.atPoint);
    // An empty text leaves the tip as it is.
    view->ShowDynToolTip(CString(), nullptr);
    EXPECT_TRUE(tip->IsWindowVisible());
    SetCursorPos(c.cursorThen.x, c.cursorThen.y);
    SendMessage(window, c.message, 0, 0);
    EXPECT_EQ(tip->IsWindowVisible() == FALSE, c.hides);
    if (c.hides) {
      EXPECT_FALSE(tip->OwnsMouseHook());
    }
  }
  tip->HideTip();

  // The view's hide time is the tooltip's.
  view->SetToolTipDelayTime(700);
  EXPECT_EQ(tip->GetHideTime(), 700u);
  EXPECT_EQ(view->GetToolTipDelayTime(), 700u);
  const POINT at{20, 10};
  view->ShowDynToolTip(_T("abcd"), &at);
  Advance(699);
  EXPECT_TRUE(tip->IsWindowVisible());
  Advance(1);
  EXPECT_FALSE(tip->IsWindowVisible());
}

TEST_F(ViewTimers, TheTraceTimerRunsOnlyWhileADragIsInProgress) {
  SetTimer(view->GetSafeHwnd(), KvViewArx::kDynamicTraceTimerId, 350, nullptr);
  view->StartiDynamicTraceTime();
  WinTestClockAdvance(1000);
  EXPECT_EQ(DueTimer(), 0u);
}

// The view's window exists from the document's CreateView on: before it the view sets no
// timer (a window-less timer would be the thread's, under another id), shows no tip and takes
// no timed request.
class ViewWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    WinTestClockSet(10000);
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, nullptr, WS_VISIBLE, RECT{100, 50, 900, 650}, nullptr, 0));
    doc = std::make_unique<KvDocArx>();
    view = doc->GetViewArx();
  }
  void TearDown() override {
    doc.reset();
    WinTestClockReset();
    UiResetThreadQueue();
  }
  // Whether any timer message is due for the thread, of any window or none.
  static bool AnyTimerDue() {
    MSG msg{};
    return PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE) != FALSE;
  }
  // Asks for everything that runs on the view's timers or shows in its tooltip window.
  void AskForTimersAndTips() {
    EXPECT_EQ(view->StartTimeCall([] {}, 1, 10), 0);
    view->DynToolTipStartTime(QyGePoint3d(1, 2, 0));
    view->StartHoverTime(QyGePoint3d(1, 2, 0));
    const POINT at{5, 5};
    view->CallShowTip(_T("later"), &at);
    view->ShowDynToolTip(_T("now"), &at);
    view->StartiDynamicTraceTime();
    // A timed request that no timer could run is refused; its list is freed (the sanitizer
    // holds the test to it).
    resbuf* arguments = Kv::qyutNewRb(5005);
    Kv::qyutNewString(_T("lost"), &arguments->resval.rstring);
    EXPECT_EQ(QyApDocManagerImp::Get().sendStringToExecute(doc.get(), _T("LINE"), true, false, true,
                                                           arguments, false, true),
              QyApDocManagerImp::kRefused);
    EXPECT_TRUE(view->GetTimeCommandText().IsEmpty());
    WinTestClockAdvance(5000);
    EXPECT_FALSE(AnyTimerDue());
    EXPECT_TRUE(view->GetDynToolTipText().IsEmpty());
  }

  CWnd parent;
  std::unique_ptr<KvDocArx> doc;
  KvViewArx* view = nullptr;
};

TEST_F(ViewWindow, ComesWithCreateViewAsAChildOfItsParentAtTheRectangle) {
  EXPECT_EQ(doc->GetViewWindow(), nullptr);
  EXPECT_EQ(view->GetSafeHwnd(), nullptr);
  EXPECT_EQ(view->ToolTip(), nullptr);
  EXPECT_EQ(Kv::GetDocViewWindow(doc.get()), nullptr);
  EXPECT_EQ(doc->DisplayHandle(), nullptr);
  // The tooltip's hide time is kept for its window.
  view->SetToolTipDelayTime(700);
  AskForTimersAndTips();

  ASSERT_EQ(doc->CreateView(RECT{10, 20, 410, 320}, &parent, 99998), 1);
  const HWND window = doc->GetViewWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window, view->GetSafeHwnd());
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(GetParent(window), parent.GetSafeHwnd());
  EXPECT_EQ(parent.GetDlgItem(99998), static_cast<CWnd*>(view));
  EXPECT_EQ(view->GetStyle() & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
  EXPECT_TRUE(view->IsWindowVisible());
  RECT placed{};
  ASSERT_TRUE(GetWindowRect(window, &placed));
  EXPECT_EQ(placed.left, 110);
  EXPECT_EQ(placed.top, 70);
  EXPECT_EQ(placed.right, 510);
  EXPECT_EQ(placed.bottom, 370);
  // The kernel view and the display made for the current layout take the window's size.
  const KvRect frame = view->getFramePostion();
  EXPECT_EQ(frame.right - frame.left, 400);
  EXPECT_EQ(frame.bottom - frame.top, 300);
  ASSERT_NE(doc->ViewData(), nullptr);
  EXPECT_EQ(doc->ViewData()->GetVxlong(), 400.0);
  EXPECT_EQ(doc->ViewData()->GetVylong(), 300.0);
  // The command cycles take its messages, and the tooltip window is made over it.
  EXPECT_EQ(Kv::GetDocViewWindow(doc.get()), window);
  CPPToolTip* tip = view->ToolTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(GetParent(tip->GetSafeHwnd()), window);
  EXPECT_EQ(tip->GetHideTime(), 700u);
  // Now the timers run on it; the refused calls took no ids.
  int calls = 0;
  EXPECT_EQ(view->StartTimeCall([&] { ++calls; }, KvViewArx::kCallOnce, 10), 97701);
  WinTestClockAdvance(10);
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE));
  DispatchMessage(&msg);
  EXPECT_EQ(calls, 1);
}

// CreateView answers 0 when the window cannot be made, and then makes no display data.
TEST_F(ViewWindow, ACreationThatFailsMakesNoDisplay) {
  CWnd unmade;
  CWnd gone;
  ASSERT_TRUE(gone.CreateEx(0, nullptr, nullptr, 0, RECT{0, 0, 10, 10}, nullptr, 0));
  gone.DestroyWindow();
  struct Case {
    const char* name;
    CWnd* parent;
  };
  for (const Case& c :
       {Case{"a parent without a window", &unmade}, Case{"a parent whose window is gone", &gone}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(doc->CreateView(RECT{0, 0, 400, 300}, c.parent, 1), 0);
    EXPECT_EQ(doc->GetViewWindow(), nullptr);
    EXPECT_EQ(doc->DisplayHandle(), nullptr);
    EXPECT_EQ(view->ToolTip(), nullptr);
    EXPECT_EQ(Kv::GetDocViewWindow(doc.get()), nullptr);
  }
  // A view has one window: a second creation fails and leaves the first and its display.
  ASSERT_EQ(doc->CreateView(RECT{0, 0, 400, 300}, &parent, 1), 1);
  const HWND window = doc->GetViewWindow();
  void* display = doc->DisplayHandle();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(doc->CreateView(RECT{0, 0, 200, 100}, &parent, 2), 0);
  EXPECT_EQ(doc->GetViewWindow(), window);
  EXPECT_EQ(doc->DisplayHandle(), display);
  EXPECT_EQ(doc->ViewData()->GetVxlong(), 400.0);
}

// A document whose view never had a window goes without leaving a timer, a message or a block
// behind (the sanitizer holds the test to it).
TEST_F(ViewWindow, ADocumentWithoutItsViewWindowGoesCleanly) {
  AskForTimersAndTips();
  doc.reset();
  WinTestClockAdvance(5000);
  EXPECT_FALSE(AnyTimerDue());
  EXPECT_EQ(UiQueuedMessageCount(), 0u);
}

// When the view's window goes, the tooltip window it owns goes with it, and the view is again
// without a window: its timers are refused until it has one.
TEST_F(ViewWindow, TheTooltipWindowGoesWithTheViewsWindow) {
  ASSERT_EQ(doc->CreateView(RECT{0, 0, 400, 300}, &parent, 1), 1);
  ASSERT_NE(view->ToolTip(), nullptr);
  const HWND tip = view->ToolTip()->GetSafeHwnd();
  ASSERT_TRUE(view->DestroyWindow());
  EXPECT_FALSE(IsWindow(tip));
  EXPECT_EQ(view->ToolTip(), nullptr);
  EXPECT_EQ(doc->GetViewWindow(), nullptr);
  AskForTimersAndTips();
}

// Hears what a size change tells.
class SizeListener : public IQyDbAbstractViewTableRecordCloseEvent, public KvSystemEventReactor {
 public:
  void OnClose(QyDbAbstractViewTableRecord* record) override { closed.push_back(record); }
  void KvViewOnSize(KvDocBase* doc, unsigned int, int width, int height) override {
    sized.push_back({doc, width, height});
  }
  struct Size {
    KvDocBase* doc;
    int width;
    int height;
  };
  std::vector<QyDbAbstractViewTableRecord*> closed;
  std::vector<Size> sized;
};

TEST_F(ViewTimers, ASizeChangeKeepsTheCentreAndTellsTheViewRecord) {
  KvViewData* data = doc->ViewData();
  ASSERT_NE(data, nullptr);
  const QyGePoint3d centre = data->VToD(QyGePoint3d(200, 150, 0));
  const double unit = data->VlongToDlong(1.0);
  SizeListener listener;
  Kv::SetViewRecordCloseEvent(&listener);
  Kv::SystemEventManager().RegisterReactor(&listener);

  SendMessage(view->GetSafeHwnd(), 0x0005, 0, MAKELPARAM(800, 600));
  const QyDbObjectId record = doc->GetAcitveViewportId();
  // The record is written without being opened: its listener hears of it once.
  ASSERT_EQ(listener.closed.size(), 1u);
  EXPECT_EQ(listener.closed[0]->objectId(), record);
  ASSERT_EQ(listener.sized.size(), 1u);
  EXPECT_EQ(listener.sized[0].doc, doc.get());
  EXPECT_EQ(listener.sized[0].width, 800);
  EXPECT_EQ(listener.sized[0].height, 600);
  // An empty window leaves the view and its record as they were.
  view->OnSize(0, 0, 0);
  EXPECT_EQ(listener.closed.size(), 1u);
  EXPECT_EQ(data->GetVxlong(), 800.0);
  EXPECT_EQ(data->GetVylong(), 600.0);
  const QyGePoint3d after = data->VToD(QyGePoint3d(400, 300, 0));
  EXPECT_NEAR(after.x, centre.x, 1e-9);
  EXPECT_NEAR(after.y, centre.y, 1e-9);
  {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> view(record, QyDb::kForRead);
    ASSERT_EQ(view.openStatus(), Qycore::eOk);
    EXPECT_NEAR(view->centerPoint().x, centre.x, 1e-9);
    EXPECT_NEAR(view->centerPoint().y, centre.y, 1e-9);
    EXPECT_NEAR(view->width(), 800 * unit, 1e-9);
    EXPECT_NEAR(view->height(), 600 * unit, 1e-9);
  }
  Kv::SystemEventManager().RemoveReactor(&listener);
  Kv::SetViewRecordCloseEvent(nullptr);
}

// The document box of every unit of the display, mapped from the logic square the display
// holds now; false without units.
bool UnitsBox(void* display, const KvViewData& data, QyGePoint3d& low, QyGePoint3d& high) {
  std::vector<SpaceData::stuGraphUnit*> chains;
  KvDisplay::TraitsSearchSpace(display)->GetAll(chains);
  if (chains.empty()) return false;
  bool any = false;
  for (SpaceData::stuGraphUnit* u = chains.back(); u != nullptr; u = u->resultNext) {
    const QyGePoint3d a = data.LToD(QyGePoint3d(u->x1, u->y1, 0));
    const QyGePoint3d b = data.LToD(QyGePoint3d(u->x2, u->y2, 0));
    if (!any) low = high = a;
    any = true;
    for (const QyGePoint3d& p : {a, b}) {
      low.x = std::min(low.x, p.x);
      low.y = std::min(low.y, p.y);
      high.x = std::max(high.x, p.x);
      high.y = std::max(high.y, p.y);
    }
  }
  return any;
}

// A size whose kept window leaves the display's logic square (here 16 view widths of 400 units
// around the view) is forced: the square is re-centred on the view and the space data built
// again, so that its units still lie where the drawing has them.
TEST_F(ViewTimers, ASizeThatLeavesTheLogicSquareBuildsTheSpaceDataAgain) {
  KvViewData* data = doc->ViewData();
  ASSERT_NE(data, nullptr);
  bool recomputed = false;
  ASSERT_TRUE(data->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(400, 300, 0), recomputed));
  ASSERT_TRUE(data->ReCalcData(16));
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(doc->DataBase()->modelSpace(), QyDb::kForWrite);
    auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(100, 50, 0));
    QyDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
    line->close();
  }
  Kv::BulidSpaceData(doc->QyApDoc(), QyDbObjectId(), -1.0);
  void* display = doc->DisplayHandle();
  struct Size {
    int cx, cy;
  };
  // Within the square, then beyond it.
  for (const Size size : {Size{800, 600}, Size{8000, 6000}}) {
    SCOPED_TRACE(size.cx);
    const QyGePoint3d centre =
        data->VToD(QyGePoint3d(data->GetVxlong() / 2, data->GetVylong() / 2, 0));
    SendMessage(view->GetSafeHwnd(), 0x0005, 0, MAKELPARAM(size.cx, size.cy));
    EXPECT_EQ(data->GetVxlong(), size.cx);
    EXPECT_EQ(data->GetVylong(), size.cy);
    const QyGePoint3d after = data->VToD(QyGePoint3d(size.cx / 2.0, size.cy / 2.0, 0));
    EXPECT_NEAR(after.x, centre.x, 1e-6);
    EXPECT_NEAR(after.y, centre.y, 1e-6);
    EXPECT_NEAR(data->VlongToDlong(1.0), 1.0, 1e-9);
    EXPECT_FALSE(data->TestOutsideTheScope());
    QyGePoint3d low, high;
    ASSERT_TRUE(UnitsBox(display, *data, low, high));
    EXPECT_NEAR(low.x, 0, 0.01);
    EXPECT_NEAR(low.y, 0, 0.01);
    EXPECT_NEAR(high.x, 100, 0.01);
    EXPECT_NEAR(high.y, 50, 0.01);
  }
}

}  // namespace
