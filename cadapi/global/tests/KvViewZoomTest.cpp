#include "cadapi/global/KvViewZoom.h"

#include <gtest/gtest.h>

#include <algorithm>

#ifndef KV_SERVER_FAMILY
#include <functional>
#include <limits>

#include "cadapi/global/tests/ViewDocumentTest.h"

namespace {

using ViewZoom = ViewDocumentTest;

TEST_F(ViewZoom, ScaleRefusesFactorsBelowTheSmallestBeforeOpening) {
  struct Row {
    double factor;
    bool works;
  };
  const Row rows[] = {
      {2.0, true}, {0.00001, true}, {0.0000099999, false}, {0.0, false}, {-1.0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.factor);
    Store({500, 400, 1000, 800});
    EXPECT_EQ(Kv::ZoomScale(row.factor, nullptr), row.works);
    const Window w = Stored();
    EXPECT_DOUBLE_EQ(w.width, row.works ? 1000 * row.factor : 1000);
    EXPECT_DOUBLE_EQ(w.height, row.works ? 800 * row.factor : 800);
    EXPECT_EQ(w.centreX, 500);
  }
  // A refused factor opens nothing: not even an open record stops it.
  QyDbObjectPointer<QyDbAbstractViewTableRecord> busy(record, QyDb::kForWrite);
  EXPECT_FALSE(Kv::ZoomScale(0.000001, nullptr));
  EXPECT_FALSE(Kv::ZoomScale2(0.000001, QyGePoint3d(0, 0, 0), nullptr));
}

TEST_F(ViewZoom, PanAndCentreMoveTheStoredCentre) {
  ASSERT_TRUE(Kv::ZoomPan(10, -20, nullptr));
  EXPECT_EQ(Stored().centreX, 510);
  EXPECT_EQ(Stored().centreY, 380);
  ASSERT_TRUE(Kv::ZoomCenter(-3, 4, nullptr));
  EXPECT_EQ(Stored().centreX, -3);
  EXPECT_EQ(Stored().centreY, 4);
  EXPECT_EQ(Stored().width, 1000);
}

TEST_F(ViewZoom, WindowWithoutWidthOrHeightIsRefusedAndTheRecordKept) {
  struct Row {
    double x1, y1, x2, y2;
  };
  const Row rows[] = {{5, 0, 5, 10},
                      {0, 3, 10, 3},
                      {2, 2, 2, 2},
                      {0, 0, std::numeric_limits<double>::infinity(), 1}};
  for (bool margin : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << row.x1 << "," << row.y1 << " " << row.x2 << "," << row.y2
                                      << " margin " << margin);
      Store({500, 400, 1000, 800});
      bool out = true;
      EXPECT_FALSE(Kv::ZoomWImp(row.x1, row.y1, row.x2, row.y2, nullptr, out, margin));
      EXPECT_FALSE(out);
      const Window w = Stored();
      EXPECT_EQ(w.width, 1000);
      EXPECT_EQ(w.height, 800);
      EXPECT_EQ(w.centreX, 500);
      EXPECT_EQ(w.centreY, 400);
    }
  }
}

TEST_F(ViewZoom, WindowStoresItsCentreAndSizeWhicheverCornerComesFirst) {
  struct Row {
    double x1, y1, x2, y2;
  };
  const Row rows[] = {{10, 20, 50, 30}, {50, 30, 10, 20}, {50, 20, 10, 30}, {10, 30, 50, 20}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x1 << "," << row.y1);
    bool out = true;
    ASSERT_TRUE(Kv::ZoomWImp(row.x1, row.y1, row.x2, row.y2, nullptr, out, false));
    EXPECT_FALSE(out);
    const Window w = Stored();
    EXPECT_EQ(w.centreX, 30);
    EXPECT_EQ(w.centreY, 25);
    EXPECT_EQ(w.width, 40);
    EXPECT_EQ(w.height, 10);
  }
}

TEST_F(ViewZoom, MarginGrowsTheSideTheViewShapeLeavesShort) {
  struct Row {
    const char* what;
    double x2, y2;
    double width, height;
  };
  // The view is 100 x 80. A margin is ten view units at the window's scale; a side grows by
  // two of them or by a tenth of it, whichever is less.
  const Row rows[] = {
      // 200 x 40 is wider than the view: 2 drawing units a view unit, the width is short.
      {"wide", 200, 40, 220, 40},
      // 40 x 200 is taller: 2.5 units a view unit; a tenth of the height (20) is less.
      {"tall", 40, 200, 40, 220},
      // 1000 x 100 at 10 units a view unit: a tenth (100) is less than two margins (200).
      {"very wide", 1000, 100, 1100, 100},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    bool out = false;
    ASSERT_TRUE(Kv::ZoomWImp(0, 0, row.x2, row.y2, nullptr, out, true));
    const Window w = Stored();
    EXPECT_DOUBLE_EQ(w.width, row.width);
    EXPECT_DOUBLE_EQ(w.height, row.height);
    EXPECT_DOUBLE_EQ(w.centreX, row.x2 / 2);
    EXPECT_DOUBLE_EQ(w.centreY, row.y2 / 2);
  }
}

TEST_F(ViewZoom, ATiedRecordShowsTheWindowOnTheDisplay) {
  Tie(true);
  bool out = true;
  ASSERT_TRUE(Kv::ZoomWImp(100, 100, 300, 260, nullptr, out, false));
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  Shown(minX, minY, maxX, maxY);
  // 200 x 160 has the view's shape: shown exactly.
  EXPECT_NEAR(minX, 100, 1e-6);
  EXPECT_NEAR(minY, 100, 1e-6);
  EXPECT_NEAR(maxX, 300, 1e-6);
  EXPECT_NEAR(maxY, 260, 1e-6);
}

TEST_F(ViewZoom, SearchSpaceWidensOnlyForPointsOutsideTheShownWindow) {
  Tie(true);
  Store({500, 400, 1000, 800});
  EXPECT_FALSE(Kv::ZoomPointToSearchSpace({}, record));
  EXPECT_FALSE(Kv::ZoomPointToSearchSpace({{1, 1}}, QyDbObjectId()));
  // Inside: unchanged.
  ASSERT_TRUE(Kv::ZoomPointToSearchSpace({{10, 10}, {900, 700}}, record));
  Window w = Stored();
  EXPECT_NEAR(w.width, 1000, 1e-6);
  EXPECT_NEAR(w.centreX, 500, 1e-6);
  // One point beyond the right edge: the view covers the old window and the point.
  ASSERT_TRUE(Kv::ZoomPointToSearchSpace({{10, 10}, {1400, 400}}, record));
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  Shown(minX, minY, maxX, maxY);
  EXPECT_LE(minX, 1e-6);
  EXPECT_GE(maxX, 1400 - 1e-6);
  EXPECT_LE(minY, 1e-6);
  EXPECT_GE(maxY, 800 - 1e-6);
  EXPECT_TRUE(Kv::PointIsInSearchSpace(1399, 400, display));
  // Without a display to show it, nothing can be widened.
  Tie(false);
  EXPECT_FALSE(Kv::ZoomPointToSearchSpace({{5000, 5000}}, record));
}

TEST_F(ViewZoom, PointOnTheBorderOfTheShownWindowIsOutside) {
  // The shown window is (0, 0)-(1000, 800) up to rounding: its borders as the display has them.
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  Shown(minX, minY, maxX, maxY);
  struct Row {
    double x, y;
    bool inside;
  };
  const Row rows[] = {{500, 400, true},   {minX, 400, false},      {maxX, 400, false},
                      {500, minY, false}, {500, maxY, false},      {0.001, 0.001, true},
                      {-1, 400, false},   {999.999, 799.999, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x << "," << row.y);
    EXPECT_EQ(Kv::PointIsInSearchSpace(row.x, row.y, display), row.inside);
  }
  EXPECT_FALSE(Kv::PointIsInSearchSpace(500, 400, nullptr));
}

TEST_F(ViewZoom, EveryZoomFailsWithoutADocument) {
  Kv::SetActiveDoc(nullptr);
  bool out = true;
  const std::function<bool()> calls[] = {
      [] { return Kv::ZoomPan(1, 1, nullptr); },
      [] { return Kv::ZoomScale(2, nullptr); },
      [] { return Kv::ZoomScale2(2, QyGePoint3d(0, 0, 0), nullptr); },
      [] { return Kv::ZoomCenter(1, 1, nullptr); },
      [&out] { return Kv::ZoomWImp(0, 0, 10, 10, nullptr, out, true); },
  };
  for (const auto& call : calls) EXPECT_FALSE(call());
  EXPECT_FALSE(out);
  EXPECT_EQ(Stored().width, 1000);
}

}  // namespace
#else
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/view/KvViewData.h"

namespace {

// The server form zooms a display handle's view to a box; heights do not count.
TEST(ServerViewZoom, BoxZoomShowsTheBoxWithTheMarginAndRefusesABoxOfNoSize) {
  KvDocBase document(nullptr);
  void* display = document.DispalyTable()->CreateRecord(nullptr);
  KvViewData* view = KvDisplay::ViewData(display);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->setViewSize(100, 80));
  auto shown = [&](double& minX, double& minY, double& maxX, double& maxY) {
    QyGePoint3d low, high;
    view->GetViewDocBound(low, high);
    minX = std::min(low.x, high.x);
    maxX = std::max(low.x, high.x);
    minY = std::min(low.y, high.y);
    maxY = std::max(low.y, high.y);
  };
  bool done = true;
  // 200 x 40 is wider than the view: the width grows by a tenth and decides the scale.
  ASSERT_TRUE(Kv::ZoomWImp(0, 0, -3, 200, 40, 7, display, done, true));
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  shown(minX, minY, maxX, maxY);
  EXPECT_NEAR(minX, -10, 1e-6);
  EXPECT_NEAR(maxX, 210, 1e-6);
  EXPECT_NEAR((minY + maxY) / 2, 20, 1e-6);
  // A box of no width or height leaves the view as it was.
  struct Row {
    double x1, y1, x2, y2;
  };
  const Row rows[] = {{5, 0, 5, 10}, {0, 3, 10, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x1 << "," << row.y1 << " " << row.x2 << "," << row.y2);
    EXPECT_FALSE(Kv::ZoomWImp(row.x1, row.y1, 0, row.x2, row.y2, 0, display, done, true));
    EXPECT_FALSE(done);
    double a = 0, b = 0, c = 0, d = 0;
    shown(a, b, c, d);
    EXPECT_NEAR(a, minX, 1e-9);
    EXPECT_NEAR(c, maxX, 1e-9);
  }
  EXPECT_FALSE(Kv::ZoomWImp(0, 0, 0, 10, 10, 0, nullptr, done, false));
}

}  // namespace
#endif
