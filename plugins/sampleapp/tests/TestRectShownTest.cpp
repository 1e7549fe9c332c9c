// The test rectangle as a new user meets it: kvview on a private X display, with the sample
// plug-in that the drawing system loads at its start; "sampleapp_TestRect" typed on the
// command line shows the rectangle from (100, 100) to (300, 300) with its wide outline and the
// dimensions 12 units left of it and below it. The test links no part of the program; it reads
// the window over its own connection.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/TempFolder.h"
#include "platform/testing/WaitFor.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/testing/XvfbDisplay.h"

namespace {

const std::string kProgram = KVVIEW_PROGRAM;

bool IsBlue(uint32_t p) {
  return (p >> 16 & 0xFF) < 60 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) > 200;
}
bool IsLight(uint32_t p) {
  return (p >> 16 & 0xFF) >= 200 && (p >> 8 & 0xFF) >= 200 && (p & 0xFF) >= 200;
}

// One past the lowest row of the view, whose background is black at its left edge.
int ViewBottom(const kvtest::XWindowPixels& pixels) {
  for (int y = pixels.height - 1; y >= 0; --y)
    if ((pixels.At(2, y) & 0xFFFFFF) == 0) return y + 1;
  return pixels.height;
}

using kvtest::WaitFor;

// Where the drawing's points are on the window: found from two blue lines, (0, 0)-(400, 0)
// and (0, 400)-(400, 400).
struct Mapping {
  double left = 0, right = 0, bottom = 0, top = 0;
  bool Found() const { return right > left + 50 && bottom > top + 50; }
  int X(double x) const { return static_cast<int>(left + (right - left) * x / 400.0 + 0.5); }
  int Y(double y) const { return static_cast<int>(bottom - (bottom - top) * y / 400.0 + 0.5); }
};

Mapping Map(const kvtest::XWindowPixels& pixels) {
  Mapping m;
  int minX = pixels.width, maxX = -1, minY = pixels.height, maxY = -1;
  for (int y = 0; y < ViewBottom(pixels); ++y)
    for (int x = 0; x < pixels.width; ++x)
      if (IsBlue(pixels.At(x, y))) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  m.left = minX;
  m.right = maxX;
  m.top = minY;
  m.bottom = maxY;
  return m;
}

class TestRectShown : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kProgram)) << kProgram;
    drawing = folder.File("frame.dxf");
    folder.Write("make.py",
                 "import ezdxf, sys\n"
                 "d = ezdxf.new('R2010')\n"
                 "m = d.modelspace()\n"
                 "m.add_line((0, 0), (400, 0), dxfattribs={'color': 5})\n"
                 "m.add_line((0, 400), (400, 400), dxfattribs={'color': 5})\n"
                 "d.saveas(sys.argv[1])\n");
    ASSERT_EQ(
        kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("make.py"), drawing}, nullptr),
        0)
        << "python3-ezdxf is needed to make the drawing";
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    ASSERT_EQ(kvtest::StartShown(xvfb.Name(), {kProgram, drawing}, "kvview - frame.dxf", &program,
                                 &window),
              "");
    ASSERT_TRUE(WaitFor([&] { return Map(Pixels()).Found(); }));
  }
  void TearDown() override { kvtest::CloseShown(xvfb.Name(), program.get(), window, 20000); }
  int Xdotool(const std::vector<std::string>& args, std::string* output = nullptr) {
    return kvtest::Xdotool(xvfb.Name(), args, output);
  }
  kvtest::XWindowPixels Pixels() { return kvtest::ReadXWindow(xvfb.Name(), window); }
  // The light pixels of the view between the window points, ends included.
  static int LightIn(const kvtest::XWindowPixels& p, int x1, int y1, int x2, int y2) {
    const int bottom = std::min(std::max(y1, y2), ViewBottom(p) - 1);
    int n = 0;
    for (int y = std::min(y1, y2); y <= bottom; ++y)
      for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) n += IsLight(p.At(x, y)) ? 1 : 0;
    return n;
  }

  kvtest::TempFolder folder{"testrectshown"};
  std::string drawing;
  kvtest::XvfbDisplay xvfb;
  std::unique_ptr<kvtest::DisplayClient> program;
  uint32_t window = 0;
};

}  // namespace

TEST_F(TestRectShown, TheTypedCommandShowsTheRectangleAndItsDimensions) {
  const Mapping m = Map(Pixels());
  const kvtest::XWindowPixels before = Pixels();
  ASSERT_EQ(LightIn(before, 0, 0, before.width - 1, m.bottom - 2), 0) << "nothing light yet";
  ASSERT_EQ(Xdotool({"type", "--delay", "20", "sampleapp_TestRect"}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  const int middle = m.Y(200);
  ASSERT_TRUE(WaitFor([&] {
    const kvtest::XWindowPixels p = Pixels();
    return LightIn(p, m.X(100) - 3, middle, m.X(100) + 3, middle) > 0 &&
           LightIn(p, m.X(300) - 3, middle, m.X(300) + 3, middle) > 0;
  }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const kvtest::XWindowPixels p = Pixels();
  if (HasFailure()) p.WritePng(::testing::TempDir() + "testrect_shown.png");
  // The outline's edges, on all four sides, and nothing inside it.
  const int top = m.Y(300), bottom = m.Y(100), left = m.X(100), right = m.X(300);
  for (double t : {150.0, 200.0, 250.0}) {
    EXPECT_GT(LightIn(p, left - 3, m.Y(t), left + 3, m.Y(t)), 0) << t;
    EXPECT_GT(LightIn(p, right - 3, m.Y(t), right + 3, m.Y(t)), 0) << t;
    EXPECT_GT(LightIn(p, m.X(t), top - 3, m.X(t), top + 3), 0) << t;
    EXPECT_GT(LightIn(p, m.X(t), bottom - 3, m.X(t), bottom + 3), 0) << t;
  }
  EXPECT_EQ(LightIn(p, m.X(150), m.Y(250), m.X(250), m.Y(150)), 0);
  // The dimensions stand 12 units off: their lines cross the rows and columns left of and
  // below the outline there, with a gap to the outline between their arrows, and the left
  // one's text lies beyond its line.
  for (double t : {130.0, 170.0, 230.0, 270.0}) {
    EXPECT_GT(LightIn(p, m.X(88) - 3, m.Y(t), m.X(88) + 3, m.Y(t)), 0) << t;
    EXPECT_GT(LightIn(p, m.X(t), m.Y(88) - 3, m.X(t), m.Y(88) + 3), 0) << t;
  }
  EXPECT_EQ(LightIn(p, m.X(91), m.Y(170), m.X(96), m.Y(190)), 0) << "a gap to the outline";
  EXPECT_GT(LightIn(p, m.X(60), m.Y(180), m.X(86), m.Y(220)), 0) << "the left dimension's text";
}
