// The real-time zoom: the wheel scales the view by 1 + |delta| / 240 about the drawing point
// under the cursor and keeps that point for the next notch until the view record changes; a
// map module in map mode snaps the steps to its levels; one finger pans, two fingers pinch.
#include "drawcore/commands/IntelliRealTimeZoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/KvUndoData.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "cadapi/global/KvViewZoom.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/KvRealTimeZoomStep.h"
#include "drawcore/commands/tests/InputTestSupport.h"
#include "drawcore/core/IKvMap.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/view/KvViewData.h"

namespace {

// Wheel input is injected and pumped as messages, while touch goes straight to the handler under
// test.
class RealTimeZoom : public InputTest {
 protected:
  // Looked up on each call, never kept: the tests call MakeDocument between cases, and the zoom
  // object belongs to whichever document is current.
  IntelliRealTimeZoom* Zoom() const {
    return IntelliCmdDocDataContainer::Get().docData(doc->QyApDoc())->RealTimeZoom();
  }
  double Scale() const { return KvRealTimeZoomStep::Scale(*doc->ViewData()); }
  void Wheel(int x, int y, int delta) {
    InputInjector input(View(), CommandLine());
    input.Wheel(x, y, delta);
    Pump(input);
  }
  // One touch message as the view's handlers get it: client points and the raw records. (The
  // view hands touch messages to its handlers only while a command's cycle runs.)
  BOOL Touch(const std::vector<InputInjector::TouchPoint>& points) {
    std::vector<POINT> at;
    // Entry i of both arrays describes the same contact. Only the flags are filled in the records,
    // so their own coordinates stay zero and positions can come from the client points alone.
    std::vector<TOUCHINPUT> records;
    for (const InputInjector::TouchPoint& p : points) {
      at.push_back(POINT{p.x, p.y});
      TOUCHINPUT r{};
      r.dwFlags = p.flags;
      records.push_back(r);
    }
    return Zoom()->OnTouch(at.data(), records.data(), static_cast<int>(at.size()));
  }
  void ExpectUnder(int x, int y, const QyGePoint3d& drawing, const char* name) const {
    // Drawing() converts with the view as it is now, so comparing with a point taken before the
    // zoom shows whether that point stayed under the pixel.
    const QyGePoint3d now = Drawing(x, y);
    EXPECT_NEAR(now.x, drawing.x, 1e-9) << name;
    EXPECT_NEAR(now.y, drawing.y, 1e-9) << name;
  }
};

TEST_F(RealTimeZoom, ANotchScalesAboutTheDrawingPointUnderTheCursor) {
  struct Case {
    const char* name;
    int delta;
    double factor;
  };
  // Zooming out divides by the same factor instead of subtracting: 30 gives 1 + 30 / 240 = 1.125
  // and -30 gives 1 / 1.125, so a step in and a step out cancel.
  for (const Case& c : {Case{"a notch in", 120, 1.5}, Case{"a notch out", -120, 1 / 1.5},
                        Case{"a fine step", 30, 1.125}, Case{"a fine step out", -30, 1 / 1.125}}) {
    MakeDocument();
    const double before = Scale();
    const QyGePoint3d under = Drawing(130, 90);
    Wheel(130, 90, c.delta);
    EXPECT_NEAR(Scale(), before * c.factor, 1e-9 * before) << c.name;
    ExpectUnder(130, 90, under, c.name);
    EXPECT_EQ(Zoom()->CachedCursorPos().x, 130) << c.name;
    EXPECT_EQ(Zoom()->CachedCursorPos().y, 90) << c.name;
    // Notches without a mouse move zoom about the same point.
    Wheel(130, 90, c.delta);
    Wheel(130, 90, c.delta);
    // Three notches in give 1.5 * 1.5 * 1.5 = 3.375 times the first scale.
    EXPECT_NEAR(Scale(), before * c.factor * c.factor * c.factor, 1e-9 * before) << c.name;
    // The kept centre is still the point of the first notch: the view changes made by the wheel's
    // own zooms do not drop it, so rounding cannot let it drift.
    EXPECT_NEAR(Zoom()->CachedCentre().x, under.x, 1e-9) << c.name;
    EXPECT_NEAR(Zoom()->CachedCentre().y, under.y, 1e-9) << c.name;
    ExpectUnder(130, 90, under, c.name);
  }
}

TEST_F(RealTimeZoom, AnotherChangeOfTheViewRecordMakesTheNextNotchTakeItsPointAfresh) {
  Wheel(130, 90, 120);
  ASSERT_EQ(Zoom()->CachedCursorPos().x, 130);
  ASSERT_TRUE(Kv::ZoomPan(25, -10, doc->QyApDoc()));
  // The pan changed the view record from outside the wheel, which drops the kept point; -1, -1
  // stands for no cursor position kept.
  EXPECT_EQ(Zoom()->CachedCursorPos().x, -1);
  EXPECT_EQ(Zoom()->CachedCursorPos().y, -1);
  // Taken after the pan, because the same pixel showed another drawing point before it.
  const QyGePoint3d under = Drawing(130, 90);
  Wheel(130, 90, 120);
  EXPECT_NEAR(Zoom()->CachedCentre().x, under.x, 1e-9);
  ExpectUnder(130, 90, under, "after a pan");
}

TEST_F(RealTimeZoom, AWheelOutsideTheViewOrSwitchedOffDoesNotZoom) {
  const double before = Scale();
  // Beyond the view's client area: consumed, no zoom.
  EXPECT_TRUE(Zoom()->OnViewMouseWheel(0, 120, POINT{kWidth + 5, 20}));
  EXPECT_TRUE(Zoom()->OnViewMouseWheel(0, 120, POINT{20, -3}));
  // A point beyond any screen with a height outside the view: consumed as well.
  EXPECT_TRUE(Zoom()->OnViewMouseWheel(0, 120, POINT{50000, kHeight + 10}));
  // TRUE only says the message was consumed, so the scale is checked as well, and exactly, since
  // no zoom at all may have happened.
  EXPECT_DOUBLE_EQ(Scale(), before);
  // Such a point within the view's height takes the cursor's position instead.
  POINT cursor{200, 100};
  // SetCursorPos takes screen coordinates, while the wheel handler and Drawing() are given client
  // ones.
  ClientToScreen(View(), &cursor);
  SetCursorPos(cursor.x, cursor.y);
  const QyGePoint3d under = Drawing(200, 100);
  EXPECT_TRUE(Zoom()->OnViewMouseWheel(0, 120, POINT{50000, 100}));
  EXPECT_NEAR(Scale(), before * 1.5, 1e-9);
  ExpectUnder(200, 100, under, "the cursor's position");
  // Switched off: not taken, so later handlers see it.
  Zoom()->SetEnabled(false);
  EXPECT_FALSE(Zoom()->OnViewMouseWheel(0, 120, POINT{200, 100}));
  // Still the one zoom from the cursor's position; the notch sent while switched off added
  // nothing.
  EXPECT_NEAR(Scale(), before * 1.5, 1e-9);
}

TEST_F(RealTimeZoom, AZoomPastALimitLeavesTheViewAndSaysWhichLimit) {
  struct Case {
    int delta;
    const char* tip;
  };
  for (const Case& c : {Case{120, "已经无法进一步放大"}, Case{-120, "已经无法进一步缩小"}}) {
    MakeDocument();
    bool refused = false;
    // The cap keeps the test from hanging if no limit exists: 200 notches would be a factor of
    // about 10^35, and the assertion below then fails.
    for (int i = 0; i < 200 && !refused; ++i) {
      const double before = Scale();
      Wheel(200, 150, c.delta);
      // An accepted notch changes the scale by half or a third, so exact equality can only mean
      // that the notch was refused.
      refused = Scale() == before;
    }
    ASSERT_TRUE(refused) << c.tip;
    const KvStringA tip = doc->GetInformationFace()->GetTipInfo();
    EXPECT_EQ(tip, KvStringA(c.tip)) << tip.c_str();
  }
}

TEST_F(RealTimeZoom, ANotchOutsideACommandIsAnUndoStepAndDuringOneItIsNot) {
  KvUndo* undo = doc->GetDatabase()->imp()->UndoController();
  ASSERT_NE(undo, nullptr);
  undo->SetRecordUndo(true);
  // Only boundary units count as undo steps here; units of other kinds in the list are passed
  // over. The list is read afresh on each call.
  auto boundaries = [&] {
    std::vector<CString> names;
    for (const KvUndo::stuUdUnit* unit : undo->UndoData()->units())
      if (unit->kind == KvUndo::stuUdUnit::kBoundary) names.push_back(unit->name);
    return names;
  };
  // Counted relative to this start, because the list may hold boundaries before the first notch.
  const size_t before = boundaries().size();
  Wheel(200, 150, 120);
  ASSERT_EQ(boundaries().size(), before + 1);
  EXPECT_EQ(boundaries().back(), CString(_T("IntelliRealTimeZoom")));
  const double scale = Scale();
  // The flag alone stands for a running command. The wheel must still zoom by 1.5, but without a
  // boundary of its own.
  doc->SetRunningCommand(true);
  Wheel(200, 150, 120);
  doc->SetRunningCommand(false);
  EXPECT_NEAR(Scale(), scale * 1.5, 1e-9 * scale);
  EXPECT_EQ(boundaries().size(), before + 1);
}

TEST_F(RealTimeZoom, AMiddleDoubleClickZoomsToTheExtents) {
  auto* line = new QyDbLine(QyGePoint3d(1000, 1000, 0), QyGePoint3d(1300, 1200, 0));
  ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line, doc->GetDatabase()), Qycore::eOk);
  EXPECT_TRUE(Zoom()->OnViewMButtonDblClk(0, POINT{10, 10}));
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  KvViewDataServices::GetDocBound(*doc->ViewData(), x1, y1, x2, y2);
  // The centre is compared with the line's, (1000 + 1300) / 2 = 1150 and (1000 + 1200) / 2 = 1100.
  // The edges need only enclose the line in x, since the view's proportions can make it show more
  // than the extents.
  EXPECT_NEAR((x1 + x2) / 2, 1150, 1e-6);
  EXPECT_NEAR((y1 + y2) / 2, 1100, 1e-6);
  EXPECT_LE(x1, 1000);
  EXPECT_GE(x2, 1300);
  Zoom()->SetEnabled(false);
  EXPECT_FALSE(Zoom()->OnViewMButtonDblClk(0, POINT{10, 10}));
}

// A map whose level k shows 400 * 2^(10 - k) drawing units across the view's 400 pixels, that
// is the scale 2^(k - 10): mode 0 snaps to the nearest level, 1 goes one level out, 2 one in.
class LevelMap : public IKvMap {
 public:
  void* CreateMapData(COcxDlg*, int) override { return nullptr; }
  void ReleaseMapData(COcxDlg*, void*) override {}
  int DrawMap(COcxDlg*, void*, CDC*, uint32_t, const QyGePoint3d&, const QyGePoint3d&,
              const CPoint&, const CPoint&) override {
    return 0;
  }
  // Mode 0 works out the level from the requested width and ignores the level passed in; modes 1
  // and 2 step from that level. For a notch in from scale 1, 400 / 1.5 = 266.7 units are
  // requested, log2(1.5) = 0.58 rounds to 1, and level 11 answers with a length of 200, which is
  // scale 2.
  int SnapToLevel(double requested, double* length, int* level, double* further,
                  int mode) override {
    // Recorded before a mode 0 request can be declined, so a declined request still appears in the
    // expected lists.
    modes.push_back(mode);
    EXPECT_EQ(*further, 1.0);
    if (mode == 0) {
      // Returning 0 means no level found; length and level are left as the caller passed them.
      if (!snapsNearest) return 0;
      *level = 10 + static_cast<int>(std::lround(std::log2(400.0 / requested)));
    } else {
      *level += mode == 2 ? 1 : -1;
    }
    *length = 400.0 * std::pow(2.0, 10 - *level);
    return 1;
  }
  bool snapsNearest = true;
  std::vector<int> modes;
};

TEST_F(RealTimeZoom, InMapModeTheMapSnapsEachStepToItsLevels) {
  struct Case {
    const char* name;
    bool mapMode;
    bool snapsNearest;
    int delta;
    double scale;
    std::vector<int> modes;
  };
  // All cases start at scale 1, level 10. A fine step of 30 requests 400 / 1.125 = 355.6 units,
  // and log2(1.125) = 0.17 rounds back to level 10. The zoom would stand still, so a second
  // request with mode 2 moves to level 11, scale 2. Outside map mode the map is not asked at all.
  const Case cases[] = {
      {"not in map mode", false, true, 120, 1.5, {}},
      {"in: the nearest level is the next", true, true, 120, 2.0, {0}},
      {"out: the nearest level is the previous", true, true, -120, 0.5, {0}},
      {"a fine step snaps back, so one level on", true, true, 30, 2.0, {0, 2}},
      {"a fine step out, one level out", true, true, -30, 0.5, {0, 1}},
      {"no nearest level: one level on from the start", true, false, 120, 2.0, {0, 2}},
  };
  LevelMap map;
  IKvMap::Init(&map);
  for (const Case& c : cases) {
    MakeDocument();
    map.snapsNearest = c.snapsNearest;
    map.modes.clear();
    Zoom()->SetMapMode(c.mapMode);
    // The expected scales hold only from this start.
    ASSERT_NEAR(Scale(), 1.0, 1e-9) << c.name;
    Wheel(200, 150, c.delta);
    EXPECT_NEAR(Scale(), c.scale, 1e-9) << c.name;
    EXPECT_EQ(map.modes, c.modes) << c.name;
  }
  // The registered map is a local of this test, so it is withdrawn before it goes out of scope.
  IKvMap::Uinit();
}

TEST_F(RealTimeZoom, OneFingerPansOnlyBetweenTheThresholds) {
  struct Case {
    const char* name;
    int dx;
    bool pans;
    bool anchorMoves;
  };
  // After 40 pixels the anchor stays, so further small moves add up from the same place. After 150
  // the view stays but the anchor follows, so the next move is measured from the finger's new
  // position.
  for (const Case& c :
       {Case{"40 pixels: still", 40, false, false}, Case{"70 pixels: a pan", 70, true, true},
        Case{"150 pixels: a jump", 150, false, true}}) {
    MakeDocument();
    const QyGePoint3d under = Drawing(100, 100);
    Touch({{100, 100, TOUCHEVENTF_DOWN}});
    EXPECT_EQ(Zoom()->Contacts(), 1) << c.name;
    EXPECT_TRUE(Zoom()->IsOneFingerTracking()) << c.name;
    Touch({{100 + c.dx, 100, TOUCHEVENTF_MOVE}});
    // A pan carries the drawing point along with the finger; otherwise it must still lie under the
    // pixel first touched.
    if (c.pans)
      ExpectUnder(100 + c.dx, 100, under, c.name);
    else
      ExpectUnder(100, 100, under, c.name);
    EXPECT_EQ(Zoom()->TouchAnchor().x, c.anchorMoves ? 100 + c.dx : 100) << c.name;
    Touch({{100 + c.dx, 100, TOUCHEVENTF_UP}});
    EXPECT_EQ(Zoom()->Contacts(), 0) << c.name;
    EXPECT_FALSE(Zoom()->IsOneFingerTracking()) << c.name;
  }
}

TEST_F(RealTimeZoom, TwoFingersZoomOnceTheirDistanceChangedEnoughClampedToTwice) {
  const double before = Scale();
  // A complete touch without a move comes first, so the next one shows that lifting both fingers
  // leaves no state behind.
  Touch({{150, 150, TOUCHEVENTF_DOWN}, {250, 150, TOUCHEVENTF_DOWN}});
  Touch({{150, 150, TOUCHEVENTF_UP}, {250, 150, TOUCHEVENTF_UP}});
  // One finger never came: the move is the two fingers' own.
  Touch({{150, 150, TOUCHEVENTF_DOWN}, {250, 150, TOUCHEVENTF_DOWN}});
  ASSERT_TRUE(Zoom()->IsPinchTracking());
  // The distance goes from 100 to 110 pixels, too little to zoom, and the starting distance of 100
  // remains the reference.
  Touch({{145, 150, TOUCHEVENTF_MOVE}, {255, 150, TOUCHEVENTF_MOVE}});  // 1.1
  EXPECT_DOUBLE_EQ(Scale(), before);
  // 120 / 100 = 1.2; measured from the 110 of the ignored move it would be only 1.09.
  Touch({{140, 150, TOUCHEVENTF_MOVE}, {260, 150, TOUCHEVENTF_MOVE}});  // 1.2 of the first
  EXPECT_NEAR(Scale(), before * 1.2, 1e-9);
  // Every pair of points is centred on x = 200, so the drawing point there must survive the
  // clamped zoom, whose reference is now 120: 360 / 120 = 3.
  const QyGePoint3d middle = Drawing(200, 150);
  Touch({{20, 150, TOUCHEVENTF_MOVE}, {380, 150, TOUCHEVENTF_MOVE}});  // 3, clamped to 2
  EXPECT_NEAR(Scale(), before * 1.2 * 2.0, 1e-9);
  ExpectUnder(200, 150, middle, "the fingers' middle");
}

TEST_F(RealTimeZoom, TouchIsIgnoredWhileACommandRuns) {
  doc->SetRunningCommand(true);
  // FALSE leaves the message to others, and the finger is not counted, so no contact remains open
  // when the command ends.
  EXPECT_FALSE(Touch({{100, 100, TOUCHEVENTF_DOWN}}));
  EXPECT_EQ(Zoom()->Contacts(), 0);
  EXPECT_FALSE(Zoom()->IsOneFingerTracking());
  doc->SetRunningCommand(false);
}

}  // namespace
