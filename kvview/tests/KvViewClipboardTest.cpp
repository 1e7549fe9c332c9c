// The viewer's command line and the desktop's clipboard on a private X display: a text copied
// in the command line is what xclip reads from the CLIPBOARD selection, and a text xclip puts
// there is pasted into the command line and runs there. The program keeps its clipboard store
// in the case's own temporary folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WaitFor.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/testing/XvfbDisplay.h"

namespace {

const std::string kProgram = KVVIEW_PROGRAM;

using kvtest::WaitFor;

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

class KvViewClipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string script =
        "import ezdxf, sys\n"
        "d = ezdxf.new('R2010')\n"
        "d.modelspace().add_circle((150, 50), 30, dxfattribs={'color': 5})\n"
        "d.saveas(sys.argv[1])\n";
    drawing = folder.File("drawing.dxf");
    ASSERT_EQ(
        kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.Write("make.py", script), drawing}),
        0)
        << "python3-ezdxf is needed to make the drawing";
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    ASSERT_EQ(kvtest::StartShown(xvfb.Name(), {kProgram, drawing}, "kvview - drawing.dxf", &program,
                                 &window),
              "");
    ASSERT_TRUE(WaitFor([&] { return CircleRadius() > 5; }));
  }
  int Run(const std::vector<std::string>& argv, std::string* output = nullptr) {
    return kvtest::RunWithDisplay(xvfb.Name(), argv, output);
  }
  // Half the height of the blue pixels.
  double CircleRadius() {
    const kvtest::XWindowPixels pixels = kvtest::ReadXWindow(xvfb.Name(), window);
    int low = pixels.height, high = -1;
    for (int y = 0, end = ViewBottom(pixels); y < end; ++y)
      for (int x = 0; x < pixels.width; ++x)
        if (IsBlue(pixels.At(x, y))) {
          low = std::min(low, y);
          high = std::max(high, y);
        }
    return high < low ? 0 : (high - low) / 2.0;
  }
  std::string Selection(const std::string& target = "UTF8_STRING") {
    std::string text;
    if (Run({"xclip", "-o", "-selection", "clipboard", "-t", target}, &text) != 0)
      return "<no text>";
    return text;
  }

  kvtest::TempFolder folder{"kvviewclip"};
  kvtest::EnvironmentScope tmp{"TMPDIR", folder.Path()};
  kvtest::XvfbDisplay xvfb;
  std::string drawing;
  std::unique_ptr<kvtest::DisplayClient> program;
  uint32_t window = 0;
};

TEST_F(KvViewClipboard, TextCopiedInTheCommandLineIsTheSelectionsText) {
  ASSERT_EQ(Run({"xdotool", "type", "--delay", "20", "ZoomE"}), 0);
  ASSERT_EQ(Run({"xdotool", "key", "ctrl+a", "ctrl+c"}), 0);
  EXPECT_TRUE(WaitFor([&] { return Selection() == "ZoomE"; })) << Selection();
  // The text stays the program's to serve, in each text form it offers.
  EXPECT_EQ(Selection("STRING"), "ZoomE");
  EXPECT_EQ(Selection("TEXT"), "ZoomE");
  const std::string targets = Selection("TARGETS");
  for (const char* target : {"UTF8_STRING", "TEXT", "STRING"})
    EXPECT_NE(targets.find(target), std::string::npos) << targets;
}

TEST_F(KvViewClipboard, TextXclipSetPastesIntoTheCommandLineAndRuns) {
  const double before = CircleRadius();
  // A zoom window from corner to corner of the circle fills the view with it: the paste ran.
  const std::string text = folder.Write("text.txt", "WindowZoom");
  kvtest::DisplayClient owner(xvfb.Name(),
                              {"xclip", "-quiet", "-selection", "clipboard", "-i", text});
  ASSERT_TRUE(owner.Started());
  ASSERT_TRUE(WaitFor([&] { return Selection() == "WindowZoom"; }));
  ASSERT_EQ(Run({"xdotool", "key", "ctrl+v", "Return"}), 0);
  int wx = 0, wy = 0, w = 0, h = 0;
  ASSERT_TRUE(kvtest::XWindowGeometry(xvfb.Name(), window, &wx, &wy, &w, &h));
  const kvtest::XWindowPixels pixels = kvtest::ReadXWindow(xvfb.Name(), window);
  int left = pixels.width, right = -1, top = pixels.height, bottom = -1;
  for (int y = 0, end = ViewBottom(pixels); y < end; ++y)
    for (int x = 0; x < pixels.width; ++x)
      if (IsBlue(pixels.At(x, y))) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_LT(left, right);
  const auto at = [&](int x, int y) {
    return std::vector<std::string>{std::to_string(wx + x), std::to_string(wy + y)};
  };
  const std::vector<std::string> low = at(left, bottom), high = at(right, top);
  ASSERT_EQ(Run({"xdotool", "mousemove", low[0], low[1], "click", "1", "mousemove", high[0],
                 high[1], "click", "1"}),
            0);
  EXPECT_TRUE(WaitFor([&] { return CircleRadius() > 2 * before; }))
      << before << " " << CircleRadius();
}

}  // namespace
