/*
 * Checks how snap points are acquired by resting the cursor on them and how later cursor positions
 * are then held to lines through those points. The drag tests first queue moves, clock steps,
 * callbacks and a final click on the injector, then call jig.drag(), which plays them, and
 * afterwards check the picked point and whatever the callbacks recorded. The computation tests
 * bypass input: they put acquired points straight into the display and call the trace on a cursor.
 * Both kinds meet in the display's temporary objects, which hold the acquired points and are what
 * Acquired() counts.
 */
#include "cadapi/editor/KvDynamicTrace.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/editor/tests/ActiveDatabase.h"
#include "cadapi/editor/tests/PickJig.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/InputInjector.h"
#include "cadapi/editor/tests/ShowDrawingWindow.h"

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;

// As the object snap tests: drawing (x, y) is view pixel (x, 80 - y). The pick box is 2
// pixels, so the aperture a is 2: tracking lines hold the cursor within 2a = 4, and acquired
// points closer than 4a = 8 take no part.
class Tracking : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    active = std::make_unique<ActiveDatabase>();
    doc = new KvDocArx();
    // The document works on the drawing the prompts see.
    doc->SetDatabase(&active->database);
    Kv::SetActiveDoc(doc);
    // The window has to be shown before the injector is built, because the injector takes the view
    // and command window handles and the tests use the display that this call hands back.
    ASSERT_TRUE(ShowDrawingWindow(*doc, display, kWidth, kHeight));
    doc->SetPickBoxSize(2);
    input = new InputInjector(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
    Db().imp()->SysVar().SetSysVar(_T("DYNTRACE"), static_cast<int32_t>(1), false);
    Db().imp()->SysVar().SetOSmode(1);
  }
  // Teardown runs from the users down to what they use: the injector, then the points left in the
  // display, then the document, then the display, and the database last because the document works
  // on it.
  void TearDown() override {
    delete input;
    KvTempObjects::DeleteAll<KvDynamicTraceObject>(display);
    delete doc;
    GraphUnitPropertyManage::ReleaseDisplay(display);
    active.reset();
  }

  QyDbDatabase& Db() { return active->database; }
  // The inner scope ends the write access to the model space record before the display data is
  // built from that same space. The new line is closed but not deleted, since the appended entity
  // now belongs to the database.
  QyDbObjectId AddLine(const QyGePoint3d& a, const QyGePoint3d& b) {
    QyDbObjectId id;
    {
      QyDbObjectPointer<QyDbBlockTableRecord> record(Db().modelSpace(), QyDb::kForWrite);
      auto* line = new QyDbLine(a, b);
      EXPECT_EQ(record->appendAcDbEntity(id, line), Qycore::eOk);
      line->close();
    }
    QyDbObjectId space = Db().modelSpace();
    EXPECT_TRUE(KvBulidSpaceDataOpt::Do(display, space, nullptr, false, false, 0.0));
    return id;
  }
  static int Vx(double x) { return static_cast<int>(x); }
  // Flips the axis, as view pixels count downward: y = 20 becomes 80 - 20 = 60. The cast
  // truncates, so whole coordinates land exactly on a pixel.
  static int Vy(double y) { return static_cast<int>(kHeight - y); }
  InputInjector& MoveTo(double x, double y) { return input->Move(Vx(x), Vy(y)); }
  size_t Acquired() { return KvTempObjects::Of<KvDynamicTraceObject>(display).size(); }
  // Records the number of acquired points when the script gets here.
  InputInjector& Count(std::vector<size_t>& counts) {
    // The lambda runs during the drag and keeps a reference to the vector, so counts must outlive
    // jig.drag() and is still empty before it.
    return input->Call([this, &counts] { counts.push_back(Acquired()); });
  }
  // Stands in for a rest on a snap point: the object goes into the same display list that
  // Acquired() reads. Nothing here deletes it; DeleteAll does, in a test or in TearDown.
  void Acquire(const QyGePoint3d& p, int mode) {
    KvTempDisplayObjectControlNoBuffer::Append(
        new KvDynamicTraceObject(display, QyDbObjectId(), p, mode));
  }

  std::unique_ptr<ActiveDatabase> active;
  KvDocArx* doc = nullptr;
  void* display = nullptr;
  InputInjector* input = nullptr;
};

// Pins the resting time at its edge: after 349 on the clock nothing is acquired, and one more step
// to 350 acquires the end point (40, 20), one pixel from the cursor. The cursor then has to leave
// and come back, and a second full rest of 350 drops the count from 1 to 0.
TEST_F(Tracking, RestingOnASnapPointAcquiresItAndRestingAgainReleasesIt) {
  AddLine(QyGePoint3d(20, 20, 0), QyGePoint3d(40, 20, 0));
  PickJig jig;
  std::vector<size_t> counts;
  MoveTo(39, 20).Clock(349);
  Count(counts).Clock(1);
  Count(counts);
  MoveTo(70, 60);  // nothing to snap to: the pending point is forgotten
  MoveTo(39, 20).Clock(350);
  Count(counts);
  input->LClick(Vx(70), Vy(60));
  ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_EQ(counts, (std::vector<size_t>{0, 1, 0}));
}

// The cursor lies on the line itself and rests for 400, longer than the 350 that acquires an end
// point, so only the snap mode can be what keeps the count at 0.
TEST_F(Tracking, ANearestSnapIsNeverAcquired) {
  AddLine(QyGePoint3d(20, 20, 0), QyGePoint3d(40, 20, 0));
  Db().imp()->SysVar().SetOSmode(512);
  PickJig jig;
  std::vector<size_t> counts;
  MoveTo(30, 20).Clock(400);
  Count(counts);
  input->LClick(Vx(30), Vy(20));
  ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_EQ(counts, (std::vector<size_t>{0}));
}

TEST_F(Tracking, AnAcquiredPointHoldsTheCursorToItsLineAndTheClickTakesIt) {
  AddLine(QyGePoint3d(20, 20, 0), QyGePoint3d(40, 20, 0));
  PickJig jig;
  MoveTo(39, 20).Clock(350);
  // With (40, 20) acquired, the cursor is 2 units off the horizontal line through it, inside the
  // limit of 4, so the click gives (70, 20) and not (70, 22).
  MoveTo(70, 22);
  input->LClick(Vx(70), Vy(22));
  ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_NEAR(jig.last.x, 70, 1e-9);
  EXPECT_NEAR(jig.last.y, 20, 1e-9);
  // The end of the cycle takes the acquired point away.
  EXPECT_EQ(Acquired(), 0u);
}

TEST_F(Tracking, TheViewShowsTheTrackingLineAndTheTrackedPointsMark) {
  AddLine(QyGePoint3d(20, 20, 0), QyGePoint3d(40, 20, 0));
  PickJig jig;
  int red = 0;
  int white = 0;
  MoveTo(39, 20).Clock(350);
  // The pixels must be read inside the script while the drag is still running, because the end of
  // the cycle removes the acquired point.
  MoveTo(70, 22).Call([&] {
    CDC* dc = doc->GetViewDC();
    // A block of 5 by 5 pixels around the tracked point (70, 20), which is view pixel (70, 60).
    // Only a few red pixels are required, so the test does not depend on the exact shape of the
    // mark.
    for (int y = Vy(20) - 2; y <= Vy(20) + 2; ++y)
      for (int x = 68; x <= 72; ++x) red += dc->GetPixel(x, y) == RGB(255, 0, 0);
    // Beyond the line's end, where only the tracking line runs (dotted in ACAD_ISO07W100).
    for (int x = 45; x < 100; ++x) white += dc->GetPixel(x, Vy(20)) == RGB(255, 255, 255);
  });
  input->LClick(Vx(70), Vy(22));
  ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_GE(red, 2);
  // The tracking line is dotted, so only part of the 55 pixels scanned can be white.
  EXPECT_GE(white, 10);
}

TEST_F(Tracking, AWheelZoomReleasesTheAcquiredPoints) {
  AddLine(QyGePoint3d(20, 20, 0), QyGePoint3d(40, 20, 0));
  PickJig jig;
  std::vector<size_t> counts;
  MoveTo(39, 20).Clock(350);
  Count(counts).Wheel(Vx(50), Vy(50), 120);
  Count(counts);
  input->LClick(Vx(70), Vy(60));
  ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_EQ(counts, (std::vector<size_t>{1, 0}));
}

TEST_F(Tracking, AClickMadeWhileTrackingRunsStillArrives) {
  AddLine(QyGePoint3d(20, 20, 0), QyGePoint3d(40, 20, 0));
  input->SetExhaustedHandler([](const char*) {});
  PickJig jig;
  MoveTo(39, 20).Clock(350);
  // The move and the click wait together: tracking runs for the move while the click waits.
  const HWND view = doc->GetViewWindow();
  // PostMessage only queues, so both messages are waiting when the callback returns, with the move
  // ahead of the click. The click carries its own position, (70, 58) in view pixels.
  input->Call([view] {
    PostMessage(view, WM_MOUSEMOVE, 0, MAKELPARAM(70, Vy(22)));
    PostMessage(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, Vy(22)));
  });
  EXPECT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_NEAR(jig.last.x, 70, 1e-9);
  // Zero means the drag ended on the posted click and never had to wait on a script that had run
  // out.
  EXPECT_EQ(input->ExhaustedWaits(), 0);
}

// The computation alone, over acquired points put into the display.
class TrackingComputation : public Tracking {
 protected:
  // The base SetUp comes first because Start needs the document it creates.
  void SetUp() override {
    Tracking::SetUp();
    trace.Start(doc);
  }
  KvDynamicTrace trace;
};

TEST_F(TrackingComputation, AlignmentSkipsPerpendicularPointsAndPointsWithinFourApertures) {
  struct Case {
    const char* name;
    int mode;
    QyGePoint3d cursor;
    bool found;
  };
  // The acquired point is (20, 20). From (30, 21) the distance is about 10.05, beyond 8, and the
  // cursor is 1 off the horizontal line, giving (30, 20). From (27, 21) it is about 7.07, so the
  // point takes no part. The perpendicular row repeats the first cursor and changes only the mode.
  const Case cases[] = {{"aligned", 1, QyGePoint3d(30, 21, 0), true},
                        {"perpendicular", 8, QyGePoint3d(30, 21, 0), false},
                        {"near", 1, QyGePoint3d(27, 21, 0), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one display, so the point of the case before has to go or it would take part
    // as well.
    KvTempObjects::DeleteAll<KvDynamicTraceObject>(display);
    Acquire(QyGePoint3d(20, 20, 0), c.mode);
    std::vector<KvDynamicTrace::Used> used;
    trace.ComputeTracking(c.cursor, used);
    EXPECT_EQ(trace.IsFound(), c.found);
    if (!c.found) continue;
    EXPECT_TRUE(trace.ResultPoint().isEqualTo(QyGePoint3d(30, 20, 0)));
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(trace.Lines().size(), 1u);
    EXPECT_EQ(trace.Markers().size(), 2u);
  }
}

TEST_F(TrackingComputation, TwoAcquiredPointsGiveTheCrossingOfTheirLines) {
  Acquire(QyGePoint3d(20, 50, 0), 1);
  Acquire(QyGePoint3d(60, 20, 0), 2);
  std::vector<KvDynamicTrace::Used> used;
  // The cursor is 1 below the line y = 50 of the first point and 1 to the right of the line x = 60
  // of the second, so both hold and the result is their crossing (60, 50).
  trace.ComputeTracking(QyGePoint3d(61, 49, 0), used);
  ASSERT_TRUE(trace.IsFound());
  EXPECT_TRUE(trace.ResultPoint().isEqualTo(QyGePoint3d(60, 50, 0)));
  ASSERT_EQ(used.size(), 2u);
  // The point acquired first is listed first, although the cursor is nearer to the second: about
  // 29 against 41.
  EXPECT_EQ(used[0].mode, 1);
  EXPECT_EQ(used[1].mode, 2);
  EXPECT_EQ(trace.Lines().size(), 2u);
  // Track shows the snap markers of both points, and the next computation takes them off.
  EXPECT_TRUE(trace.Track(QyGePoint3d(61, 49, 0)));
  EXPECT_EQ(KvTempObjects::Of<KvTraceOsmodeObject>(display).size(), 2u);
  // (40, 35) is at least 15 from the horizontal and vertical lines through both points, far
  // outside the limit of 4.
  EXPECT_FALSE(trace.Track(QyGePoint3d(40, 35, 0)));
  EXPECT_TRUE(KvTempObjects::Of<KvTraceOsmodeObject>(display).empty());
}

}  // namespace
