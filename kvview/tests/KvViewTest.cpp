// kvview as a new user runs it: without a display, headless, and on a private X display where
// its window shows the drawing, follows the mouse and the window manager, and closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WaitFor.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/testing/XvfbDisplay.h"

namespace {

const std::string kProgram = KVVIEW_PROGRAM;

using kvtest::WaitFor;

// A red diagonal from (0, 0) to (100, 100), a blue circle about (150, 50) of radius 30 and a
// green horizontal line from (0, -20) to (180, -20).
std::string MakeDrawing(const kvtest::TempFolder& folder) {
  const std::string path = folder.File("drawing.dxf");
  const std::string script =
      "import ezdxf, sys\n"
      "d = ezdxf.new('R2010')\n"
      "m = d.modelspace()\n"
      "m.add_line((0, 0), (100, 100), dxfattribs={'color': 1})\n"
      "m.add_circle((150, 50), 30, dxfattribs={'color': 5})\n"
      "m.add_line((0, -20), (180, -20), dxfattribs={'color': 3})\n"
      "d.saveas(sys.argv[1])\n";
  folder.Write("make.py", script);
  const int status =
      kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("make.py"), path}, nullptr);
  return status == 0 ? path : std::string();
}

// The command line's frame and boxes are light; the view is black but for the drawing.
bool IsLight(uint32_t p) {
  return (p >> 16 & 0xFF) >= 200 && (p >> 8 & 0xFF) >= 200 && (p & 0xFF) >= 200;
}

// The lowest row from which on (to the bottom) every band of 8 rows has light pixels: the top
// of the command line (the window's height when the bottom is not light).
int CommandLineTop(const kvtest::XWindowPixels& pixels) {
  int top = pixels.height;
  for (int y = pixels.height - 1; y >= 0; --y) {
    int light = 0;
    for (int x = 0; x < pixels.width; ++x) light += IsLight(pixels.At(x, y)) ? 1 : 0;
    if (light > 0) {
      top = y;
    } else if (top - y > 8) {
      break;
    }
  }
  return top;
}

bool IsRed(uint32_t p) { return (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) < 60; }
bool IsGreen(uint32_t p) {
  return (p >> 16 & 0xFF) < 60 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) < 60;
}
bool IsBlue(uint32_t p) {
  return (p >> 16 & 0xFF) < 60 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) > 200;
}

struct Shape {
  std::vector<std::pair<int, int>> points;
  double cx = 0, cy = 0;
  size_t Count() const { return points.size(); }
};

// One past the lowest row of the view, whose background is black at its left edge: the command
// line and the status bar below it, whose panes have blue texts and frames of their own, lie
// under it.
int ViewBottom(const kvtest::XWindowPixels& pixels) {
  for (int y = pixels.height - 1; y >= 0; --y)
    if ((pixels.At(2, y) & 0xFFFFFF) == 0) return y + 1;
  return pixels.height;
}

// The pixels of the view only.
Shape Find(const kvtest::XWindowPixels& pixels, bool (*match)(uint32_t)) {
  Shape s;
  const int viewBottom = ViewBottom(pixels);
  for (int y = 0; y < viewBottom; ++y)
    for (int x = 0; x < pixels.width; ++x)
      if (match(pixels.At(x, y))) s.points.emplace_back(x, y);
  for (const auto& [x, y] : s.points) {
    s.cx += x;
    s.cy += y;
  }
  if (!s.points.empty()) {
    s.cx /= static_cast<double>(s.points.size());
    s.cy /= static_cast<double>(s.points.size());
  }
  return s;
}

// The circle's radius: the median distance of its pixels from their middle.
double Radius(const Shape& circle) {
  std::vector<double> d;
  for (const auto& [x, y] : circle.points) d.push_back(std::hypot(x - circle.cx, y - circle.cy));
  if (d.empty()) return 0;
  std::nth_element(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(d.size() / 2), d.end());
  return d[d.size() / 2];
}

class KvView : public ::testing::Test {
 protected:
  void SetUp() override {
    drawing = MakeDrawing(folder);
    ASSERT_FALSE(drawing.empty()) << "python3-ezdxf is needed to make the drawing";
  }
  kvtest::TempFolder folder{"kvview"};
  std::string drawing;
};

// On a private display, with the program started and its window found.
class KvViewShown : public KvView {
 protected:
  void SetUp() override {
    KvView::SetUp();
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    ASSERT_EQ(kvtest::StartShown(xvfb.Name(), {kProgram, drawing}, "kvview - drawing.dxf", &program,
                                 &window),
              "");
    const bool shown = WaitFor([&] { return Find(Pixels(), IsBlue).Count() > 20; });
    if (!shown) Keep(Pixels(), "not_shown");
    ASSERT_TRUE(shown);
  }
  int Xdotool(const std::vector<std::string>& args, std::string* output = nullptr) {
    return kvtest::Xdotool(xvfb.Name(), args, output);
  }
  kvtest::XWindowPixels Pixels() { return kvtest::ReadXWindow(xvfb.Name(), window); }
  // Saves what the window shows for a person to look at when a case fails.
  void Keep(const kvtest::XWindowPixels& pixels, const std::string& name) {
    if (!::testing::Test::HasFailure()) return;
    pixels.WritePng(::testing::TempDir() + "kvview_" + name + ".png");
  }

  kvtest::XvfbDisplay xvfb;
  std::unique_ptr<kvtest::DisplayClient> program;
  uint32_t window = 0;
};

}  // namespace

TEST_F(KvView, WithoutADisplayItSaysSoAndEndsWithTwo) {
  std::string said;
  EXPECT_EQ(kvtest::RunWithDisplay("", {kProgram, drawing}, &said, 20000, true), 2);
  EXPECT_NE(said.find("no X display (set DISPLAY or use xvfb-run)"), std::string::npos) << said;
  // A display that takes no connection is no display either.
  said.clear();
  EXPECT_EQ(kvtest::RunWithDisplay(":9173", {kProgram, drawing}, &said, 20000, true), 2);
  EXPECT_NE(said.find("no X display (set DISPLAY or use xvfb-run)"), std::string::npos) << said;
}

TEST_F(KvView, HeadlessItOpensTheDrawingAndEnds) {
  std::string said;
  EXPECT_EQ(kvtest::RunWithDisplay("", {kProgram, "--headless", drawing}, &said, 60000, true), 0)
      << said;
  EXPECT_EQ(kvtest::RunWithDisplay("", {kProgram, "--lang", "en", "--headless", drawing}, &said,
                                   60000, true),
            0)
      << said;
  // A file that is not there is a clear error, not a crash.
  EXPECT_EQ(kvtest::RunWithDisplay("", {kProgram, "--headless", folder.File("none.dxf")}, &said,
                                   60000, true),
            1);
  EXPECT_NE(said.find("no such file"), std::string::npos) << said;
  // A file that is no drawing fails with the reader's reason.
  const std::string bad = folder.Write("bad.dxf", "no drawing at all\n");
  EXPECT_EQ(kvtest::RunWithDisplay("", {kProgram, "--headless", bad}, &said, 60000, true), 1);
  EXPECT_NE(said.find("bad.dxf"), std::string::npos) << said;
  EXPECT_EQ(kvtest::RunWithDisplay("", {kProgram, "--bogus", drawing}, &said, 60000, true), 1);
  EXPECT_NE(said.find("usage: kvview"), std::string::npos) << said;
}

TEST_F(KvViewShown, TheWindowShowsTheRedDiagonalAndTheBlueCircle) {
  const kvtest::XWindowPixels pixels = Pixels();
  Keep(pixels, "shown");
  const Shape line = Find(pixels, IsRed);
  const Shape circle = Find(pixels, IsBlue);
  ASSERT_GT(line.Count(), 50u);
  ASSERT_GT(circle.Count(), 50u);
  // The diagonal rises to the right: x + y is the same along it.
  for (const auto& [x, y] : line.points) EXPECT_NEAR(x + y, line.cx + line.cy, 3.0);
  // The circle's pixels lie at one distance from its middle, which is right of the line's.
  const double r = Radius(circle);
  // (The circle is drawn as a polygon: its sides come a few per cent inside the circle.)
  for (const auto& [x, y] : circle.points)
    EXPECT_NEAR(std::hypot(x - circle.cx, y - circle.cy), r, 0.05 * r + 1.5);
  EXPECT_GT(circle.cx, line.cx);
  // One scale for both: the diagonal is 100 * sqrt(2) long, the radius 30.
  double lo = 1e9, hi = -1e9;
  for (const auto& [x, y] : line.points) {
    lo = std::min<double>(lo, x);
    hi = std::max<double>(hi, x);
  }
  EXPECT_NEAR((hi - lo) / 100.0, r / 30.0, 0.1 * r / 30.0);
}

TEST_F(KvViewShown, ALaterSizeLaysTheControlOutAgainAndTheCloseBoxEndsTheProgramWithZero) {
  const kvtest::XWindowPixels before = Pixels();
  const int commandBefore = CommandLineTop(before);
  // The command line takes the bottom: a band of some tens of rows, the view above it.
  EXPECT_LT(before.height - commandBefore, 120);
  EXPECT_GT(before.height - commandBefore, 20);
  ASSERT_EQ(Xdotool({"windowsize", std::to_string(window), "700", "500"}), 0);
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(WaitFor([&] {
    const kvtest::XWindowPixels p = Pixels();
    return p.width == 700 && p.height == 500 && Find(p, IsBlue).Count() > 20;
  }));
  ASSERT_TRUE(kvtest::XWindowGeometry(xvfb.Name(), window, &x, &y, &w, &h));
  EXPECT_EQ(w, 700);
  EXPECT_EQ(h, 500);
  const kvtest::XWindowPixels after = Pixels();
  Keep(after, "resized");
  // Laid out again: the command line is at the new bottom, as high as before.
  EXPECT_NEAR(after.height - CommandLineTop(after), before.height - commandBefore, 2);
  EXPECT_LT(CommandLineTop(after), 500);
  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(20000), 0);
}

namespace {

// The middle and size of the circle as the window shows it now.
struct Circle {
  double x = 0, y = 0, r = 0;
};

}  // namespace

class KvViewUse : public KvViewShown {
 protected:
  Circle Now() {
    const Shape s = Find(Pixels(), IsBlue);
    return Circle{s.cx, s.cy, Radius(s)};
  }
  // The screen point of a point of the window.
  std::vector<std::string> At(double x, double y) {
    int wx = 0, wy = 0, w = 0, h = 0;
    kvtest::XWindowGeometry(xvfb.Name(), window, &wx, &wy, &w, &h);
    return {std::to_string(static_cast<int>(std::lround(wx + x))),
            std::to_string(static_cast<int>(std::lround(wy + y)))};
  }
  // Waits until the circle has changed from `was`, and a little more for it to settle.
  Circle Changed(const Circle& was) {
    Circle now;
    WaitFor([&] {
      now = Now();
      return std::abs(now.r - was.r) > 1 || std::abs(now.x - was.x) > 1 ||
             std::abs(now.y - was.y) > 1;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return Now();
  }
};

TEST_F(KvViewUse, AMiddleButtonDragPansByTheDrag) {
  const Circle was = Now();
  const std::vector<std::string> from = At(was.x, was.y);
  const std::vector<std::string> to = At(was.x - 60, was.y + 40);
  ASSERT_EQ(Xdotool({"mousemove", from[0], from[1], "mousedown", "2", "mousemove", "--sync", to[0],
                     to[1], "mouseup", "2"}),
            0);
  const Circle now = Changed(was);
  Keep(Pixels(), "pan");
  EXPECT_NEAR(now.x - was.x, -60, 1.0);
  EXPECT_NEAR(now.y - was.y, 40, 1.0);
  EXPECT_NEAR(now.r, was.r, 1.0);
}

TEST_F(KvViewUse, AZoomWindowAroundTheCircleFillsTheViewWithIt) {
  const Circle was = Now();
  ASSERT_EQ(Xdotool({"type", "--delay", "20", "WindowZoom"}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  const std::vector<std::string> low = At(was.x - was.r, was.y + was.r);
  const std::vector<std::string> high = At(was.x + was.r, was.y - was.r);
  ASSERT_EQ(Xdotool({"mousemove", low[0], low[1], "click", "1", "mousemove", high[0], high[1],
                     "click", "1"}),
            0);
  const Circle now = Changed(was);
  const kvtest::XWindowPixels pixels = Pixels();
  Keep(pixels, "zoomwindow");
  // The view is the window above the command line; the circle's height fills it.
  const int viewHeight = CommandLineTop(pixels);
  EXPECT_NEAR(2 * now.r, viewHeight, 0.06 * viewHeight);
}

// A wheel notch forward over a point of the view enlarges the drawing by 1.5 about that point:
// the point stays where it is on the screen.
TEST_F(KvViewUse, AWheelNotchGrowsTheDrawingAboutThePointUnderTheCursor) {
  const Circle was = Now();
  const double px = was.x + was.r / 2, py = was.y;
  const std::vector<std::string> at = At(px, py);
  ASSERT_EQ(Xdotool({"mousemove", "--sync", at[0], at[1], "click", "4"}), 0);
  const Circle now = Changed(was);
  Keep(Pixels(), "wheel");
  EXPECT_NEAR(now.r / was.r, 1.5, 0.05);
  EXPECT_NEAR(now.x, px + (was.x - px) * 1.5, 2.0);
  EXPECT_NEAR(now.y, py + (was.y - py) * 1.5, 2.0);
}

namespace {

// The grips of a selected entity: a blue lighter in green than the circle's.
bool IsGrip(uint32_t p) {
  return (p >> 16 & 0xFF) < 40 && (p >> 8 & 0xFF) > 40 && (p >> 8 & 0xFF) < 100 && (p & 0xFF) > 220;
}

}  // namespace

// A click on the diagonal selects it: its grips show and the line stays drawn beside them
// (only the squares of the grips cover some of it). Escape takes the grips off and leaves the
// whole line drawn.
TEST_F(KvViewUse, ASelectedLineStaysDrawnWithItsGripsAndAfterEscape) {
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Shape before = Find(Pixels(), IsRed);
  ASSERT_GT(before.Count(), 50u);
  ASSERT_EQ(Find(Pixels(), IsGrip).Count(), 0u);
  // A pixel of the line in its middle (under its middle grip once it is selected).
  const auto& [mx, my] = before.points[before.Count() / 2];
  const std::vector<std::string> onLine = At(mx, my);
  ASSERT_EQ(Xdotool({"mousemove", "--sync", onLine[0], onLine[1], "click", "1"}), 0);
  const bool gripped = WaitFor([&] { return Find(Pixels(), IsGrip).Count() > 50; });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const kvtest::XWindowPixels selected = Pixels();
  Keep(selected, "selected");
  ASSERT_TRUE(gripped) << "the click selects the line";
  EXPECT_GT(Find(selected, IsRed).Count(), before.Count() * 6 / 10) << "the selected line shows";
  // Away from the pointer, so that what the pointer rests on adds nothing.
  const std::vector<std::string> away = At(5, 5);
  ASSERT_EQ(Xdotool({"mousemove", "--sync", away[0], away[1], "key", "Escape"}), 0);
  const bool released = WaitFor([&] { return Find(Pixels(), IsGrip).Count() == 0; });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const kvtest::XWindowPixels after = Pixels();
  Keep(after, "released");
  ASSERT_TRUE(released) << "Escape takes the grips off";
  const Shape line = Find(after, IsRed);
  EXPECT_GT(line.Count(), before.Count() * 9 / 10) << "the released line shows whole";
  EXPECT_NEAR(line.cx, before.cx, 2.0);
  EXPECT_NEAR(line.cy, before.cy, 2.0);
}

// A click on any pixel a line is drawn on picks the line with the default pick box: the pixel
// stands for a drawing point within half a pixel of the line, well inside the box's 0.6 pixels
// either side. Every 8th pixel along the diagonal and along the horizontal line is clicked, the
// grips are looked for, and Escape takes them off before the next click (8 pixels apart, so
// that no two clicks make a double click).
TEST_F(KvViewUse, AClickOnEveryDrawnPixelOfALinePicksIt) {
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::vector<std::string> away = At(5, 5);
  // Grips show (or go) within 3 s.
  auto gripsAre = [&](bool shown) {
    for (int i = 0; i < 60; ++i) {
      if ((Find(Pixels(), IsGrip).Count() > 20) == shown) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  };
  const struct {
    const char* name;
    bool (*match)(uint32_t);
  } lines[] = {{"diagonal", IsRed}, {"horizontal", IsGreen}};
  for (const auto& line : lines) {
    SCOPED_TRACE(line.name);
    Shape drawn = Find(Pixels(), line.match);
    ASSERT_GT(drawn.Count(), 50u);
    std::sort(drawn.points.begin(), drawn.points.end());
    int tried = 0;
    for (size_t i = 0; i < drawn.Count(); i += 8) {
      const auto& [x, y] = drawn.points[i];
      const std::vector<std::string> at = At(x, y);
      ASSERT_EQ(Xdotool({"mousemove", "--sync", at[0], at[1], "click", "1"}), 0);
      const bool picked = gripsAre(true);
      if (!picked) Keep(Pixels(), std::string("missed_") + line.name);
      EXPECT_TRUE(picked) << "a click on pixel " << x << "," << y << " picks the line";
      ASSERT_EQ(Xdotool({"mousemove", "--sync", away[0], away[1], "key", "Escape"}), 0);
      ASSERT_TRUE(gripsAre(false)) << "Escape takes the grips off";
      ++tried;
    }
    EXPECT_GE(tried, 7);
  }
}
