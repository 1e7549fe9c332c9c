// The CAD tools plug-in as a new user meets it in the desktop program on a private X display:
// the cloud tool bar shown at the start, the drawing tool bar opened by its command, and the
// settings dialog turning the view's background white with "应用", kept in the user's profile.
// The test links no part of the program; it reads the screen over its own connection.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WaitFor.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/testing/XvfbDisplay.h"

namespace {

const std::string kProgram = CADSHELL_PROGRAM;

using kvtest::WaitFor;

bool IsRed(uint32_t p) { return (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) < 60; }
bool IsDark(uint32_t p) { return (p >> 16 & 0xFF) < 40 && (p >> 8 & 0xFF) < 40 && (p & 0xFF) < 40; }
bool IsWhite(uint32_t p) {
  return (p >> 16 & 0xFF) == 255 && (p >> 8 & 0xFF) == 255 && (p & 0xFF) == 255;
}

// The matching pixels of the whole window.
int Count(const kvtest::XWindowPixels& pixels, bool (*match)(uint32_t)) {
  return kvtest::Count(pixels, 0, 0, pixels.width, pixels.height, match);
}

class CadToolsShown : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kProgram)) << kProgram << ": the whole build makes it";
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    drawing = folder.File("plan.dxf");
    folder.Write("make.py",
                 "import ezdxf, sys\n"
                 "d = ezdxf.new('R2010')\n"
                 "d.modelspace().add_line((0, 0), (100, 100), dxfattribs={'color': 1})\n"
                 "d.saveas(sys.argv[1])\n");
    ASSERT_EQ(
        kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("make.py"), drawing}, nullptr),
        0)
        << "python3-ezdxf is needed to make the drawing";
  }
  void TearDown() override {
    if (program && window != 0) {
      (void)kvtest::SendXDeleteWindow(xvfb.Name(), window);
      (void)program->Wait(30000);
    }
  }
  int Xdotool(const std::vector<std::string>& args, std::string* output = nullptr) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return kvtest::RunWithDisplay(xvfb.Name(), argv, output);
  }
  std::set<uint32_t> ShownWindows() {
    std::string said;
    Xdotool({"search", "--onlyvisible", "--name", ""}, &said);
    std::set<uint32_t> ids;
    std::istringstream lines(said);
    std::string line;
    while (std::getline(lines, line))
      if (!line.empty()) ids.insert(static_cast<uint32_t>(std::stoul(line)));
    return ids;
  }
  // The shown window whose title holds the text, once there is one (the splash and other
  // passing windows aside); 0 when none comes.
  uint32_t WindowTitled(const std::string& text) {
    uint32_t found = 0;
    WaitFor([&] {
      for (uint32_t id : ShownWindows()) {
        std::string title;
        Xdotool({"getwindowname", std::to_string(id)}, &title);
        if (title.find(text) != std::string::npos) found = id;
      }
      return found != 0;
    });
    // A window takes its first clicks once it has been drawn.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return found;
  }
  // Starts the program on the drawing, with a start command when one is given, and waits for
  // the drawing and the panes to settle.
  void Start(const std::string& command = "", bool waitForDrawing = true) {
    std::vector<std::string> argv{kProgram};
    if (!command.empty()) argv.push_back("--startcmd=" + command);
    argv.push_back(drawing);
    program = std::make_unique<kvtest::DisplayClient>(xvfb.Name(), argv);
    ASSERT_TRUE(program->Started());
    std::string found;
    ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^CAD"}, &found), 0);
    window = static_cast<uint32_t>(std::stoul(found));
    // (A dialog the start command opens covers the drawing.)
    if (!waitForDrawing) return;
    ASSERT_TRUE(WaitFor([&] { return Count(Pixels(), IsRed) > 20; }));
    int last = -1;
    WaitFor([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      const int now = DarkPixels();
      const bool still = now == last;
      last = now;
      return still;
    });
  }
  void Close() {
    ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
    EXPECT_EQ(program->Wait(30000), 0);
    program.reset();
    window = 0;
  }
  // Clicks the middle of a control placed at x, y, cx, cy in a dialog of width x height dialog
  // units: the dialog's X window is its template's size on the screen.
  void ClickIn(uint32_t dialog, int templateWidth, int templateHeight, int x, int y, int cx,
               int cy) {
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(kvtest::XWindowGeometry(xvfb.Name(), dialog, &left, &top, &width, &height));
    const int px = left + (2 * x + cx) * width / (2 * templateWidth);
    const int py = top + (2 * y + cy) * height / (2 * templateHeight);
    ASSERT_EQ(Xdotool({"mousemove", std::to_string(px), std::to_string(py), "click", "1"}), 0);
  }
  kvtest::XWindowPixels Pixels() { return kvtest::ReadXWindow(xvfb.Name(), window); }
  // The screen as it was, for a look after a failure; nothing is kept while all goes well.
  void Keep(const std::string& name) {
    if (!HasFailure()) return;
    Pixels().WritePng(::testing::TempDir() + "cadtools_" + name + ".png");
  }
  // The dark view's share of the frame, in pixels.
  int DarkPixels() { return Count(Pixels(), IsDark); }

  kvtest::TempFolder folder{"cadtoolsshown"};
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

TEST_F(CadToolsShown, ANewUserSeesTheToolBarsAndTurnsTheViewWhiteInTheSettings) {
  // At the start the cloud tool bar stands beside the view.
  ASSERT_NO_FATAL_FAILURE(Start());
  const int plain = DarkPixels();
  Keep("start");
  ASSERT_NO_FATAL_FAILURE(Close());

  // The drawing tool bar opens beside them, and the view gives up a 200 pixels' column.
  ASSERT_NO_FATAL_FAILURE(Start("Kv_ShowDrawToolbar"));
  EXPECT_TRUE(WaitFor([&] { return DarkPixels() < plain - 150 * 500; })) << DarkPixels();
  const int withDrawing = DarkPixels();
  Keep("draw_toolbar");
  ASSERT_NO_FATAL_FAILURE(Close());

  // The cloud tool bar was shown: its command hides it and the view takes its column back.
  ASSERT_NO_FATAL_FAILURE(Start("Kv_ShowCloudToolbar"));
  EXPECT_TRUE(WaitFor([&] { return DarkPixels() > withDrawing + 150 * 500; })) << DarkPixels();
  Keep("cloud_hidden");
  ASSERT_NO_FATAL_FAILURE(Close());

  // The settings: the view's colour button, white among the basic colours, OK, then "应用".
  ASSERT_NO_FATAL_FAILURE(Start("Kv_SetAppDialog", false));
  const int whiteBefore = Count(Pixels(), IsWhite);
  const uint32_t settings = WindowTitled("设置");
  ASSERT_NE(settings, 0u);
  Keep("settings");
  ASSERT_NO_FATAL_FAILURE(ClickIn(settings, 330, 260, 72, 9, 60, 14));
  const uint32_t colours = WindowTitled("Color");
  ASSERT_NE(colours, 0u);
  ASSERT_NO_FATAL_FAILURE(ClickIn(colours, 205, 70, 31, 7, 22, 14));
  ASSERT_NO_FATAL_FAILURE(ClickIn(colours, 205, 70, 88, 48, 50, 14));
  EXPECT_TRUE(WaitFor([&] { return ShownWindows().count(colours) == 0; }));
  ASSERT_NO_FATAL_FAILURE(ClickIn(settings, 330, 260, 207, 238, 50, 14));
  EXPECT_TRUE(WaitFor([&] { return Count(Pixels(), IsWhite) > whiteBefore + 300 * 300; }))
      << Count(Pixels(), IsWhite);
  Keep("white_view");
  const std::string profile = home + "/.config/kvcad/profile.ini";
  EXPECT_TRUE(WaitFor([&] {
    return kvtest::ReadFile(profile).find("BKColor=16777215") != std::string::npos;
  })) << kvtest::ReadFile(profile);
  // "取消" closes the dialog; the program then closes as it always does.
  ASSERT_NO_FATAL_FAILURE(ClickIn(settings, 330, 260, 264, 238, 50, 14));
  EXPECT_TRUE(WaitFor([&] { return ShownWindows().count(settings) == 0; }));
  ASSERT_NO_FATAL_FAILURE(Close());
}

}  // namespace
