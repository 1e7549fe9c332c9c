// kvview with a tool bar file, as a new user runs it: the bar's button shows its picture in the
// window, and a click on it runs the button's command.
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

// A blue circle about (150, 50) of radius 30.
std::string MakeDrawing(const kvtest::TempFolder& folder) {
  const std::string path = folder.File("circle.dxf");
  folder.Write("make.py",
               "import ezdxf, sys\n"
               "d = ezdxf.new('R2010')\n"
               "d.modelspace().add_circle((150, 50), 30, dxfattribs={'color': 5})\n"
               "d.saveas(sys.argv[1])\n");
  const int status =
      kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("make.py"), path}, nullptr);
  return status == 0 ? path : std::string();
}

// A 16 x 16 BMP of one colour (0x00RRGGBB).
std::string Picture(uint32_t rgb) {
  std::string bytes = "BM";
  auto put = [&bytes](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  for (uint32_t v : {54u + 1024u, 0u, 54u, 40u, 16u, 16u}) put(v, 4);
  put(1, 2);
  put(32, 2);
  for (uint32_t v : {0u, 1024u, 2835u, 2835u, 0u, 0u}) put(v, 4);
  for (int i = 0; i < 256; ++i) put(rgb, 4);
  return bytes;
}

bool IsGreen(uint32_t p) {
  return (p >> 16 & 0xFF) < 60 && (p >> 8 & 0xFF) > 160 && (p & 0xFF) < 60;
}
bool IsBlue(uint32_t p) {
  return (p >> 16 & 0xFF) < 60 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) > 200;
}

// One past the lowest row of the view, whose background is black at its left edge: the command
// line and the status bar below it, whose panes have blue texts and frames of their own, lie
// under it.
int ViewBottom(const kvtest::XWindowPixels& pixels) {
  for (int y = pixels.height - 1; y >= 0; --y)
    if ((pixels.At(2, y) & 0xFFFFFF) == 0) return y + 1;
  return pixels.height;
}

struct Found {
  size_t count = 0;
  double x = 0, y = 0;
  double width = 0;
};

Found Find(const kvtest::XWindowPixels& pixels, bool (*match)(uint32_t)) {
  Found f;
  int lo = pixels.width, hi = -1;
  for (int y = 0, end = ViewBottom(pixels); y < end; ++y)
    for (int x = 0; x < pixels.width; ++x)
      if (match(pixels.At(x, y))) {
        ++f.count;
        f.x += x;
        f.y += y;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
  if (f.count > 0) {
    f.x /= static_cast<double>(f.count);
    f.y /= static_cast<double>(f.count);
    f.width = hi - lo + 1;
  }
  return f;
}

// The circle's radius: the median distance of its pixels from their middle.
double Radius(const kvtest::XWindowPixels& pixels, const Found& circle) {
  std::vector<double> d;
  for (int y = 0, end = ViewBottom(pixels); y < end; ++y)
    for (int x = 0; x < pixels.width; ++x)
      if (IsBlue(pixels.At(x, y))) d.push_back(std::hypot(x - circle.x, y - circle.y));
  if (d.empty()) return 0;
  std::nth_element(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(d.size() / 2), d.end());
  return d[d.size() / 2];
}

using kvtest::WaitFor;

}  // namespace

// The button's picture is found in the window's pixels, on a bar above the view, and a click on
// the button runs its command, which opens the layer manager.
TEST(KvViewToolBars, TheButtonShowsItsPictureAndAClickRunsItsCommand) {
  kvtest::TempFolder folder{"kvviewbars"};
  const std::string drawing = MakeDrawing(folder);
  ASSERT_FALSE(drawing.empty()) << "python3-ezdxf is needed to make the drawing";
  folder.Write("layers.bmp", Picture(0x0000C800));
  const std::string bar =
      folder.Write("view.kvt",
                   "\"KvDrawToolBarFile\",\"\",\"\",\"top\",\"VIEW\"\n"
                   "\"layers\",\"the layer "
                   "manager\",\"KvLayerManager\",\"\",\"\",\"local:layers.bmp\",\"\",\"\"\n");
  kvtest::XvfbDisplay xvfb;
  ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
  kvtest::DisplayClient program(xvfb.Name(), {kProgram, "--toolbars", bar, drawing});
  ASSERT_TRUE(program.Started());
  auto xdotool = [&](const std::vector<std::string>& args, std::string* output = nullptr) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return kvtest::RunWithDisplay(xvfb.Name(), argv, output);
  };
  std::string found;
  ASSERT_EQ(xdotool({"search", "--sync", "--onlyvisible", "--name", "kvview - circle.dxf"}, &found),
            0);
  const auto window = static_cast<uint32_t>(std::stoul(found));
  auto pixels = [&] { return kvtest::ReadXWindow(xvfb.Name(), window); };
  auto keep = [&](const std::string& name) {
    if (!::testing::Test::HasFailure()) return;
    pixels().WritePng(::testing::TempDir() + "kvview_bars_" + name + ".png");
  };
  const bool shown = WaitFor([&] {
    const kvtest::XWindowPixels p = pixels();
    return Find(p, IsGreen).count >= 200 && Find(p, IsBlue).count > 20;
  });
  if (!shown) keep("not_shown");
  ASSERT_TRUE(shown);
  // The drawing settles before it is measured.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const kvtest::XWindowPixels first = pixels();
  const Found icon = Find(first, IsGreen);
  const Found circle = Find(first, IsBlue);
  const double radius = Radius(first, circle);
  EXPECT_NEAR(icon.width, 16, 1) << "the picture at its own size";
  EXPECT_LT(icon.y, circle.y - radius) << "the bar lies above the view";

  int wx = 0, wy = 0, w = 0, h = 0;
  ASSERT_TRUE(kvtest::XWindowGeometry(xvfb.Name(), window, &wx, &wy, &w, &h));
  auto at = [&](double x, double y) {
    return std::vector<std::string>{std::to_string(wx + static_cast<int>(std::lround(x))),
                                    std::to_string(wy + static_cast<int>(std::lround(y)))};
  };
  // The shown windows of the private display: the program's.
  auto shownWindows = [&] {
    std::string listed;
    xdotool({"search", "--onlyvisible", "--name", "."}, &listed);
    return static_cast<size_t>(std::count(listed.begin(), listed.end(), '\n'));
  };
  const size_t before = shownWindows();
  const std::vector<std::string> button = at(icon.x, icon.y);
  ASSERT_EQ(xdotool({"mousemove", "--sync", button[0], button[1], "click", "1"}), 0);
  // The button's command opens the layer manager, a window of its own.
  const bool ran = WaitFor([&] { return shownWindows() > before; });
  keep("clicked");
  EXPECT_TRUE(ran) << "the button's command opens the layer manager";
}
