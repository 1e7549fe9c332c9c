/*
 * Checks that the cursor snaps to the nearest point of a grid and shows a cross there, and which
 * settings or distances prevent it. The rounding rule is tested alone; the other tests run on a
 * shown document whose system variables switch the grid on with a spacing of 10. Most of them
 * start a trace on the document, feed it a cursor in drawing units and read back the snapped point
 * and the cross lines. The last one goes through a real drag, where the click has to deliver the
 * grid point.
 */
#include "cadapi/editor/KvGridTrace.h"

#include <gtest/gtest.h>

#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/editor/tests/ActiveDatabase.h"
#include "cadapi/editor/tests/PickJig.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/InputInjector.h"
#include "cadapi/editor/tests/ShowDrawingWindow.h"

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;

// Drawing (x, y) is view pixel (x, 80 - y), one pixel a drawing unit. The pick box is 5
// pixels: a grid point snaps when it lies closer than 10 to the cursor.
class GridSnap : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    active = std::make_unique<ActiveDatabase>();
    doc = new KvDocArx();
    // The document works on the drawing the prompts see.
    doc->SetDatabase(&active->database);
    Kv::SetActiveDoc(doc);
    ASSERT_TRUE(ShowDrawingWindow(*doc, display, kWidth, kHeight));
    doc->SetPickBoxSize(5);
    Vars().SetSysVar(_T("GRIDMODE"), static_cast<int32_t>(1), false);
    Vars().SetSysVar(_T("SNAPUNIT"), QyGePoint2d(10, 10), false);
  }
  // The document goes before the display and the database, since it works on both.
  void TearDown() override {
    delete doc;
    GraphUnitPropertyManage::ReleaseDisplay(display);
    active.reset();
  }
  KvDabebaseSystemVariable& Vars() { return active->database.imp()->SysVar(); }
  // SnappedPoint() is given in view pixels while Lines() stays in drawing units, so only the
  // snapped point is compared through this: grid point (10, 30) becomes (10, 50).
  static QyGePoint3d Client(double x, double y) { return QyGePoint3d(x, kHeight - y, 0); }

  std::unique_ptr<ActiveDatabase> active;
  KvDocArx* doc = nullptr;
  void* display = nullptr;
};

TEST(GridSnapMultiple, TheNearestMultipleTakesAnExactHalfTowardZero) {
  struct Case {
    double a, s, expected;
  };
  // The quotient is rounded and an exact half goes toward zero: 15 / 10 = 1.5 gives 10 and -15
  // gives -10, where std::round would give 20 and -20. Otherwise the nearer multiple wins, so -0.4
  // / 0.25 = -1.6 gives -0.5.
  const Case cases[] = {{14, 10, 10},      {26, 10, 30},      {15, 10, 10},   {25, 10, 20},
                        {-14, 10, -10},    {-16, 10, -20},    {-15, 10, -10}, {0, 10, 0},
                        {0.3, 0.25, 0.25}, {-0.4, 0.25, -0.5}};
  for (const Case& c : cases)
    EXPECT_NEAR(KvGridTrace::NearestMultiple(c.a, c.s), c.expected, 1e-12) << c.a << " " << c.s;
}

TEST_F(GridSnap, TheCursorSnapsToTheNearestGridPointWithACross) {
  struct Case {
    QyGePoint3d cursor, grid;
  };
  // Each axis is rounded by itself: 14 goes to 10 and 26 to 30, about 5.66 away, and the cursor's
  // z of 7 is dropped. In the second row both coordinates are exact halves and go down to (10,
  // 20), about 7.07 away.
  const Case cases[] = {{QyGePoint3d(14, 26, 7), QyGePoint3d(10, 30, 0)},
                        {QyGePoint3d(15, 25, 0), QyGePoint3d(10, 20, 0)}};
  KvGridTrace trace;
  trace.Start(doc);
  ASSERT_TRUE(trace.IsEnabled());
  for (const Case& c : cases) {
    // One trace serves both cases, so a new call has to replace the earlier cross; otherwise there
    // would be four lines instead of two.
    trace.Trace(c.cursor);
    ASSERT_TRUE(trace.IsSnapped());
    EXPECT_TRUE(trace.SnappedPoint().isEqualTo(Client(c.grid.x, c.grid.y)));
    ASSERT_EQ(trace.Lines().size(), 2u);
    // Half size k·u/2 = 2.5 about the grid point.
    EXPECT_TRUE(
        trace.Lines()[0]->startPoint().isEqualTo(QyGePoint3d(c.grid.x + 2.5, c.grid.y + 2.5, 0)));
    // For the grid point (10, 30) the first line runs from (12.5, 32.5) to (7.5, 27.5), and the
    // second starts at (7.5, 32.5).
    EXPECT_TRUE(
        trace.Lines()[0]->endPoint().isEqualTo(QyGePoint3d(c.grid.x - 2.5, c.grid.y - 2.5, 0)));
    EXPECT_TRUE(
        trace.Lines()[1]->startPoint().isEqualTo(QyGePoint3d(c.grid.x - 2.5, c.grid.y + 2.5, 0)));
  }
  trace.ClearTempObjects();
  EXPECT_TRUE(trace.Lines().empty());
}

TEST_F(GridSnap, AGridPointBeyondTwiceThePickBoxIsNotTaken) {
  doc->SetPickBoxSize(2);  // 7.07 from (15, 25) to (10, 20) is more than 4
  KvGridTrace trace;
  trace.Start(doc);
  trace.Trace(QyGePoint3d(15, 25, 0));
  EXPECT_FALSE(trace.IsSnapped());
  EXPECT_TRUE(trace.Lines().empty());
  // The same trace is used again, which shows that a miss does not stop the next cursor from
  // snapping.
  trace.Trace(QyGePoint3d(11, 21, 0));  // 1.41 from the grid point
  EXPECT_TRUE(trace.IsSnapped());
}

TEST_F(GridSnap, WhatSwitchesItOff) {
  struct Case {
    const char* what;
    int gridMode;
    QyGePoint3d unit;
    int status;
  };
  // Each row spoils one condition only. The cursor used below, (11, 21), is about 1.41 from (10,
  // 20) and would snap otherwise. A bad spacing on one axis is enough: the second row spoils x,
  // the third y.
  const Case cases[] = {
      {"no grid mode", 0, QyGePoint3d(10, 10, 0), 0},
      {"a spacing below 1e-6", 1, QyGePoint3d(5e-7, 10, 0), 0},
      {"a negative spacing", 1, QyGePoint3d(10, -10, 0), 0},
      {"the point status 0x40", 1, QyGePoint3d(10, 10, 0), 0x40},
  };
  for (const Case& c : cases) {
    // All three variables are written on each pass, so no setting carries over from the row
    // before.
    Vars().SetSysVar(_T("GRIDMODE"), static_cast<int32_t>(c.gridMode), false);
    Vars().SetSysVar(_T("SNAPUNIT"), c.unit, false);
    Vars().SetSysVar(_T("GETPOINTESTATUS"), static_cast<int32_t>(c.status), false);
    KvGridTrace trace;
    trace.Start(doc);
    trace.Trace(QyGePoint3d(11, 21, 0));
    EXPECT_FALSE(trace.IsSnapped()) << c.what;
    EXPECT_TRUE(trace.Lines().empty()) << c.what;
  }
}

TEST_F(GridSnap, WithoutADocumentNothingSnaps) {
  KvGridTrace trace;
  // The grid settings are still on in the database here; only the document is absent, and Trace
  // must then do nothing.
  trace.Start(nullptr);
  trace.Trace(QyGePoint3d(11, 21, 0));
  EXPECT_FALSE(trace.IsSnapped());
}

TEST_F(GridSnap, AClickInADragTakesTheGridPoint) {
  InputInjector input(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
  PickJig jig;
  input.Move(14, kHeight - 26);
  input.LClick(14, kHeight - 26);
  // Unlike SnappedPoint(), the jig's point is in drawing units, so the cursor (14, 26) is expected
  // as (10, 30) without a flip.
  ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_NEAR(jig.last.x, 10, 1e-9);
  EXPECT_NEAR(jig.last.y, 30, 1e-9);
}

}  // namespace
