// kvview with its property window, as a new user meets it: a click on a line fills the
// palette beside the view, where a new X moves the line's end on screen; and a double click on
// a text opens the text dialog, whose typed text replaces the text on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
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

// A red line from (0, 0) to (100, 0) and a green text above it.
std::string MakeDrawing(const kvtest::TempFolder& folder) {
  const std::string path = folder.File("props.dxf");
  folder.Write("make.py",
               "import ezdxf, sys\n"
               "d = ezdxf.new('R2010')\n"
               "m = d.modelspace()\n"
               "m.add_line((0, 0), (100, 0), dxfattribs={'color': 1})\n"
               "m.add_text('ab', dxfattribs={'insert': (20, 30), 'height': 10, 'color': 3})\n"
               "d.saveas(sys.argv[1])\n");
  const int status =
      kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("make.py"), path}, nullptr);
  return status == 0 ? path : std::string();
}

bool IsRed(uint32_t p) { return (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) < 60; }
bool IsGreen(uint32_t p) {
  return (p >> 16 & 0xFF) < 60 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) < 60;
}

struct Found {
  size_t count = 0;
  int left = 0, right = -1, top = 0, bottom = -1;
  double x = 0, y = 0;
  // The matching pixel nearest the middle: a pixel something is drawn on.
  int nearX = 0, nearY = 0;
};

Found Find(const kvtest::XWindowPixels& pixels, bool (*match)(uint32_t)) {
  Found f;
  f.left = pixels.width;
  f.top = pixels.height;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x)
      if (match(pixels.At(x, y))) {
        ++f.count;
        f.x += x;
        f.y += y;
        f.left = std::min(f.left, x);
        f.right = std::max(f.right, x);
        f.top = std::min(f.top, y);
        f.bottom = std::max(f.bottom, y);
      }
  if (f.count > 0) {
    f.x /= static_cast<double>(f.count);
    f.y /= static_cast<double>(f.count);
  }
  double nearest = -1;
  for (int y = f.top; y <= f.bottom; ++y)
    for (int x = f.left; x <= f.right; ++x) {
      const double d = std::hypot(x - f.x, y - f.y);
      if (match(pixels.At(x, y)) && (nearest < 0 || d < nearest)) {
        nearest = d;
        f.nearX = x;
        f.nearY = y;
      }
    }
  return f;
}

bool IsGrip(uint32_t p) {
  return (p >> 16 & 0xFF) < 40 && (p >> 8 & 0xFF) > 40 && (p >> 8 & 0xFF) < 100 && (p & 0xFF) > 220;
}

// The middles of the grid's category boxes: the minus sign of an open category, a black bar of
// five pixels in a white box with a grey frame, in the window's right third.
std::vector<std::pair<int, int>> CategorySigns(const kvtest::XWindowPixels& pixels) {
  auto grey = [&](int x, int y) { return (pixels.At(x, y) & 0xFFFFFF) == 0xA0A0A0; };
  auto white = [&](int x, int y) { return (pixels.At(x, y) & 0xFFFFFF) == 0xFFFFFF; };
  auto black = [&](int x, int y) { return (pixels.At(x, y) & 0xFFFFFF) == 0; };
  std::vector<std::pair<int, int>> signs;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = pixels.width * 2 / 3; x + 8 < pixels.width; ++x)
      if (grey(x, y) && white(x + 1, y) && black(x + 2, y) && black(x + 6, y) && white(x + 7, y) &&
          grey(x + 8, y))
        signs.emplace_back(x + 4, y);
  return signs;
}

using kvtest::WaitFor;

}  // namespace

TEST(KvViewProperties, AClickOnALineFillsThePaletteAndANewXMovesItsEnd) {
  kvtest::TempFolder folder{"kvviewprops"};
  const std::string drawing = MakeDrawing(folder);
  ASSERT_FALSE(drawing.empty()) << "python3-ezdxf is needed to make the drawing";
  kvtest::XvfbDisplay xvfb;
  ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
  kvtest::DisplayClient program(xvfb.Name(), {kProgram, "--properties", drawing});
  ASSERT_TRUE(program.Started());
  auto xdotool = [&](const std::vector<std::string>& args, std::string* output = nullptr) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return kvtest::RunWithDisplay(xvfb.Name(), argv, output);
  };
  std::string found;
  ASSERT_EQ(xdotool({"search", "--sync", "--onlyvisible", "--name", "kvview - props.dxf"}, &found),
            0);
  const auto window = static_cast<uint32_t>(std::stoul(found));
  auto pixels = [&] { return kvtest::ReadXWindow(xvfb.Name(), window); };
  auto keep = [&](const std::string& name) {
    if (!::testing::Test::HasFailure()) return;
    pixels().WritePng(::testing::TempDir() + "kvview_props_" + name + ".png");
  };
  const bool shown = WaitFor([&] {
    const kvtest::XWindowPixels p = pixels();
    return Find(p, IsRed).count > 50 && Find(p, IsGreen).count > 10;
  });
  keep("shown");
  ASSERT_TRUE(shown);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const kvtest::XWindowPixels first = pixels();
  const Found line = Find(first, IsRed);
  int wx = 0, wy = 0, w = 0, h = 0;
  ASSERT_TRUE(kvtest::XWindowGeometry(xvfb.Name(), window, &wx, &wy, &w, &h));
  auto at = [&](double x, double y) {
    return std::vector<std::string>{std::to_string(wx + static_cast<int>(std::lround(x))),
                                    std::to_string(wy + static_cast<int>(std::lround(y)))};
  };
  const std::vector<std::string> onLine = at(line.x, line.y);
  ASSERT_EQ(xdotool({"mousemove", "--sync", onLine[0], onLine[1], "click", "1"}), 0);
  // The click selects the line: its grips show, and the palette lists its three categories.
  std::vector<std::pair<int, int>> signs;
  const bool filled = WaitFor([&] {
    const kvtest::XWindowPixels p = pixels();
    signs = CategorySigns(p);
    return signs.size() >= 3 && Find(p, IsGrip).count > 50;
  });
  keep("clicked");
  ASSERT_TRUE(filled) << "the palette shows the line's categories: " << signs.size();

  // A new X for the start point, typed into its row (the first below the third category) and
  // committed with Return, moves that end of the line on screen: the grip of the left end
  // follows it to the right, where the end point's grip stays.
  const Found gripsBefore = Find(pixels(), IsGrip);
  std::sort(signs.begin(), signs.end(),
            [](const auto& a, const auto& b) { return a.second < b.second; });
  const std::vector<std::string> startX = at(w - 40, signs[2].second + 17);
  ASSERT_EQ(xdotool({"mousemove", "--sync", startX[0], startX[1], "click", "1"}), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(xdotool({"key", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
                     "BackSpace", "BackSpace", "5", "0", "Return"}),
            0);
  Found gripsAfter;
  const bool moved = WaitFor([&] {
    gripsAfter = Find(pixels(), IsGrip);
    return gripsAfter.count > 50 && gripsAfter.left > gripsBefore.left + 10;
  });
  keep("moved");
  EXPECT_TRUE(moved) << "the left end's grip moves right: " << gripsBefore.left << " -> "
                     << gripsAfter.left;
  EXPECT_NEAR(gripsAfter.right, gripsBefore.right, 2) << "the other end stays";
}

// A double click on the text opens the text dialog, a window of its own; the text typed into
// it with Enter closes it again and replaces the text on screen.
TEST(KvViewProperties, ADoubleClickOnATextOpensItsDialogAndTheTypedTextReplacesIt) {
  kvtest::TempFolder folder{"kvviewtext"};
  const std::string drawing = MakeDrawing(folder);
  ASSERT_FALSE(drawing.empty()) << "python3-ezdxf is needed to make the drawing";
  kvtest::XvfbDisplay xvfb;
  ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
  kvtest::DisplayClient program(xvfb.Name(), {kProgram, "--properties", drawing});
  ASSERT_TRUE(program.Started());
  auto xdotool = [&](const std::vector<std::string>& args, std::string* output = nullptr) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return kvtest::RunWithDisplay(xvfb.Name(), argv, output);
  };
  std::string found;
  ASSERT_EQ(xdotool({"search", "--sync", "--onlyvisible", "--name", "kvview - props.dxf"}, &found),
            0);
  const auto window = static_cast<uint32_t>(std::stoul(found));
  auto pixels = [&] { return kvtest::ReadXWindow(xvfb.Name(), window); };
  auto keep = [&](const std::string& name) {
    if (!::testing::Test::HasFailure()) return;
    pixels().WritePng(::testing::TempDir() + "kvview_text_" + name + ".png");
  };
  ASSERT_TRUE(WaitFor([&] { return Find(pixels(), IsGreen).count > 10; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Found text = Find(pixels(), IsGreen);
  int wx = 0, wy = 0, w = 0, h = 0;
  ASSERT_TRUE(kvtest::XWindowGeometry(xvfb.Name(), window, &wx, &wy, &w, &h));
  auto shownWindows = [&] {
    std::string listed;
    xdotool({"search", "--onlyvisible", "--name", "."}, &listed);
    return static_cast<size_t>(std::count(listed.begin(), listed.end(), '\n'));
  };
  const size_t before = shownWindows();
  // On a pixel of a letter: a small text is picked by its strokes, and its letters' middle may
  // lie between them.
  const std::string x = std::to_string(wx + text.nearX);
  const std::string y = std::to_string(wy + text.nearY);
  ASSERT_EQ(xdotool({"mousemove", "--sync", x, y, "click", "--repeat", "2", "--delay", "80", "1"}),
            0);
  const bool opened = WaitFor([&] { return shownWindows() > before; });
  keep("opened");
  ASSERT_TRUE(opened) << "the double click opens the text dialog";
  ASSERT_EQ(xdotool({"key", "End", "BackSpace", "BackSpace", "x", "y", "z", "Return"}), 0);
  const bool closed = WaitFor([&] { return shownWindows() == before; });
  EXPECT_TRUE(closed) << "Enter closes the text dialog";
  // "xyz" stands where "ab" stood, from the same insertion point and a letter longer: its right
  // end lies further right (its first letter lies under the grip of the edited text).
  Found typed;
  const bool replaced = WaitFor([&] {
    typed = Find(pixels(), IsGreen);
    return typed.count > 10 && typed.right > text.right + (text.right - text.left) / 4;
  });
  keep("typed");
  EXPECT_TRUE(replaced) << "the text's right end goes from " << text.right << " to " << typed.right;
}
