/*
 * Checks how GraphUnitDraw prepares points for drawing, by comparing its results with values
 * worked out by hand. GetClipRegenForDraw gives integer points in a pool array, while
 * CreateFillPointFromLoop gives double points in logic space from a new[] array, so the two
 * results are freed in different ways. Both take a clip rectangle and a threshold: a threshold of
 * 1e300 lets the points through unclipped, and 0.0 forces clipping. When nothing is left to draw,
 * both hand back a null array and a count of zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/view/KvViewData.h"

namespace {

// Half of the logic square's side of 1073741824. The document origin lands here on both axes, so a
// loop around the origin has its logic points near this value and not near 0.
constexpr double kHalfL = 536870912.0;

// Frees a point array of the pool when the case ends.
struct PoolPoints {
  // Null until a call under test fills it. The destructor takes that as nothing to free, which
  // covers the calls that return false.
  KvPoint* points = nullptr;
  uint32_t count = 0;
  ~PoolPoints() {
    // The pool wants the size in bytes, so count must still be the one that came with this array:
    // 4 points give 4 * sizeof(KvPoint).
    if (points != nullptr) MemPoolAlloc::deallocate(points, count * sizeof(KvPoint));
  }
};

// A loop record over arrays this object owns.
struct Loop {
  // The record borrows the buffers of x and y, so it is usable only while this object lives, and a
  // copy's record would still point into the source's arrays. The count comes from xs alone, so ys
  // must be at least as long.
  Loop(std::vector<double> xs, std::vector<double> ys, bool integer)
      : x(std::move(xs)), y(std::move(ys)) {
    record.integerFlag = integer ? 1 : 0;
    record.count = uint32_t(x.size());
    record.x = x.data();
    record.y = y.data();
    record.kind = 0;
    record.next = nullptr;
  }
  // The box is in logic units and nothing derives it from x and y. The case has to set one that
  // fits the points before it passes the record on.
  void SetBox(uint32_t minX, uint32_t minY, uint32_t maxX, uint32_t maxY) {
    record.minX = minX;
    record.minY = minY;
    record.maxX = maxX;
    record.maxY = maxY;
  }
  std::vector<double> x, y;
  // Value-initialised, so the box is all zeros until SetBox is called.
  SpaceData::stuLoopData record{};
};

class GraphUnitDrawing : public ::testing::Test {
 protected:
  KvViewData view{nullptr, false, 500.0, 500.0, nullptr, nullptr};
};

}  // namespace

TEST_F(GraphUnitDrawing, KeepsTheViewSizeAsIntegers) {
  std::vector<SpaceData::stuGraphUnit*> units;
  // Fractions that rounding and truncation treat differently: 640.9 must become 640, not 641.
  KvViewData odd(nullptr, false, 640.9, 480.2, nullptr, nullptr);
  GraphUnitDraw draw(units, odd, nullptr);
  EXPECT_EQ(draw.viewWidth, 640);
  EXPECT_EQ(draw.viewHeight, 480);
  EXPECT_EQ(draw.graphUnits, &units);
  EXPECT_EQ(draw.viewData, &odd);
  EXPECT_EQ(draw.spaceData, nullptr);
  // A copy carries the integer sizes over and does not start from defaults.
  GraphUnitDraw copy(draw);
  EXPECT_EQ(copy.viewWidth, 640);
  EXPECT_TRUE(copy.GetParam(nullptr, false, false));
  EXPECT_EQ(GraphUnitDraw::kMustClipParam, 4.0);
}

TEST_F(GraphUnitDrawing, SmallBoxesAreCopiedWithTruncation) {
  // Negative fractions tell truncation from rounding down: -1.7 must give -1, where floor would
  // give -2. The value 3e10 is above the largest 32-bit integer.
  const double xs[] = {-1.7, 2.9, 3e10, -5.5};
  const double ys[] = {2.9, -1.7, 0.0, NAN};
  PoolPoints out;
  // A huge threshold: no clipping, every point comes through truncated toward zero.
  ASSERT_TRUE(GraphUnitDraw::GetClipRegenForDraw(xs, ys, 4, 0, 0, 10, 10, 0, 0, 1, 1, 1e300, false,
                                                 out.points, out.count, view));
  ASSERT_EQ(out.count, 4u);
  EXPECT_EQ(out.points[0].x, -1);
  EXPECT_EQ(out.points[0].y, 2);
  EXPECT_EQ(out.points[1].x, 2);
  EXPECT_EQ(out.points[1].y, -1);
  // Coordinates beyond the integer range are held at its end; NaN becomes 0.
  EXPECT_EQ(out.points[2].x, 2147483647);
  EXPECT_EQ(out.points[3].y, 0);
}

TEST_F(GraphUnitDrawing, ABoxExactlyAtTheThresholdIsNotClipped) {
  const double xs[] = {0, 1e8, 1e8, 0};
  const double ys[] = {0, 0, 1e8, 1e8};
  // The box side turned from a logic length into a view length, the unit in which the threshold is
  // compared. The comparison is strict, so a box exactly this large still counts as small.
  const double threshold = view.LlongToVlong(1e8);
  PoolPoints out;
  ASSERT_TRUE(GraphUnitDraw::GetClipRegenForDraw(xs, ys, 4, 0, 0, 1e8, 1e8, 10, 10, 20, 20,
                                                 threshold, false, out.points, out.count, view));
  ASSERT_EQ(out.count, 4u);
  // Far outside the rectangle of 10 to 20, which shows that no clipping took place.
  EXPECT_EQ(out.points[2].x, 100000000);

  // A second holder, because one holder frees only the array it points to at the end; reusing the
  // first would lose its array.
  PoolPoints clipped;
  ASSERT_TRUE(GraphUnitDraw::GetClipRegenForDraw(xs, ys, 4, 0, 0, 1e8, 1e8, 10, 10, 20, 20,
                                                 std::nextafter(threshold, 0.0), false,
                                                 clipped.points, clipped.count, view));
  ASSERT_EQ(clipped.count, 4u);
  // The threshold is now one representable step below the box size, so the same square is clipped.
  // It covers the whole rectangle, and its four points move into the range 10 to 20.
  for (uint32_t i = 0; i < clipped.count; ++i) {
    EXPECT_GE(clipped.points[i].x, 10);
    EXPECT_LE(clipped.points[i].x, 20);
    EXPECT_GE(clipped.points[i].y, 10);
    EXPECT_LE(clipped.points[i].y, 20);
  }
}

TEST_F(GraphUnitDrawing, LargeBoxesAreClippedAfterTruncation) {
  // With truncation the lower edge y = 0.9 becomes 0, on the rectangle's border, and comes
  // back as the border itself.
  const double xs[] = {-5.5, 15.5, 15.5, -5.5};
  const double ys[] = {0.9, 0.9, 15.5, 15.5};
  PoolPoints out;
  ASSERT_TRUE(GraphUnitDraw::GetClipRegenForDraw(xs, ys, 4, -5.5, 0.9, 15.5, 15.5, 0, 0, 10, 10,
                                                 0.0, true, out.points, out.count, view));
  ASSERT_EQ(out.count, 4u);
  // Clipping can change which corner comes first: the input starts at its lower left corner, the
  // result at the upper left one. The comparison is by index, so it fixes this order too.
  const KvPoint expected[] = {{0, 10}, {0, 0}, {10, 0}, {10, 10}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(out.points[i].x, expected[i].x) << i;
    EXPECT_EQ(out.points[i].y, expected[i].y) << i;
  }

  // A triangle wholly beyond the rectangle gives false and leaves nothing to free.
  PoolPoints none;
  const double farX[] = {100, 200, 150};
  const double farY[] = {100, 100, 200};
  EXPECT_FALSE(GraphUnitDraw::GetClipRegenForDraw(farX, farY, 3, 100, 100, 200, 200, 0, 0, 10, 10,
                                                  0.0, false, none.points, none.count, view));
  EXPECT_EQ(none.points, nullptr);
  EXPECT_EQ(none.count, 0u);

  // A count of zero gives false even though the coordinate arrays are valid.
  PoolPoints empty;
  EXPECT_FALSE(GraphUnitDraw::GetClipRegenForDraw(xs, ys, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0.0, false,
                                                  empty.points, empty.count, view));
  EXPECT_EQ(empty.points, nullptr);
}

TEST_F(GraphUnitDrawing, LoopPointsAreTruncatedInLogicSpace) {
  // Document coordinates below one unit: truncating them before conversion would put every
  // point on the document origin.
  Loop loop({0.25, 0.75, 0.75, 0.25}, {0.25, 0.25, 0.75, 0.75}, true);
  loop.SetBox(uint32_t(kHalfL), uint32_t(kHalfL), uint32_t(kHalfL) + 4000, uint32_t(kHalfL) + 4000);
  // Starts at -1 so that a count the call did not write can be told from a real one.
  int32_t count = -1;
  std::unique_ptr<Kv2dPoint[]> points(GraphUnitDraw::CreateFillPointFromLoop(
      &loop.record, 0, 0, 1073741824.0, 1073741824.0, 1e300, view, count));
  ASSERT_NE(points, nullptr);
  ASSERT_EQ(count, 4);
  for (int i = 0; i < 4; ++i) {
    // Expected values come from the same conversion the view offers, truncated afterwards. That
    // order keeps 0.25 and 0.75 apart, as both would be 0 if truncated first.
    const QyGePoint2d logic = view.DToL(loop.x[i], loop.y[i]);
    EXPECT_EQ(points[i].x, std::trunc(logic.x)) << i;
    EXPECT_EQ(points[i].y, std::trunc(logic.y)) << i;
  }
  // Fails if the points have collapsed onto one another, which the comparison with truncated
  // values would not say so plainly.
  EXPECT_NE(points[0].x, points[1].x);

  // Without the integer flag the logic coordinates stay as they are.
  loop.record.integerFlag = 0;
  std::unique_ptr<Kv2dPoint[]> exact(GraphUnitDraw::CreateFillPointFromLoop(
      &loop.record, 0, 0, 1073741824.0, 1073741824.0, 1e300, view, count));
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact[1].x, view.DToL(0.75, 0.25).x);
}

TEST_F(GraphUnitDrawing, LargeLoopsAreClippedToTheRectangle) {
  // A document square of side 20 around the origin, clipped to the logic square's upper right
  // quarter: one quarter of it is left.
  Loop loop({-10, 10, 10, -10}, {-10, -10, 10, 10}, false);
  // The box corners go through the view's conversion, so the box agrees with the loop at whatever
  // scale the view has.
  const QyGePoint2d low = view.DToL(-10, -10);
  const QyGePoint2d high = view.DToL(10, 10);
  loop.SetBox(uint32_t(low.x), uint32_t(low.y), uint32_t(high.x), uint32_t(high.y));
  int32_t count = -1;
  std::unique_ptr<Kv2dPoint[]> points(GraphUnitDraw::CreateFillPointFromLoop(
      &loop.record, kHalfL, kHalfL, 1073741824.0, 1073741824.0, 0.0, view, count));
  ASSERT_NE(points, nullptr);
  ASSERT_EQ(count, 4);
  for (int i = 0; i < count; ++i) {
    EXPECT_GE(points[i].x, kHalfL);
    EXPECT_GE(points[i].y, kHalfL);
    // The small allowance takes up rounding in the conversion and in the computed crossings.
    EXPECT_LE(points[i].x, high.x + 1e-6);
  }

  // Wholly outside the rectangle: nothing.
  std::unique_ptr<Kv2dPoint[]> none(
      GraphUnitDraw::CreateFillPointFromLoop(&loop.record, 0, 0, 1000, 1000, 0.0, view, count));
  EXPECT_EQ(none, nullptr);
  // The count held 4 from the call before, so a failing call must write 0 and not leave the old
  // value.
  EXPECT_EQ(count, 0);
  // A null record is accepted and gives no points.
  EXPECT_EQ(GraphUnitDraw::CreateFillPointFromLoop(nullptr, 0, 0, 1, 1, 0.0, view, count), nullptr);
  EXPECT_EQ(count, 0);
}
