// Zoom and pan services on a display's view data: what they refuse leaves the view as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvViewDataServices.h"

namespace {

using namespace KvViewDataServices;

bool SameMaps(const KvViewData& a, const QyGeMatrix3d& dToL, const QyGeMatrix3d& lToW) {
  return a.GetMatDToL() == dToL && a.GetMatLToW() == lToW;
}

// A 200 by 100 view: 20 drawing units per view unit around the origin.
TEST(KvViewDataServices, ZoomWithoutRegenerationShowsTheWindowOrRefusesAndKeepsTheView) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    QyGePoint3d p1, p2;
    uint32_t bits;
  } cases[] = {
      {{-100, -50, 0}, {100, 50, 0}, KvViewData::kScaleOk},
      {{100, 50, 0}, {-100, -50, 0}, KvViewData::kScaleOk},  // corners in any order
      {{1e7, 1e7, 0}, {1e7 + 200, 1e7 + 100, 0}, KvViewData::kScaleNeedsRegen},
      {{-1e8, -1e8, 0}, {1e8, 1e8, 0}, KvViewData::kScaleNeedsRegen},
      {{0, 0, 0}, {2e-9, 1e-9, 0}, KvViewData::kScaleTooFine},
      {{0, 0, 0}, {0, 0, 0}, KvViewData::kScaleTooFine},
      {{nan, 0, 0}, {1, 1, 0}, KvViewData::kScaleTooFine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p1.x);
    KvViewData view(nullptr, false, 200, 100, nullptr, nullptr);
    const QyGeMatrix3d dToL = view.GetMatDToL(), lToW = view.GetMatLToW();
    EXPECT_EQ(ZoomWTest(view, c.p1, c.p2, 0.0), c.bits);
    EXPECT_TRUE(SameMaps(view, dToL, lToW));
    EXPECT_EQ(OnlyZoomW(view, c.p1, c.p2), c.bits);
    if (c.bits != KvViewData::kScaleOk) {
      EXPECT_TRUE(SameMaps(view, dToL, lToW));
      continue;
    }
    const QyGePoint2d middle = view.VToD(QyGePoint2d(100, 50));
    EXPECT_NEAR(middle.x, 0, 1e-9);
    EXPECT_NEAR(middle.y, 0, 1e-9);
    EXPECT_NEAR(view.VlongToDlong(200), 200, 1e-9);
  }
  // A twist turns the window's corners: a quarter turn makes a wide window tall, and a tall
  // one fills the wide view at a coarser scale. Eight units take 34360 logic units, whose
  // single-precision steps near the middle of the logic square are 64 apart: 172 logic units
  // a view unit across the view's width are too fine, 344 across its height are not.
  KvViewData view(nullptr, false, 200, 100, nullptr, nullptr);
  const QyGePoint3d p1(-4, -1e-9, 0), p2(4, 1e-9, 0);
  EXPECT_EQ(ZoomWTest(view, p1, p2, 0.0), KvViewData::kScaleTooFine);
  EXPECT_EQ(ZoomWTest(view, p1, p2, std::acos(0.0)), KvViewData::kScaleOk);
  EXPECT_EQ(GetVylongJs(view), 100);
}

// A view fitted to a drawing 1000 units wide, zoomed in on a circle of 0.1 in it: a view unit
// would span a single-precision step of the graph units' logic coordinates, so the zoom
// re-centres the logic square on the window and asks for regeneration; after it a view unit
// spans many such steps. A zoom that stays coarse enough keeps the square.
TEST(KvViewDataServices, AZoomFinerThanTheGraphUnitsKeepAsksForRegeneration) {
  struct Case {
    const char* name;
    double half;  // half the side of the window around (500, 10)
    bool regen;
  } cases[] = {{"the circle", 0.1, true}, {"a tenth of the drawing", 50, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvViewData view(nullptr, false, 200, 100, nullptr, nullptr);
    bool regen = false;
    ASSERT_TRUE(ZoomWImp(view, {0, -250, 0}, {1000, 250, 0}, 512, regen));
    ASSERT_TRUE(view.ReCalcData(-1));
    const QyGeMatrix3d fitted = view.GetMatDToL();
    ASSERT_TRUE(
        ZoomWImp(view, {500 - c.half, 10 - c.half, 0}, {500 + c.half, 10 + c.half, 0}, 512, regen));
    EXPECT_EQ(regen, c.regen);
    EXPECT_EQ(view.GetMatDToL() == fitted, !c.regen);
    // Single-precision steps at the window's centre, against one view unit in logic units.
    const QyGePoint3d centre = view.DToL(QyGePoint3d(500, 10, 0));
    const float f = static_cast<float>(std::max(centre.x, centre.y));
    const double step = double(std::nextafter(f, 2.0f * f)) - double(f);
    EXPECT_GE(view.VlongToLlong(1.0), 4 * step);
    const QyGePoint2d middle = view.VToD(QyGePoint2d(100, 50));
    EXPECT_NEAR(middle.x, 500, 1e-6 * c.half);
    EXPECT_NEAR(middle.y, 10, 1e-6 * c.half);
  }
}

TEST(KvViewDataServices, UnlimitedZoomShowsAnyWindowAndAsksForRegeneration) {
  struct Case {
    QyGePoint3d p1, p2;
    double unlimit;
    bool result, regen;
    double width;
  } cases[] = {
      {{-100, -50, 0}, {100, 50, 0}, 512, true, false, 200},
      {{0, 0, 0}, {2e-6, 1e-6, 0}, 512, true, true, 2e-6},
      {{1e7, 1e7, 0}, {1e7 + 200, 1e7 + 100, 0}, 512, true, true, 200},
      {{0, 0, 0}, {0, 0, 0}, 512, false, false, 4000},
      {{0, 0, 0}, {2e-6, 1e-6, 0}, 0, false, false, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    KvViewData view(nullptr, false, 200, 100, nullptr, nullptr);
    bool regen = !c.regen;
    EXPECT_EQ(ZoomWImp(view, c.p1, c.p2, c.unlimit, regen), c.result);
    EXPECT_EQ(regen, c.regen);
    EXPECT_NEAR(view.VlongToDlong(200) / c.width, 1.0, 1e-6);
    EXPECT_FALSE(view.TestOutsideTheScope());
    if (c.result) {
      const QyGePoint2d middle = view.VToD(QyGePoint2d(100, 50));
      EXPECT_NEAR(middle.x, (c.p1.x + c.p2.x) * 0.5, c.width * 1e-6);
    }
  }
}

// A window 40 x 20 around (10, 5) turned by a quarter turn: the view turns with it, and the
// drawing window it reports holds all four corners of the turned view.
TEST(KvViewDataServices, ATwistedZoomTurnsTheViewAndItsDocumentBoundHoldsEveryCorner) {
  const double quarter = std::acos(0.0);
  KvViewData view(nullptr, false, 200, 100, nullptr, nullptr);
  // Corners (10, 5) -/+ (20, 10) turned by the quarter turn: -/+ (-10, 20).
  ASSERT_TRUE(ZoomW(view, 20, -15, 0, 25, &quarter));
  EXPECT_EQ(view.GetViewAng(), quarter);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetDocBound(view, x1, y1, x2, y2);
  EXPECT_NEAR(x1, 0, 1e-6);
  EXPECT_NEAR(x2, 20, 1e-6);
  EXPECT_NEAR(y1, -15, 1e-6);
  EXPECT_NEAR(y2, 25, 1e-6);
  // The device's top-left corner (y counts down) is the window's upper-left corner turned:
  // (10, 5) + (-20, 10) turned a quarter.
  EXPECT_NEAR(VxToDx(view, 0, 0), 0, 1e-6);
  EXPECT_NEAR(VyToDy(view, 0, 0), -15, 1e-6);
  const QyGePoint3d mapped = getVToDMatrix(view) * QyGePoint3d(0, 100, 0);
  EXPECT_NEAR(mapped.x, 0, 1e-6);
  EXPECT_NEAR(mapped.y, -15, 1e-6);

  // A twist that is not finite is refused and keeps the view; no twist zooms to the box.
  const QyGeMatrix3d dToL = view.GetMatDToL(), lToW = view.GetMatLToW();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(ZoomW(view, 20, -15, 0, 25, &nan));
  EXPECT_TRUE(SameMaps(view, dToL, lToW));
  const double none = 0.0;
  ASSERT_TRUE(ZoomW(view, -100, -50, 100, 50, &none));
  GetDocBound(view, x1, y1, x2, y2);
  EXPECT_NEAR(x2 - x1, 200, 1e-6);
  EXPECT_NEAR(y2 - y1, 100, 1e-6);
}

TEST(KvViewDataServices, PanMovesEachAxisThatStaysInsideTheLogicSquare) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double dx, dy;
    bool result;
    uint32_t flags;
    double centreX, centreY;
  } cases[] = {
      {10, 0, true, 0u, -200, 0},
      {0, -5, true, 0u, 0, 100},
      {1e9, 5, true, kPanHeldPositiveX, 0, -100},
      {-1e9, 0, true, kPanHeldNegativeX, 0, 0},
      {0, 1e9, true, kPanHeldPositiveY, 0, 0},
      {10, -1e9, true, kPanHeldNegativeY, -200, 0},
      {nan, 0, false, 0u, 0, 0},
      {10, std::numeric_limits<double>::infinity(), false, 0u, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    KvViewData view(nullptr, false, 200, 100, nullptr, nullptr);
    uint32_t flags = 0xffu;
    EXPECT_EQ(OffsetLogicBase(view, c.dx, c.dy, flags), c.result);
    EXPECT_EQ(flags, c.flags);
    const QyGePoint2d middle = view.VToD(QyGePoint2d(100, 50));
    EXPECT_NEAR(middle.x, c.centreX, 1e-6);
    EXPECT_NEAR(middle.y, c.centreY, 1e-6);
  }
}

}  // namespace
