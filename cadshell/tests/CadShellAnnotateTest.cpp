// The annotation plug-in in the desktop program as a new user meets it, on a private X display
// with a fresh home folder: the program loads it by name, its "测量" tool bar shows when asked
// for (a pane of buttons beside the view), and its "对齐" button with three clicks in the view
// draws an aligned dimension on the red dimension layer at once. The test links no part of the
// program; it needs the program and the modules the whole build makes beside the libraries.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WaitFor.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/testing/XvfbDisplay.h"

namespace {

const std::string kProgram = CADSHELL_PROGRAM;

using kvtest::Count;
using kvtest::WaitFor;

bool IsRed(uint32_t p) { return (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) < 60; }
bool IsDark(uint32_t p) { return (p >> 16 & 0xFF) < 90 && (p >> 8 & 0xFF) < 90 && (p & 0xFF) < 90; }
bool IsLight(uint32_t p) {
  return (p >> 16 & 0xFF) >= 200 && (p >> 8 & 0xFF) >= 200 && (p & 0xFF) >= 200;
}

class AnnotateShown : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is needed to make the drawing";
    const std::string module = std::filesystem::path(kProgram).parent_path().parent_path() / "lib" /
                               "annotate52(2017)x64.kpl";
    if (!std::filesystem::exists(module)) GTEST_SKIP() << module << " is not built";
    const std::string script =
        "import ezdxf, sys\n"
        "d = ezdxf.new('R2010')\n"
        "m = d.modelspace()\n"
        "m.add_line((0, 0), (100, 100), dxfattribs={'color': 5})\n"
        "d.saveas(sys.argv[1])\n";
    folder.Write("make.py", script);
    drawing = folder.File("plan.dxf");
    ASSERT_EQ(
        kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("make.py"), drawing}, nullptr),
        0);
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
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
    pixels.WritePng(::testing::TempDir() + "annotate_" + name + ".png");
  }
  // The dark view's right edge along the row (one the drawing does not cross).
  static int ViewRight(const kvtest::XWindowPixels& pixels, int row) {
    int right = 0;
    while (right < pixels.width && IsDark(pixels.At(right, row))) ++right;
    return right;
  }

  kvtest::TempFolder folder{"annotateshown"};
  std::string home = folder.MakeFolder("home");
  kvtest::EnvironmentScope homeScope{"HOME", home};
  kvtest::EnvironmentScope configScope{"XDG_CONFIG_HOME", nullptr};
  kvtest::EnvironmentScope profileScope{"KVCAD_PROFILE", nullptr};
  kvtest::EnvironmentScope dataScope{"XDG_DATA_HOME", nullptr};
  std::string drawing;
  kvtest::XvfbDisplay xvfb;
  std::unique_ptr<kvtest::DisplayClient> program;
  uint32_t window = 0;
};

TEST_F(AnnotateShown, TheMeasureBarsAlignButtonAndThreeClicksDrawAnAlignedDimension) {
  program = std::make_unique<kvtest::DisplayClient>(
      xvfb.Name(), std::vector<std::string>{kProgram, "--startcmd=Kv_ShowAnnotation", drawing});
  ASSERT_TRUE(program->Started());
  std::string found;
  ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^CAD"}, &found), 0);
  window = static_cast<uint32_t>(std::stoul(found));
  // The blue line shows once the drawing is read.
  const auto isBlue = [](uint32_t p) {
    return (p >> 16 & 0xFF) < 60 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) > 150;
  };
  const auto blue = +isBlue;
  ASSERT_TRUE(WaitFor([&] { return Count(Pixels(), 0, 60, 640, 700, blue) > 20; }));
  // A new user's panes stand in columns of 200 right of the view: the cloud bar, then the
  // measuring bar with its ten buttons, then the advanced tools.
  const kvtest::XWindowPixels shown = Pixels();
  Keep(shown, "shown");
  const int viewRight = ViewRight(shown, 700);
  ASSERT_GT(viewRight, 300);
  ASSERT_LE(viewRight + 400, shown.width);
  const int measureLeft = viewRight + 200;
  EXPECT_GT(Count(shown, measureLeft + 10, 48, measureLeft + 190, 306, IsDark), 300)
      << "the labels of the measuring bar's buttons";
  EXPECT_GT(Count(shown, measureLeft + 10, 48, measureLeft + 190, 306, IsLight), 20000);
  const int redBefore = Count(shown, 0, 60, viewRight, 700, IsRed);

  // "对齐", its first button, then the two measured points and the line's place.
  ASSERT_EQ(Click(measureLeft + 100, 60), 0);
  ASSERT_EQ(Click(100, 600), 0);
  ASSERT_EQ(Click(viewRight - 100, 600), 0);
  ASSERT_EQ(Click(viewRight / 2, 520), 0);
  // Away from the drawing, so that the cursor's cross is not counted.
  ASSERT_EQ(Xdotool({"mousemove", "20", "100"}), 0);
  // The dimension line along row 520 and the two extension lines from row 600 up to it, red.
  const bool drawn = WaitFor([&] {
    const kvtest::XWindowPixels now = Pixels();
    return Count(now, 100, 510, viewRight - 100, 530, IsRed) > viewRight / 2 &&
           Count(now, 95, 530, 105, 595, IsRed) > 40;
  });
  const kvtest::XWindowPixels after = Pixels();
  Keep(after, "aligned");
  EXPECT_TRUE(drawn);
  EXPECT_EQ(redBefore, 0);
  EXPECT_GT(Count(after, viewRight - 105, 530, viewRight - 95, 595, IsRed), 40);
}

}  // namespace
