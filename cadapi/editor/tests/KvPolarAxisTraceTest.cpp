/*
 * Checks polar tracking: the cursor is held on the nearest ray whose angle is a multiple of an
 * increment, measured from the last point given. The angle rounding is tested alone. The other
 * tests set the increment, base point and status flags as system variables, start a trace on the
 * document and compare the tracked point, the ray and the cross with values worked out by Polar
 * and Foot. The drag tests at the end follow the same path through real input, including a picked
 * point becoming the base of the next prompt.
 */
#include "cadapi/editor/KvPolarAxisTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/editor/tests/ActiveDatabase.h"
#include "cadapi/editor/tests/PickJig.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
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

// The point at distance r from the base in the given direction, counted counterclockwise from the
// X axis. The standard functions take radians, hence the conversion.
QyGePoint3d Polar(const QyGePoint3d& base, double degrees, double r) {
  const double a = degrees * std::numbers::pi / 180.0;
  return QyGePoint3d(base.x + r * std::cos(a), base.y + r * std::sin(a), 0);
}

// Drawing (x, y) is view pixel (x, 80 - y), one pixel a drawing unit. The pick box is 2
// pixels: a ray holds the cursor within 4, and a cursor closer than 4 to the base is left.
class PolarTracking : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    active = std::make_unique<ActiveDatabase>();
    doc = new KvDocArx();
    // The document works on the drawing the prompts see.
    doc->SetDatabase(&active->database);
    Kv::SetActiveDoc(doc);
    ASSERT_TRUE(ShowDrawingWindow(*doc, display, kWidth, kHeight));
    doc->SetPickBoxSize(2);
    doc->SetPointStatus(0);  // a point was given before
    // These values make tracking work by default: each test then changes just what it is about.
    // The base is the origin and the rays lie 30 degrees apart.
    Vars().SetSysVar(_T("AUTOSNAP"), static_cast<int32_t>(0x8), false);
    Vars().SetSysVar(_T("POLARANG"), 30.0);
    Vars().SetSysVar(_T("LASTPOINT"), QyGePoint3d(0, 0, 0), false);
  }
  void TearDown() override {
    delete doc;
    GraphUnitPropertyManage::ReleaseDisplay(display);
    active.reset();
  }
  KvDabebaseSystemVariable& Vars() { return active->database.imp()->SysVar(); }
  // TrackedPoint() is in view pixels, while Lines() and Cross() are in drawing units, so only the
  // tracked point is compared through this flip.
  static QyGePoint3d Client(const QyGePoint3d& p) { return QyGePoint3d(p.x, kHeight - p.y, 0); }
  // The foot of the cursor on the ray of the angle from the base.
  static QyGePoint3d Foot(const QyGePoint3d& base, double degrees, const QyGePoint3d& cursor) {
    const QyGePoint3d along = Polar(base, degrees, 1);
    const QyGeVector3d d = along - base;
    // d has length 1, so the dot product is directly the distance along the ray. For a cursor at
    // 44 degrees and radius 10 with a ray at 30 degrees it is 10 · cos 14° ≈ 9.70.
    return base + d * (cursor - base).dotProduct(d);
  }

  std::unique_ptr<ActiveDatabase> active;
  KvDocArx* doc = nullptr;
  void* display = nullptr;
};

TEST(PolarAngle, TheNearestMultipleTakesAnExactHalfUp) {
  struct Case {
    double t, inc, expected;
  };
  // An exact half goes up: 45 / 30 = 1.5 gives 60, and 15 gives 30, while 14.9 falls back to 0.
  // The result is not wrapped, so 359 gives 360 rather than 0.
  const Case cases[] = {{44, 30, 30},   {45, 30, 60}, {15, 30, 30},   {14.9, 30, 0},
                        {359, 30, 360}, {0, 45, 0},   {100, 15, 105}, {97, 15, 90}};
  for (const Case& c : cases)
    EXPECT_NEAR(KvPolarAxisTrace::TrackedAngle(c.t, c.inc), c.expected, 1e-9) << c.t;
}

TEST_F(PolarTracking, TheCursorIsHeldOnTheNearestRayOfTheIncrement) {
  struct Case {
    const char* what;
    double polarAng;
    QyGePoint3d base;
    double cursorAngle, trackedAngle;
  };
  // With the cursor 10 from the base, its distance to the ray is 10 times the sine of the angle
  // between them: about 2.42 for 14 degrees, 2.59 for 15 and 0.87 for 5. All lie within the limit
  // of 4, so each row is tracked.
  const Case cases[] = {
      {"44 degrees tracks 30", 30, QyGePoint3d(0, 0, 0), 44, 30},
      {"45 degrees goes up to 60", 30, QyGePoint3d(0, 0, 0), 45, 60},
      {"a negative increment counts as positive", -15, QyGePoint3d(50, 40, 0), 20, 15},
      {"below the X axis", 30, QyGePoint3d(50, 40, 0), 205, 210},
  };
  for (const Case& c : cases) {
    Vars().SetSysVar(_T("POLARANG"), c.polarAng);
    Vars().SetSysVar(_T("LASTPOINT"), c.base, false);
    KvPolarAxisTrace trace;
    trace.Start(doc);
    const QyGePoint3d cursor = Polar(c.base, c.cursorAngle, 10);
    trace.Trace(cursor);
    ASSERT_TRUE(trace.IsTracked()) << c.what;
    const QyGePoint3d q = Foot(c.base, c.trackedAngle, cursor);
    EXPECT_NEAR(trace.TrackedPoint().x, Client(q).x, 1e-9) << c.what;
    EXPECT_NEAR(trace.TrackedPoint().y, Client(q).y, 1e-9) << c.what;
    // The tracking line runs through the base both ways, twice the larger view side long.
    ASSERT_EQ(trace.Lines().size(), 1u) << c.what;
    const QyDbLine* line = trace.Lines()[0];
    // The view is 100 by 80, so 2 · 100 = 200 to each side of the base. The end point lies in the
    // tracked direction, which the check against Polar below confirms.
    EXPECT_NEAR(line->startPoint().distanceTo(c.base), 200, 1e-9) << c.what;
    EXPECT_NEAR(line->endPoint().distanceTo(c.base), 200, 1e-9) << c.what;
    const QyGePoint3d end = Polar(c.base, c.trackedAngle, 200);
    EXPECT_NEAR(line->endPoint().distanceTo(end), 0, 1e-9) << c.what;
    // The cross: half size 1 about the tracked point.
    ASSERT_EQ(trace.Cross().size(), 2u) << c.what;
    // Half of the pick box size of 2 gives the offset of 1.
    EXPECT_TRUE(trace.Cross()[0]->startPoint().isEqualTo(QyGePoint3d(q.x + 1, q.y + 1, 0)));
    EXPECT_TRUE(trace.Cross()[1]->startPoint().isEqualTo(QyGePoint3d(q.x - 1, q.y + 1, 0)));
  }
}

TEST_F(PolarTracking, LeftUntracked) {
  struct Case {
    const char* what;
    double polarAng;
    QyGePoint3d cursor;
  };
  // The base is the origin. At radius 3.9 the cursor is nearly on the 30 degree ray, so only the
  // minimum distance of 4 rules it out. At 44 degrees and radius 30 it is 30 · sin 14° ≈ 7.26 from
  // the ray, over the limit, though the same angle at radius 10 is tracked.
  const Case cases[] = {
      {"an increment of zero", 0, Polar(QyGePoint3d(0, 0, 0), 44, 10)},
      {"an increment below 0.001", 0.0005, Polar(QyGePoint3d(0, 0, 0), 44, 10)},
      {"a cursor closer than twice the pick box", 30, Polar(QyGePoint3d(0, 0, 0), 31, 3.9)},
      {"a cursor far from the ray", 30, Polar(QyGePoint3d(0, 0, 0), 44, 30)},
  };
  for (const Case& c : cases) {
    Vars().SetSysVar(_T("POLARANG"), c.polarAng);
    KvPolarAxisTrace trace;
    trace.Start(doc);
    trace.Trace(c.cursor);
    EXPECT_FALSE(trace.IsTracked()) << c.what;
    EXPECT_TRUE(trace.Lines().empty()) << c.what;
    EXPECT_TRUE(trace.Cross().empty()) << c.what;
  }
}

TEST_F(PolarTracking, SwitchedOffByTheSettingsOrWithoutAPointBefore) {
  struct Case {
    const char* what;
    int autoSnap, variableStatus, documentStatus;
  };
  // 0x7 sets the bits below 0x8 to show that only that bit counts. The flag 0x1 is tried once in
  // the variable and once in the document, since either one alone has to stop tracking.
  const Case cases[] = {
      {"AUTOSNAP without 0x8", 0x7, 0, 0},
      {"the point status 0x10", 0x8, 0x10, 0},
      {"no point given before", 0x8, 0x1, 0},
      {"no point given before in this document", 0x8, 0, 0x1},
  };
  for (const Case& c : cases) {
    Vars().SetSysVar(_T("AUTOSNAP"), static_cast<int32_t>(c.autoSnap), false);
    Vars().SetSysVar(_T("GETPOINTESTATUS"), static_cast<int32_t>(c.variableStatus), false);
    // Both statuses and AUTOSNAP are written on each pass, so a row cannot fail to track because
    // of the one before it.
    doc->SetPointStatus(c.documentStatus);
    KvPolarAxisTrace trace;
    trace.Start(doc);
    trace.Trace(Polar(QyGePoint3d(0, 0, 0), 44, 10));
    EXPECT_FALSE(trace.IsTracked()) << c.what;
  }
}

TEST_F(PolarTracking, TheDottedLinetypeIsUsedOnlyWhenTheDrawingHasIt) {
  QyDbObjectId present;
  {
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(active->database.getLinetypeTable(table, QyDb::kForRead), Qycore::eOk);
    // The result is not checked: if the drawing lacks the linetype, present stays null and the
    // trace is expected to report null too.
    table->getAt(_T("ACAD_ISO07W100"), present);
    table->close();
  }
  KvPolarAxisTrace trace;
  trace.Start(doc);
  EXPECT_EQ(trace.Linetype(), present);
  if (!present.isNull()) {
    // The record's scope ends before the trace starts again, so the erased record is no longer
    // open for writing when the linetype is looked up.
    QyDbObjectPointer<QyDbObject> record(present, QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    ASSERT_EQ(record->erase(), Qycore::eOk);
  }
  // Starting the same trace a second time has to look the linetype up afresh; an id kept from the
  // first start would name an erased record.
  trace.Start(doc);
  EXPECT_TRUE(trace.Linetype().isNull());
}

TEST_F(PolarTracking, AClickInADragTakesTheTrackedPointAndTheViewShowsTheRay) {
  Vars().SetSysVar(_T("POLARANG"), 90.0);
  Vars().SetSysVar(_T("LASTPOINT"), QyGePoint3d(20, 20, 0), false);
  InputInjector input(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
  PickJig jig;
  int red = 0;
  int white = 0;
  // From the base (20, 20) the cursor (50, 22) is at about 3.8 degrees, which rounds to 0 with an
  // increment of 90. It is 2 off that ray, so the tracked point is (50, 20).
  input.Move(50, kHeight - 22).Call([&] {
    CDC* dc = doc->GetViewDC();
    for (int y = kHeight - 22; y <= kHeight - 18; ++y)
      for (int x = 48; x <= 52; ++x) red += dc->GetPixel(x, y) == RGB(255, 0, 0);
    // The test adds nothing to the drawing, and the scan starts 10 pixels right of the tracked
    // point, clear of its mark, so the white pixels come from the ray. It is dotted, hence the low
    // bound of 5 out of 40.
    for (int x = 60; x < 100; ++x) white += dc->GetPixel(x, kHeight - 20) == RGB(255, 255, 255);
  });
  input.LClick(50, kHeight - 22);
  ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_NEAR(jig.last.x, 50, 1e-9);
  EXPECT_NEAR(jig.last.y, 20, 1e-9);
  EXPECT_GE(red, 2);
  EXPECT_GE(white, 5);
}

TEST_F(PolarTracking, APickedPointIsTheBaseOfTheNextPrompt) {
  Vars().SetSysVar(_T("POLARANG"), 90.0);
  doc->SetPointStatus(0x1 | 0x8);  // nothing picked yet in this command
  InputInjector input(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
  {
    PickJig first;
    // With no base point yet, this click is taken as it is, at (30, 10).
    input.Move(30, kHeight - 10).LClick(30, kHeight - 10);
    ASSERT_EQ(first.drag(), QyEdJig::kNormal);
  }
  PickJig second;
  // From (30, 10) the cursor (32, 50) is at about 87 degrees, tracks 90 and gives (30, 50). From
  // the old base at the origin it would be 32 away from that ray and stay at x = 32, so the result
  // proves that the base has moved.
  input.Move(32, kHeight - 50).LClick(32, kHeight - 50);
  ASSERT_EQ(second.drag(), QyEdJig::kNormal);
  EXPECT_NEAR(second.last.x, 30, 1e-9);
  EXPECT_NEAR(second.last.y, 50, 1e-9);
}

}  // namespace
