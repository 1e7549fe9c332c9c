// The review marks in the desktop program as a new user meets them, on a private X display with
// a fresh home folder: the "审图标注" pane's buttons start the mark commands, the points are
// clicked in the view, the comment is typed into the comment dialog and taken with "确定", and a
// last click places the label: the cloud is drawn in red at once. A polygon's points end with
// Space, as its prompt says. The test links no part of the program; it needs the program and the
// modules the whole build makes beside the libraries.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "cadshell/tests/ShellProgramDrive.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/WaitFor.h"

namespace {

using kvtest::Count;
using kvtest::WaitFor;

using shelldrive::IsBlue;
using shelldrive::IsDark;
using shelldrive::IsRed;

class ReviewShown : public shelldrive::ShownProgram {
 protected:
  ReviewShown() : ShownProgram("reviewshown", "review") {}
  void SetUp() override {
    MakeDrawing("cadtools52(2017)x64.kpl",
                "import ezdxf, sys\n"
                "d = ezdxf.new('R2010')\n"
                "d.modelspace().add_line((0, 0), (100, 100), dxfattribs={'color': 5})\n"
                "d.saveas(sys.argv[1])\n",
                "plan.dxf");
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(StartProgram({"--startcmd=Kv_Reviewcomments", drawing}));
    // The blue line shows once the drawing is read.
    ASSERT_TRUE(WaitFor([&] { return Count(Pixels(), 0, 60, 640, 700, IsBlue) > 20; }));
  }
  void TearDown() override {
    if (program == nullptr || window == 0) return;
    EXPECT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
    // (A changed drawing may ask whether to keep it: the program is ended either way.)
    program->Wait(10000);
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

  kvtest::EnvironmentScope stateScope{"XDG_STATE_HOME", nullptr};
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
