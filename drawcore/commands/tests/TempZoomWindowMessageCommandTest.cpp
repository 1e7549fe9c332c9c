// The zoom window of "WindowZoom": a rubber band from the first corner follows the cursor and
// the click on the second corner zooms the view to the two corners; with a point argument the
// band shows at once and one click does. Esc ends it without a zoom; a real-time zoom moves the
// band to the cursor; the band's graphics live in the display's list only while it runs.
#include "drawcore/commands/TempZoomWindowMessageCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "drawcore/commands/KvDrawWindowZoom.h"
#include "drawcore/commands/TempDynDisplayMessageCommandGraphData.h"
#include "drawcore/commands/tests/InputTestSupport.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/CTempMessageCommandManager.h"
#include "kernel/desktop/KvDisplayCursor.h"
#include "kernel/desktop/KvDocInteriorEvent.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/view/KvViewData.h"

namespace {

class ZoomWindow : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    Kv::qyedRegCmds()->addCommand(L"ZOOMTEST", L"WindowZoom", L"窗口缩放", 1,
                                  &KvDrawCommands::WindowZoom);
  }
  void TearDown() override {
    Kv::qyedRegCmds()->removeGroup(L"ZOOMTEST");
    InputTest::TearDown();
  }
  // Runs "WindowZoom", with a first corner when one is given.
  void Start(const QyGePoint3d* first = nullptr) {
    resbuf* arguments = nullptr;
    if (first != nullptr) {
      const double p[3] = {first->x, first->y, 0.0};
      arguments = Kv::qyutBuildList(5002, p, 0);
    }
    QyApDocManagerImp::Get().sendStringToExecute(doc.get(), L"WindowZoom", true, false, false,
                                                 arguments, false, false);
  }
  TempZoomWindowMessageCommand* Running() const {
    return dynamic_cast<TempZoomWindowMessageCommand*>(
        Kv::GetDocTempMessageCommandManager(doc.get())->GetCurrentCmd());
  }
  // The band's graphics in the display's list, or null.
  TempDynDisplayMessageCommandGraphData* BandGraphics() const {
    for (KvTempDisplayObjectNoBuffer* object :
         KvTempDisplayObjectControlNoBuffer::Get(doc->DisplayHandle()))
      if (auto* g = dynamic_cast<TempDynDisplayMessageCommandGraphData*>(object)) return g;
    return nullptr;
  }
  // The view now shows the window of the two corners: centred on it, filling it along one axis
  // and holding it along the other.
  void ExpectShows(const QyGePoint3d& a, const QyGePoint3d& b) const {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    KvViewDataServices::GetDocBound(*doc->ViewData(), x1, y1, x2, y2);
    EXPECT_NEAR((x1 + x2) / 2, (a.x + b.x) / 2, 1e-6);
    EXPECT_NEAR((y1 + y2) / 2, (a.y + b.y) / 2, 1e-6);
    const double w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
    EXPECT_GE(x2 - x1, w - 1e-6);
    EXPECT_GE(y2 - y1, h - 1e-6);
    EXPECT_TRUE(std::fabs((x2 - x1) - w) < 1e-6 || std::fabs((y2 - y1) - h) < 1e-6);
  }
};

TEST_F(ZoomWindow, TwoClicksOrAPointAndOneClickZoomToTheCorners) {
  struct Case {
    const char* name;
    bool withPoint;
  };
  for (const Case& c : {Case{"two clicks", false}, Case{"point and a click", true}}) {
    MakeDocument();
    const QyGePoint3d first = Drawing(100, 80), second = Drawing(260, 200);
    const QyGePoint3d given(first.x, first.y, 0);
    Start(c.withPoint ? &given : nullptr);
    // It starts once the callback has returned, waiting for its first corner or not.
    ASSERT_NE(Running(), nullptr) << c.name;
    EXPECT_EQ(Running()->IsWaitingForFirstCorner(), !c.withPoint) << c.name;
    EXPECT_EQ(KvSpecialCursor::GetKind(doc->DisplayHandle()), c.withPoint ? 3 : 4) << c.name;
    EXPECT_EQ(BandGraphics() != nullptr, c.withPoint) << c.name;
    InputInjector input(View(), CommandLine());
    if (!c.withPoint) input.LClick(100, 80);
    input.Move(200, 150).Call([&] {
      ASSERT_NE(Running(), nullptr);
      EXPECT_FALSE(Running()->IsWaitingForFirstCorner());
      EXPECT_EQ(KvSpecialCursor::GetKind(doc->DisplayHandle()), 3);
      // The band is shown, from the first corner to the cursor.
      ASSERT_NE(BandGraphics(), nullptr);
      EXPECT_GT(BandGraphics()->UnitCount(), 0u);
      const QyGePoint3d cursor = Drawing(200, 150);
      EXPECT_NEAR(Running()->RubberBand().secondCorner.x, cursor.x, 1e-9);
      EXPECT_NEAR(Running()->RubberBand().secondCorner.y, cursor.y, 1e-9);
    });
    input.LClick(260, 200);
    Pump(input);
    EXPECT_EQ(Running(), nullptr) << c.name;
    EXPECT_EQ(BandGraphics(), nullptr) << c.name;
    EXPECT_EQ(KvSpecialCursor::GetKind(doc->DisplayHandle()), 0) << c.name;
    ExpectShows(first, second);
    // The command line has its prompt again.
    EXPECT_TRUE(doc->GetCmdFace()->GetOutput().Right(3) == CString(_T("命令:"))) << c.name;
  }
}

TEST_F(ZoomWindow, EscEndsItWithoutAZoom) {
  double before[4] = {};
  KvViewDataServices::GetDocBound(*doc->ViewData(), before[0], before[1], before[2], before[3]);
  Start();
  InputInjector input(View(), CommandLine());
  SetFocus(View());
  input.LClick(100, 80).Move(200, 150).Esc().LClick(260, 200);
  Pump(input);
  SetFocus(nullptr);
  EXPECT_EQ(Running(), nullptr);
  EXPECT_EQ(BandGraphics(), nullptr);
  double after[4] = {};
  KvViewDataServices::GetDocBound(*doc->ViewData(), after[0], after[1], after[2], after[3]);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(after[i], before[i]) << i;
}

TEST_F(ZoomWindow, ARealTimeZoomMovesTheBandToTheCursorAtOnce) {
  Start();
  InputInjector input(View(), CommandLine());
  input.LClick(100, 80).Move(200, 150).Call([&] {
    // The view zooms in about its centre; the cursor has not moved.
    bool recomputed = false;
    KvViewData* view = doc->ViewData();
    ASSERT_TRUE(view->ZoomW(QyGePoint3d(100, 75, 0), QyGePoint3d(300, 225, 0), recomputed));
    Kv::FireIntelliRealZoomedEvent(doc.get());
    const QyGePoint3d cursor = Drawing(200, 150);
    EXPECT_NEAR(Running()->RubberBand().secondCorner.x, cursor.x, 1e-9);
    EXPECT_NEAR(Running()->RubberBand().secondCorner.y, cursor.y, 1e-9);
  });
  Pump(input);
  ASSERT_NE(Running(), nullptr);
  Kv::GetDocTempMessageCommandManager(doc.get())->EndCmd();
  EXPECT_EQ(BandGraphics(), nullptr);
}

TEST_F(ZoomWindow, TheBandIsTakenOffBeforeItsDisplayGoes) {
  Start();
  InputInjector input(View(), CommandLine());
  input.LClick(100, 80).Move(200, 150).Call([&] {
    ASSERT_NE(BandGraphics(), nullptr);
    // Another display going leaves it alone; its own takes it.
    int otherDisplay = 0;
    Kv::SystemEventManager().FireBeginDestoryDispalyHandle(&otherDisplay);
    EXPECT_NE(BandGraphics(), nullptr);
    Kv::SystemEventManager().FireBeginDestoryDispalyHandle(doc->DisplayHandle());
    EXPECT_EQ(BandGraphics(), nullptr);
    EXPECT_EQ(Running()->ShownEntity(), nullptr);
  });
  Pump(input);
  // Still running: a move draws nothing until the band is shown again.
  ASSERT_NE(Running(), nullptr);
  Kv::GetDocTempMessageCommandManager(doc.get())->EndCmd();
  EXPECT_EQ(Running(), nullptr);
}

}  // namespace
