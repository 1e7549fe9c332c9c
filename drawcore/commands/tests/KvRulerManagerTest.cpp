// The rulers of a control window: the tick step, the first labelled ticks, the scale worked out
// from a view, and where the modes place the two rulers.
#include "drawcore/commands/KvRulerManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CRulerWnd.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/view/KvViewData.h"

namespace {

// CalcTickStep picks among 1, 2, 2.5, 5 and 10 times a power of ten: 37 lies 12 from 25 and 13
// from 50, so it gives 25. A tie goes to the lower step, as 15 gives 10, 22.5 gives 20 and 75
// gives 50.
TEST(RulerTickStep, RoundsToTheNearestStepOfItsPowerOfTen) {
  struct Case {
    double length, step;
  };
  const Case cases[] = {
      {0.2, 0.2},   {37, 25},     {15, 10},         {22.5, 20}, {37.5, 25},
      {75, 50},     {10, 10},     {99, 100},        {100, 100}, {150, 100},
      {1000, 1000}, {3700, 2500}, {0.0037, 0.0025}, {7.5, 5},   {1e-9, 1e-9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    // The argument is both input and result, so the case's own value is copied first.
    double length = c.length;
    ASSERT_TRUE(KvRulerManager::CalcTickStep(length));
    // The tolerance scales with the step; a fixed one would be meaningless across 1e-9 and 2500.
    EXPECT_NEAR(length, c.step, c.step * 1e-12);
  }
}

// The cut-off for small lengths lies between 1e-11, refused here, and 1e-9, accepted above. A
// refused length has to come back unchanged.
TEST(RulerTickStep, RefusesLengthsWithoutAStepAndKeepsThem) {
  // A negative or endless length used to scale for ever; it has no step.
  const double lengths[] = {0.0,
                            1e-11,
                            -1e-11,
                            -5.0,
                            -150.0,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  for (double given : lengths) {
    SCOPED_TRACE(given);
    double length = given;
    EXPECT_FALSE(KvRulerManager::CalcTickStep(length));
    // NaN compares unequal to itself, so the check for an unchanged value would fail on it.
    if (!std::isnan(given)) {
      EXPECT_EQ(length, given);
    }
  }
}

// The label step is CalcTickStep of 100 pixels' worth of drawing units, and ten minor ticks fill
// one step. With u = 0.37 the length 37 becomes 25, so minor ticks stand 25 / 0.37 / 10, about
// 6.76 pixels, apart. The first values come from the left and bottom edges rounded up to a step:
// 500 - 185 / 2 = 407.5 gives 425, and 500 - 148 / 2 = 426 gives 450.
TEST(RulerScale, FirstLabelledTicksAndStepsFollowTheView) {
  struct Case {
    const char* name;
    double u, centreX, centreY, width, height;
    double step, minor, firstX, firstY;
  };
  const Case cases[] = {
      // A view 1 unit wide on 500 pixels: 0.2 a label, 100 pixels apart.
      {"0.2", 0.002, 0.5, 0.3, 1.0, 0.6, 0.2, 10.0, 0.2, 0.2},
      {"37 to 25", 0.37, 500, 500, 185, 148, 25, 25 / 0.37 / 10, 425, 450},
      // A left edge on 0 labels s first; one on -2s labels -2s.
      {"edge on 0", 1.0, 200, 150, 400, 300, 100, 10, 100, 100},
      {"edge on -2s", 1.0, 0, 0, 400, 300, 100, 10, -200, -100},
      {"inside a step", 1.0, 250, -50, 400, 300, 100, 10, 100, -200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvRulerScale scale;
    ASSERT_TRUE(KvRulerManager::CalcRulerScale(c.u, QyGePoint2d(c.centreX, c.centreY), c.width,
                                               c.height, nullptr, scale));
    EXPECT_NEAR(scale.labelStep, c.step, 1e-12);
    EXPECT_NEAR(scale.minorSpacing, c.minor, 1e-9);
    EXPECT_NEAR(scale.firstX, c.firstX, 1e-9);
    EXPECT_NEAR(scale.firstY, c.firstY, 1e-9);
  }
  KvRulerScale scale;
  // Zero units per pixel yields no tick step, so the call reports failure instead of dividing by
  // it.
  EXPECT_FALSE(KvRulerManager::CalcRulerScale(0.0, QyGePoint2d(0, 0), 10, 10, nullptr, scale));
}

// Zeros are dropped after the decimal point but kept before it: 100 must not shrink to 1, nor 0 to
// an empty label.
TEST(RulerLabels, DropTrailingZerosAndPoint) {
  EXPECT_EQ(CRulerWnd::FormatLabel(10.0), CString(_T("10")));
  EXPECT_EQ(CRulerWnd::FormatLabel(2.5), CString(_T("2.5")));
  EXPECT_EQ(CRulerWnd::FormatLabel(0.0), CString(_T("0")));
  EXPECT_EQ(CRulerWnd::FormatLabel(-0.2), CString(_T("-0.2")));
  EXPECT_EQ(CRulerWnd::FormatLabel(100.0), CString(_T("100")));
}

// The mode is static and outlives a test, so the fixture saves it and puts it back; otherwise one
// test's placement would leak into the next.
class RulerPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    mode = KvRulerManager::Mode();
    // The host must be visible, because IsWindowVisible reports a child of a hidden parent as
    // hidden.
    ASSERT_TRUE(parent.CreateEx(0, _T("KvHost"), nullptr, WS_VISIBLE, RECT{0, 0, 400, 300},
                                static_cast<CWnd*>(nullptr), 0));
  }
  void TearDown() override {
    KvRulerManager::SetMode(mode);
    parent.DestroyWindow();
  }
  // GetWindowRect answers in screen coordinates; converting to the parent's client area makes the
  // result comparable with the expected rectangles.
  static RECT Where(CWnd& window) {
    RECT r;
    window.GetWindowRect(&r);
    window.GetParent()->ScreenToClient(&r);
    return r;
  }
  int mode = 0;
  CWnd parent;
};

void ExpectRect(const RECT& r, LONG left, LONG top, LONG right, LONG bottom) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

// Each ruler is 25 pixels thick. A hidden ruler is still created and placed, but takes no room
// from the view, and the visible one then extends into the corner.
TEST_F(RulerPlacement, ModesShowTheirRulersAndTakeTheirRoom) {
  struct Case {
    int mode;
    bool show;
    RECT view, horizontal, vertical;
    bool horizontalShown, verticalShown;
  };
  const Case cases[] = {
      {0, true, {25, 25, 400, 300}, {25, 0, 400, 25}, {0, 25, 25, 300}, true, true},
      // Only the horizontal ruler: the view reaches the left edge.
      {1, true, {0, 25, 400, 300}, {0, 0, 400, 25}, {0, 25, 25, 300}, true, false},
      // Only the vertical ruler: the view reaches the top edge.
      {2, true, {25, 0, 400, 300}, {25, 0, 400, 25}, {0, 0, 25, 300}, false, true},
      {0, false, {0, 0, 400, 300}, {25, 0, 400, 25}, {0, 25, 25, 300}, false, false},
  };
  for (const Case& c : cases) {
    // The trace number packs both inputs: 21 is mode 2 shown, 0 is mode 0 hidden.
    SCOPED_TRACE(c.mode * 10 + c.show);
    KvRulerManager::SetMode(c.mode);
    KvRulerManager rulers(nullptr);
    // The whole client area goes in, and MoveRulers cuts it down to what the rulers leave.
    RECT view{0, 0, 400, 300};
    EXPECT_TRUE(rulers.MoveRulers(&parent, c.show, view));
    ExpectRect(view, c.view.left, c.view.top, c.view.right, c.view.bottom);
    ASSERT_NE(rulers.HorizontalRuler()->GetSafeHwnd(), nullptr);
    ASSERT_NE(rulers.VerticalRuler()->GetSafeHwnd(), nullptr);
    const RECT h = Where(*rulers.HorizontalRuler()), v = Where(*rulers.VerticalRuler());
    ExpectRect(h, c.horizontal.left, c.horizontal.top, c.horizontal.right, c.horizontal.bottom);
    ExpectRect(v, c.vertical.left, c.vertical.top, c.vertical.right, c.vertical.bottom);
    EXPECT_EQ(rulers.HorizontalRuler()->IsWindowVisible() != FALSE, c.horizontalShown);
    EXPECT_EQ(rulers.VerticalRuler()->IsWindowVisible() != FALSE, c.verticalShown);
    EXPECT_EQ(rulers.HorizontalRuler()->GetFlags(), 10);
    EXPECT_EQ(rulers.VerticalRuler()->GetFlags(), 9);
    EXPECT_EQ(rulers.IsShown(), c.show);
  }
}

TEST_F(RulerPlacement, ARulerPaintsItsTicksAndLabels) {
  KvRulerManager::SetMode(0);
  KvRulerManager rulers(nullptr);
  RECT view{0, 0, 400, 300};
  rulers.MoveRulers(&parent, true, view);
  CRulerWnd* ruler = rulers.HorizontalRuler();
  // Minor ticks are 10 pixels apart and the first label, 0.2, stands at x = 50, so 60 is a plain
  // tick.
  ruler->SetScale(10, 0.2, 50, 0.2);
  ruler->RedrawWindow();
  EXPECT_FALSE(ruler->IsInvalid());
  CDC* dc = ruler->GetDC();
  ASSERT_NE(dc, nullptr);
  // The labelled tick's dark edge at x = 50 reaches 9 pixels up from the bottom; a plain tick
  // at 60 only 4.
  RECT client;
  ruler->GetClientRect(&client);
  EXPECT_EQ(dc->GetPixel(50, client.bottom - 8), RGB(0, 0, 0));
  EXPECT_EQ(dc->GetPixel(60, client.bottom - 8), RGB(200, 200, 200));
  EXPECT_EQ(dc->GetPixel(60, client.bottom - 3), RGB(0, 0, 0));
  ruler->ReleaseDC(dc);
  // A scale whose ticks would never cross the ruler draws none, at once.
  const double scales[][2] = {{1e-12, 5}, {10, -1e300}, {std::nan(""), 5}, {10, 1e300}};
  // Stepping by 1e-12 from 5 would take about 3.7e14 ticks to cross the ruler, and adding 10 to
  // -1e300 changes nothing in a double, so a plain loop would hang here.
  for (const auto& scale : scales) {
    ruler->SetScale(scale[0], 1, scale[1], 0);
    ruler->RedrawWindow();
    EXPECT_FALSE(ruler->IsInvalid());
  }
}

// Taking 25 from a 10 pixel side would turn the rectangle inside out, so right and bottom are held
// at 25 + 2 = 27.
TEST_F(RulerPlacement, AViewSmallerThanTheRulersKeepsTwoPixels) {
  KvRulerManager::SetMode(0);
  KvRulerManager rulers(nullptr);
  RECT view{0, 0, 10, 10};
  rulers.MoveRulers(&parent, true, view);
  ExpectRect(view, 25, 25, 27, 27);
}

using RulerUpdate = CommandsTest;
TEST_F(RulerUpdate, EveryZoomSetsTheScaleOfBothRulers) {
  KvRulerManager rulers(doc);
  RECT view{0, 0, 800, 600};
  rulers.MoveRulers(&host, true, view);
  const QyDbObjectId id = doc->GetAcitveViewportId();
  ASSERT_FALSE(id.isNull());
  {
    // The inner scope closes the record before Update reads the view.
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(id, QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    record->setCenterPoint(QyGePoint2d(0.5, 0.3));
    record->setWidth(1.0);
    record->setHeight(0.75);
  }
  rulers.Update();
  const KvViewData* data = doc->ViewData();
  ASSERT_NE(data, nullptr);
  const double u = data->getPointSize();
  // This repeats the rule of CalcRulerScale on the view's actual point size: 0.002 would give a
  // step of 0.2.
  double step = u * 100;
  ASSERT_TRUE(KvRulerManager::CalcTickStep(step));
  CRulerWnd* horizontal = rulers.HorizontalRuler();
  EXPECT_DOUBLE_EQ(horizontal->LabelStep(), step);
  EXPECT_NEAR(horizontal->MinorSpacing(), step / u / 10, 1e-9);
  EXPECT_DOUBLE_EQ(rulers.VerticalRuler()->LabelStep(), step);
  // The first labelled tick stands where the view shows its value.
  const QyGePoint2d at =
      data->DToV(QyGePoint2d(horizontal->FirstValue(), rulers.VerticalRuler()->FirstValue()));
  EXPECT_NEAR(horizontal->FirstPosition(), at.x, 1e-6);
  // The vertical ruler counts from the opposite end to the y of DToV, hence the subtraction from
  // GetVylong.
  EXPECT_NEAR(rulers.VerticalRuler()->FirstPosition(), data->GetVylong() - at.y, 1e-6);
  EXPECT_GE(horizontal->FirstPosition(), 0.0);
  // A new scale has to leave the ruler waiting for a repaint, or the old ticks would stay on
  // screen.
  EXPECT_TRUE(horizontal->IsInvalid());
}

// The rulers exist after MoveRulers even when hidden, but Update passes them by: 10 and 5 are the
// values a ruler holds before a scale is set.
TEST_F(RulerUpdate, HiddenRulersStayAsTheyWere) {
  KvRulerManager rulers(doc);
  RECT view{0, 0, 800, 600};
  rulers.MoveRulers(&host, false, view);
  rulers.Update();
  EXPECT_DOUBLE_EQ(rulers.HorizontalRuler()->LabelStep(), 10.0);
  EXPECT_DOUBLE_EQ(rulers.HorizontalRuler()->FirstPosition(), 5.0);
}

}  // namespace
