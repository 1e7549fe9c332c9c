/*
 * Checks the view's frame handling and the way drawing calls reach the implementation object. Two
 * small subclasses override a virtual method and record its arguments, so the tests can compare
 * what the base classes passed on. The remaining checks read sizes and points back through the
 * public methods.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/server/KvDrawGL.h"
#include "platform/server/KvGlView.h"

namespace {

// Keeps each reported size in call order, so a test can also tell that no report was made.
class SizedView : public KvGlView {
 public:
  void onWindowSize(double width, double height) override { sizes.emplace_back(width, height); }
  std::vector<std::pair<double, double>> sizes;
};

TEST(KvGlView, CreateReportsTheSizeAndMovesTheFrameToTheOrigin) {
  SizedView view;
  KvRect frame(10, 20, 110, 70);
  EXPECT_TRUE(view.create(nullptr, nullptr, false, &frame));
  ASSERT_EQ(view.sizes.size(), 1u);
  // The frame (10, 20, 110, 70) is 110 - 10 = 100 wide and 70 - 20 = 50 high.
  EXPECT_EQ(view.sizes[0], std::make_pair(100.0, 50.0));
  const KvRect now = view.getFramePostion();
  EXPECT_EQ(std::tie(now.left, now.top, now.right, now.bottom), std::make_tuple(0, 0, 100, 50));
  // Without a frame nothing is told and the frame stays.
  EXPECT_TRUE(view.create(nullptr, nullptr, true, nullptr));
  EXPECT_EQ(view.sizes.size(), 1u);
  EXPECT_EQ(view.getFramePostion().right, 100);
}

TEST(KvGlView, PointsPassUnchanged) {
  KvGlView view;
  const KvPoint p = view.screenToClient(KvPoint(5, 7));
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 7);
  EXPECT_EQ(view.clientToScreen(KvPoint(-3, 9)).x, -3);
  EXPECT_EQ(view.getHandle(), nullptr);
  view.setFramePostion(KvRect(1, 2, 3, 4));
  KvGlView copy(view);
  EXPECT_EQ(copy.getFramePostion().bottom, 4);
}

class RecordingImp : public KvDrawGLImp {
 public:
  RecordingImp() : KvDrawGLImp(10, 10) {}
  using KvDrawGLImp::DrawLine;
  // Overriding this overload alone would hide the inherited DrawLine overloads, such as the float
  // one the test calls; the using-declaration keeps them visible.
  void DrawLine(int x1, int y1, int x2, int y2, KvPixel colour) override {
    lines.push_back({x1, y1, x2, y2, int(colour.value)});
  }
  std::vector<std::vector<int>> lines;
};

TEST(KvDrawGL, EveryDrawingEndsInTheIntegerLine) {
  RecordingImp imp;
  KvPixel colour;
  colour.value = 0x112233;
  imp.DrawLine(-1.7f, 2.9f, 3.2f, -0.5f, colour);
  imp.SetPixel(4, 5, colour);
  imp.FastDrawLine(1, 2, 3, 4, colour);
  imp.FastDrawLineEx(5, 6, 7, 8, colour);
  imp.DrawLine(1e20f, -1e20f, 0.0f, 0.0f, colour);
  // The float coordinates are cut towards zero (-1.7 to -1, 2.9 to 2, -0.5 to 0), and values
  // beyond the int range stop at its limits. A pixel arrives as a line whose two ends are the same
  // point.
  const std::vector<std::vector<int>> want = {{-1, 2, 3, 0, 0x112233},
                                              {4, 5, 4, 5, 0x112233},
                                              {1, 2, 3, 4, 0x112233},
                                              {5, 6, 7, 8, 0x112233},
                                              {INT32_MAX, INT32_MIN, 0, 0, 0x112233}};
  EXPECT_EQ(imp.lines, want);
}

TEST(KvDrawGL, SizeIsKeptByTheImplementation) {
  KvDrawGL draw;
  EXPECT_EQ(draw.Width(), 100.0);
  EXPECT_EQ(draw.Height(), 100.0);
  draw.SetHeight(30);
  // Setting one dimension must leave the other at its default of 100.
  EXPECT_EQ(draw.Height(), 30.0);
  EXPECT_EQ(draw.Width(), 100.0);
  draw.SetWdith(12.5);
  EXPECT_EQ(draw.Width(), 12.5);
  KvDrawGL sized(640, 480);
  EXPECT_EQ(sized.Width(), 640.0);
  sized.DrawLine(0, 0, 1, 1, KvPixel());
  sized.SetPixel(1, 1, KvPixel());
  static_assert(!std::is_copy_constructible_v<KvDrawGL> && !std::is_copy_assignable_v<KvDrawGL>);
  KvDrawGlSmooth smooth;
}

}  // namespace
