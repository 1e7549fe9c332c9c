// The review marks in the desktop program as a new user meets them, on a private X display with
// a fresh home folder: the "审图标注" pane's buttons start the mark commands, the points are
// clicked in the view, the comment is typed into the comment dialog and taken with "确定", and a
// last click places the label: the cloud is drawn in red at once. A polygon's points end with
// Space, as its prompt says. The test links no part of the program; it needs the program and the
// modules the whole build makes beside the libraries.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WaitFor.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/testing/XvfbDisplay.h"

namespace {

using kvtest::Count;
using kvtest::WaitFor;

const std::string kProgram = CADSHELL_PROGRAM;

bool IsRed(uint32_t p) { return (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) < 60; }
bool IsDark(uint32_t p) { return (p >> 16 & 0xFF) < 90 && (p >> 8 & 0xFF) < 90 && (p & 0xFF) < 90; }

class ReviewShown : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is needed to make the drawing";
    const std::string module = std::filesystem::path(kProgram).parent_path().parent_path() / "lib" /
                               "cadtools52(2017)x64.kpl";
    if (!std::filesystem::exists(module)) GTEST_SKIP() << module << " is not built";
    folder.Write("make.py",
                 "import ezdxf, sys\n"
                 "d = ezdxf.new('R2010')\n"
                 "d.modelspace().add_line((0, 0), (100, 100), dxfattribs={'color': 5})\n"
                 "d.saveas(sys.argv[1])\n");
    drawing = folder.File("plan.dxf");
    ASSERT_EQ(
        kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("make.py"), drawing}, nullptr),
        0);
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    program = std::make_unique<kvtest::DisplayClient>(
        xvfb.Name(), std::vector<std::string>{kProgram, "--startcmd=Kv_Reviewcomments", drawing});
    ASSERT_TRUE(program->Started());
    std::string found;
    ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^CAD"}, &found), 0);
    window = static_cast<uint32_t>(std::stoul(found));
    // The blue line shows once the drawing is read.
    const auto isBlue = [](uint32_t p) {
      return (p >> 16 & 0xFF) < 60 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) > 150;
    };
    ASSERT_TRUE(WaitFor([&] { return Count(Pixels(), 0, 60, 640, 700, +isBlue) > 20; }));
  }
  void TearDown() override {
    if (program == nullptr || window == 0) return;
    EXPECT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
    // (A changed drawing may ask whether to keep it: the program is ended either way.)
    program->Wait(10000);
  }
  int Xdotool(const std::vector<std::string>& args, std::string* output = nullptr) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return kvtest::RunWithDisplay(xvfb.Name(), argv, output);
  }
  // Moves there, lets the view follow the cursor, then clicks.
  int Click(int x, int y) {
    const int moved = Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return moved != 0 ? moved : Xdotool({"click", "1"});
  }
  kvtest::XWindowPixels Pixels() { return kvtest::ReadXWindow(xvfb.Name(), window); }
  void Keep(const kvtest::XWindowPixels& pixels, const std::string& name) {
    pixels.WritePng(::testing::TempDir() + "review_" + name + ".png");
  }
  // The dark view's right edge along the row (one the drawing does not cross).
  static int ViewRight(const kvtest::XWindowPixels& pixels, int row) {
    int right = 0;
    while (right < pixels.width && IsDark(pixels.At(right, row))) ++right;
    return right;
  }
  // The comment dialog, a window of its own over the frame: the comment typed into its text box
  // and taken with "确定".
  void AnswerComment(const std::string& comment) {
    uint32_t dialog = 0;
    ASSERT_TRUE(WaitFor([&] {
      dialog = OtherShownWindow();
      return dialog != 0;
    })) << "the comment dialog opens";
    int dx = 0, dy = 0, dw = 0, dh = 0;
    ASSERT_TRUE(kvtest::XWindowGeometry(xvfb.Name(), dialog, &dx, &dy, &dw, &dh));
    // The middle of a control from its place in the template's 420 by 256 dialog units.
    const auto control = [&](int x, int y, int w, int h) {
      return std::make_pair(dx + (2 * x + w) * dw / 840, dy + (2 * y + h) * dh / 512);
    };
    const auto text = control(119, 24, 242, 225), ok = control(364, 218, 50, 14);
    ASSERT_EQ(Click(text.first, text.second), 0);
    ASSERT_EQ(Xdotool({"type", "--delay", "10", comment}), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Keep(kvtest::ReadXWindow(xvfb.Name(), dialog), "comment");
    ASSERT_EQ(Click(ok.first, ok.second), 0);
    ASSERT_TRUE(WaitFor([&] { return OtherShownWindow() == 0; })) << "the dialog closes";
  }
  // A shown window other than the frame (the last one listed), or 0.
  uint32_t OtherShownWindow() {
    std::string said;
    if (Xdotool({"search", "--onlyvisible", "--name", "."}, &said) != 0) return 0;
    uint32_t other = 0;
    for (size_t at = 0; at < said.size();) {
      const size_t end = said.find('\n', at);
      const std::string line = said.substr(at, end == std::string::npos ? end : end - at);
      if (!line.empty() && std::stoul(line) != window)
        other = static_cast<uint32_t>(std::stoul(line));
      at = end == std::string::npos ? said.size() : end + 1;
    }
    return other;
  }

  kvtest::TempFolder folder{"reviewshown"};
  std::string home = folder.MakeFolder("home");
  kvtest::EnvironmentScope homeScope{"HOME", home};
  kvtest::EnvironmentScope configScope{"XDG_CONFIG_HOME", nullptr};
  kvtest::EnvironmentScope profileScope{"KVCAD_PROFILE", nullptr};
  kvtest::EnvironmentScope dataScope{"XDG_DATA_HOME", nullptr};
  kvtest::EnvironmentScope stateScope{"XDG_STATE_HOME", nullptr};
  std::string drawing;
  kvtest::XvfbDisplay xvfb;
  std::unique_ptr<kvtest::DisplayClient> program;
  uint32_t window = 0;
};

// Red along each side of the box (a cloud's arcs bulge a little either side of its outline).
bool CloudAround(const kvtest::XWindowPixels& pixels, int left, int top, int right, int bottom) {
  const int m = 15, along = (right - left) / 3;
  return Count(pixels, left + m, top - m, right - m, top + m, IsRed) > along &&
         Count(pixels, left + m, bottom - m, right - m, bottom + m, IsRed) > along &&
         Count(pixels, left - m, top + m, left + m, bottom - m, IsRed) > (bottom - top) / 3 &&
         Count(pixels, right - m, top + m, right + m, bottom - m, IsRed) > (bottom - top) / 3;
}

TEST_F(ReviewShown, TwoClicksACommentAndTheLabelsPlaceDrawARedCloud) {
  const kvtest::XWindowPixels shown = Pixels();
  Keep(shown, "shown");
  // The panes stand in columns of 200 right of the view: the cloud bar, the review pane with
  // its buttons 26 pixels apart from the first at 60, the advanced tools.
  const int paneLeft = ViewRight(shown, 700) + 200;
  ASSERT_GT(paneLeft, 500);
  EXPECT_GT(Count(shown, paneLeft + 10, 48, paneLeft + 190, 410, IsDark), 300)
      << "the labels of the review pane's buttons";
  EXPECT_EQ(Count(shown, 0, 60, paneLeft - 200, 700, IsRed), 0);

  // "添加审图标记", the rectangle's two corners, the comment, then the label's place.
  ASSERT_EQ(Click(paneLeft + 100, 60), 0);
  ASSERT_EQ(Click(150, 250), 0);
  ASSERT_EQ(Click(450, 450), 0);
  ASSERT_NO_FATAL_FAILURE(AnswerComment("check the wall"));
  ASSERT_EQ(Click(550, 600), 0);
  ASSERT_EQ(Xdotool({"mousemove", "20", "100"}), 0);
  const bool drawn = WaitFor([&] { return CloudAround(Pixels(), 150, 250, 450, 450); });
  const kvtest::XWindowPixels after = Pixels();
  Keep(after, "cloud");
  EXPECT_TRUE(drawn) << "a red cloud around the two corners' rectangle";
  // The label: the status flag and the comment's box about the last click.
  EXPECT_GT(Count(after, 470, 460, 640, 640, IsRed), 50);
}

// The polygon's points end with Space, as its prompt "选择下一个点[按ESC退出，按空格确定]" says:
// the comment dialog follows, and the cloud runs along the three clicked points.
TEST_F(ReviewShown, SpaceEndsAPolygonsPointsAndItsCloudIsDrawn) {
  const int paneLeft = ViewRight(Pixels(), 700) + 200;
  ASSERT_GT(paneLeft, 500);
  // "多边形标记", the third button.
  ASSERT_EQ(Click(paneLeft + 100, 60 + 2 * 26), 0);
  ASSERT_EQ(Click(150, 250), 0);
  ASSERT_EQ(Click(450, 250), 0);
  ASSERT_EQ(Click(450, 450), 0);
  ASSERT_EQ(Xdotool({"key", "space"}), 0);
  ASSERT_NO_FATAL_FAILURE(AnswerComment("see here"));
  ASSERT_EQ(Click(550, 600), 0);
  ASSERT_EQ(Xdotool({"mousemove", "20", "100"}), 0);
  // Red along the two clicked sides, the top one and the right one.
  const auto sides = [](const kvtest::XWindowPixels& now) {
    return Count(now, 165, 235, 435, 265, IsRed) > 100 &&
           Count(now, 435, 265, 465, 435, IsRed) > 60;
  };
  const bool drawn = WaitFor([&] { return sides(Pixels()); });
  Keep(Pixels(), "polygon");
  EXPECT_TRUE(drawn) << "a red cloud along the polygon's sides";
}

}  // namespace
