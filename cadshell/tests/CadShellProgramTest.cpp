// cadshell as a new user runs it: without a display, as a sub-process of the browser library,
// installed for the desktop, and on a private X display with a fresh home folder, where it shows
// the drawing maximised with its tabs and the advanced-tools pane, selects an entity with a
// right click and opens its menu, saves with Ctrl+S, ends with 0 when closed and comes back
// where it was left, and writes a PDF per frame from the batch print. The tests link no part of
// the program.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WaitFor.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/testing/XvfbDisplay.h"

namespace {

const std::string kProgram = CADSHELL_PROGRAM;
const std::string kDesktopScript = std::string(KV_SOURCE_DIR) + "/scripts/desktop.sh";

using kvtest::Count;
using kvtest::WaitFor;

bool IsRed(uint32_t p) { return (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) < 60; }
bool IsBlue(uint32_t p) {
  return (p >> 16 & 0xFF) < 60 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) > 150;
}
// The grips of a selected entity: a lighter blue than the circle's.
bool IsGrip(uint32_t p) {
  return (p >> 16 & 0xFF) < 40 && (p >> 8 & 0xFF) > 40 && (p >> 8 & 0xFF) < 100 && (p & 0xFF) > 200;
}
bool IsDark(uint32_t p) { return (p >> 16 & 0xFF) < 90 && (p >> 8 & 0xFF) < 90 && (p & 0xFF) < 90; }
bool IsLight(uint32_t p) {
  return (p >> 16 & 0xFF) >= 200 && (p >> 8 & 0xFF) >= 200 && (p & 0xFF) >= 200;
}

class CadShell : public ::testing::Test {
 protected:
  // A red diagonal from (0, 0) to (100, 100) and a blue circle about (150, 50) of radius 30.
  std::string MakeDrawing() {
    const std::string path = folder.File("plan.dxf");
    const std::string script =
        "import ezdxf, sys\n"
        "d = ezdxf.new('R2010')\n"
        "m = d.modelspace()\n"
        "m.add_line((0, 0), (100, 100), dxfattribs={'color': 1})\n"
        "m.add_circle((150, 50), 30, dxfattribs={'color': 5})\n"
        "d.saveas(sys.argv[1])\n";
    folder.Write("make.py", script);
    const int status =
        kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("make.py"), path}, nullptr);
    return status == 0 ? path : std::string();
  }

  kvtest::TempFolder folder{"cadshell"};
  // A new user: a home folder of their own and no profile named from outside.
  std::string home = folder.MakeFolder("home");
  kvtest::EnvironmentScope homeScope{"HOME", home};
  kvtest::EnvironmentScope configScope{"XDG_CONFIG_HOME", nullptr};
  kvtest::EnvironmentScope profileScope{"KVCAD_PROFILE", nullptr};
  kvtest::EnvironmentScope dataScope{"XDG_DATA_HOME", nullptr};
};

// The script a user starts the program with, over the program built already.
class DesktopScript : public CadShell {
 protected:
  kvtest::EnvironmentScope prebuilt{"KV_DESKTOP_PREBUILT", KV_BUILD_DIR};
};

TEST_F(DesktopScript, ItStopsAtAMissingDrawingAndMakesTheFontsAndASampleOtherwise) {
  std::string said;
  EXPECT_EQ(
      kvtest::RunWithDisplay("", {kDesktopScript, folder.File("none.dxf")}, &said, 60000, true), 1);
  EXPECT_NE(said.find("none.dxf: no such drawing"), std::string::npos) << said;
  // Without a drawing the sample is made in the user's data folder, then the program says it has
  // no display.
  said.clear();
  EXPECT_EQ(kvtest::RunWithDisplay("", {kDesktopScript}, &said, 60000, true), 2) << said;
  EXPECT_NE(said.find("no X display (set DISPLAY or use xvfb-run)"), std::string::npos) << said;
  const std::string sample = kvtest::ReadFile(home + "/.local/share/kvcad/sample.dxf");
  EXPECT_NE(sample.find("ENTITIES"), std::string::npos);
  EXPECT_FALSE(kvtest::ReadFile(std::string(KV_BUILD_DIR) + "/lib/fonts/txt.shx").empty());
}

TEST_F(CadShell, WithoutADisplayItSaysSoAndEndsWithTwo) {
  std::string said;
  EXPECT_EQ(kvtest::RunWithDisplay("", {kProgram}, &said, 20000, true), 2);
  EXPECT_NE(said.find("no X display (set DISPLAY or use xvfb-run)"), std::string::npos) << said;
  said.clear();
  EXPECT_EQ(kvtest::RunWithDisplay(":9173", {kProgram, "plan.dxf"}, &said, 20000, true), 2);
  EXPECT_NE(said.find("no X display (set DISPLAY or use xvfb-run)"), std::string::npos) << said;
}

TEST_F(CadShell, ABrowserSubProcessEndsAtOnceWithZeroAndNeedsNoDisplay) {
  for (const char* type : {"--type=renderer", "--type=gpu-process"}) {
    std::string said;
    EXPECT_EQ(kvtest::RunWithDisplay("", {kProgram, type}, &said, 20000, true), 0) << type;
    EXPECT_EQ(said.find("no X display"), std::string::npos) << said;
  }
  // It touched nothing of the user's.
  EXPECT_FALSE(kvtest::ReadFile(home + "/.config/kvcad/profile.ini").size() > 0);
}

TEST_F(CadShell, TheInstallGivesTheDesktopItsEntryAndTheDrawingFileType) {
  const std::string prefix = folder.File("prefix");
  ASSERT_EQ(kvtest::RunWithDisplay("",
                                   {CMAKE_COMMAND, "--install", KV_BUILD_DIR, "--prefix", prefix,
                                    "--component", "cadshell_desktop"},
                                   nullptr, 60000),
            0);
  const std::string entry = kvtest::ReadFile(prefix + "/share/applications/cadshell.desktop");
  ASSERT_FALSE(entry.empty());
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
  for (const char* line :
       {"\nType=Application\n", "\nExec=cadshell %f\n", "\nMimeType=application/x-kvg;"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  // The desktop's own tool builds its type table from the installed package file.
  const std::string mime = prefix + "/share/mime";
  ASSERT_EQ(kvtest::RunWithDisplay("", {"update-mime-database", mime}, nullptr, 60000), 0);
  const std::string globs = kvtest::ReadFile(mime + "/globs2");
  EXPECT_NE(globs.find("application/x-kvg:*.kvg"), std::string::npos) << globs;
}

class CadShellShown : public CadShell {
 protected:
  void SetUp() override {
    drawing = MakeDrawing();
    ASSERT_FALSE(drawing.empty()) << "python3-ezdxf is needed to make the drawing";
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
  }
  // Starts the program on the drawing and finds its frame, once it shows red.
  void Start(const std::vector<std::string>& switches = {}) { StartShowing(IsRed, switches); }
  // The same, once the frame shows pixels that match.
  void StartShowing(bool (*match)(uint32_t), const std::vector<std::string>& switches = {}) {
    std::vector<std::string> argv{kProgram};
    argv.insert(argv.end(), switches.begin(), switches.end());
    argv.push_back(drawing);
    program = std::make_unique<kvtest::DisplayClient>(xvfb.Name(), argv);
    ASSERT_TRUE(program->Started());
    std::string found;
    // (xdotool matches the Latin part of the title only.)
    ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^CAD"}, &found), 0);
    window = static_cast<uint32_t>(std::stoul(found));
    const bool shown = WaitFor([&] { return Count(Pixels(), 0, 0, 1280, 800, match) > 20; });
    if (!shown) Keep(Pixels(), "not_shown");
    ASSERT_TRUE(shown);
  }
  int Xdotool(const std::vector<std::string>& args, std::string* output = nullptr) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return kvtest::RunWithDisplay(xvfb.Name(), argv, output);
  }
  std::string Title() {
    std::string title;
    Xdotool({"getwindowname", std::to_string(window)}, &title);
    while (!title.empty() && (title.back() == '\n' || title.back() == '\r')) title.pop_back();
    return title;
  }
  // The X window under the screen point.
  uint32_t WindowAt(int x, int y) {
    Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    std::string said;
    Xdotool({"getmouselocation", "--shell"}, &said);
    const size_t at = said.find("WINDOW=");
    return at == std::string::npos ? 0 : static_cast<uint32_t>(std::stoul(said.substr(at + 7)));
  }
  kvtest::XWindowPixels Pixels() { return kvtest::ReadXWindow(xvfb.Name(), window); }
  void Keep(const kvtest::XWindowPixels& pixels, const std::string& name) {
    if (!::testing::Test::HasFailure()) return;
    pixels.WritePng(::testing::TempDir() + "cadshell_" + name + ".png");
  }
  // The dark view's top, right and bottom edges, from its left top.
  static void ViewBox(const kvtest::XWindowPixels& pixels, int* top, int* right, int* bottom) {
    *top = 0;
    while (*top < pixels.height && !IsDark(pixels.At(2, *top))) ++*top;
    *bottom = *top;
    while (*bottom < pixels.height && IsDark(pixels.At(2, *bottom))) ++*bottom;
    *right = 0;
    while (*right < pixels.width && IsDark(pixels.At(*right, *bottom - 2))) ++*right;
  }
  // The drawing's screen points: the middle of the line and the circle's rightmost point, from
  // the pixels of each colour in the view, the dark rows and columns from its left top: the
  // bars around it show texts in colours of their own (the status bar's link is blue).
  void FindShapes(const kvtest::XWindowPixels& pixels, int* lineX, int* lineY, int* circleX,
                  int* circleY) {
    long sx = 0, sy = 0, n = 0;
    int right = -1, rightY = 0;
    int viewTop = 0, viewRight = 0, viewBottom = 0;
    ViewBox(pixels, &viewTop, &viewRight, &viewBottom);
    for (int y = viewTop; y < viewBottom; ++y) {
      for (int x = 0; x < viewRight; ++x) {
        const uint32_t p = pixels.At(x, y);
        if (IsRed(p)) sx += x, sy += y, ++n;
        if (IsBlue(p) && x > right) right = x, rightY = y;
      }
    }
    *lineX = n > 0 ? static_cast<int>(sx / n) : -1;
    *lineY = n > 0 ? static_cast<int>(sy / n) : -1;
    *circleX = right;
    *circleY = rightY;
  }

  void Click(int x, int y) {
    ASSERT_EQ(Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}), 0);
  }

  std::string drawing;
  kvtest::XvfbDisplay xvfb;
  std::unique_ptr<kvtest::DisplayClient> program;
  uint32_t window = 0;
};

TEST_F(CadShellShown, ANewUserSeesTheDrawingEditsSavesClosesAndComesBackWhereItWas) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const std::string title = Title();
  EXPECT_EQ(title.rfind("CAD柯维画图(6.0.", 0), 0u) << title;
  EXPECT_NE(title.find(")<游客>"), std::string::npos) << title;
  EXPECT_TRUE(WaitFor([&] { return Title().find("plan.dxf") != std::string::npos; })) << Title();

  // Nothing was kept for a new user: the frame fills the screen (no window manager: the work
  // area is the screen).
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(kvtest::XWindowGeometry(xvfb.Name(), window, &x, &y, &w, &h));
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 800);
  const kvtest::XWindowPixels shown = Pixels();
  Keep(shown, "shown");
  int lineX = 0, lineY = 0, circleX = 0, circleY = 0;
  FindShapes(shown, &lineX, &lineY, &circleX, &circleY);
  ASSERT_GT(lineX, 0);
  ASSERT_GT(circleX, 0);
  EXPECT_LT(lineX, circleX);
  // The advanced-tools pane at the right: a light column with the buttons' texts, beside the
  // black view; the tabs above the view name the drawing in dark letters on a light tab.
  EXPECT_GT(Count(shown, 1090, 40, 1270, 300, IsLight), 20000);
  EXPECT_GT(Count(shown, 1090, 40, 1270, 300, IsDark), 300);
  int shownTop = 0, shownRight = 0, shownBottom = 0;
  ViewBox(shown, &shownTop, &shownRight, &shownBottom);
  EXPECT_GT(shownRight, 600);
  EXPECT_GT(shownBottom - shownTop, 500);
  EXPECT_GT(Count(shown, 0, shownTop, shownRight, shownBottom, IsDark),
            (shownRight * (shownBottom - shownTop)) * 9 / 10);
  int viewTop = 0;
  while (viewTop < 400 && !IsDark(shown.At(200, viewTop))) ++viewTop;
  ASSERT_GT(viewTop, 20);
  EXPECT_GT(Count(shown, 0, viewTop - 22, 80, viewTop, IsDark), 20);
  // The drawing's menu bar along the top: nine menus' names in dark letters on the light bar.
  EXPECT_GT(Count(shown, 0, 0, 400, 24, IsLight), 5000);
  EXPECT_GT(Count(shown, 0, 0, 400, 24, IsDark), 400);

  // A right click on the circle selects it (its grips show) and opens the entity menu, a window
  // of its own below and right of the click.
  const int gripsBefore = Count(Pixels(), 0, 0, 1080, 800, IsGrip);
  ASSERT_EQ(Xdotool({"mousemove", std::to_string(circleX), std::to_string(circleY), "click", "3"}),
            0);
  uint32_t menu = 0;
  EXPECT_TRUE(WaitFor([&] {
    menu = WindowAt(circleX + 30, circleY + 20);
    return menu != 0 && menu != window;
  }));
  EXPECT_GT(Count(Pixels(), 0, 0, 1080, 800, IsGrip), gripsBefore + 200);
  Keep(Pixels(), "selected");
  const kvtest::XWindowPixels menuPixels = kvtest::ReadXWindow(xvfb.Name(), menu);
  EXPECT_GT(menuPixels.width, 60);
  EXPECT_GT(Count(menuPixels, 0, 0, menuPixels.width, menuPixels.height, IsDark), 50);
  ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
  EXPECT_TRUE(WaitFor([&] { return WindowAt(circleX + 30, circleY + 20) == window; }));

  // An edit: the entity menu's first item erases the circle, and the title marks the drawing
  // as changed within a second (the caption is looked at every 1000 ms; the test allows half a
  // second more for the display's round trips).
  ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
  // The control takes the next click once it has ended the selection; a click it was not ready
  // for is given again.
  ASSERT_TRUE(WaitFor(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Xdotool({"mousemove", std::to_string(circleX), std::to_string(circleY), "click", "3"});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        menu = WindowAt(circleX + 30, circleY + 20);
        return menu != 0 && menu != window;
      },
      5));
  int mx = 0, my = 0, mw = 0, mh = 0;
  ASSERT_TRUE(kvtest::XWindowGeometry(xvfb.Name(), menu, &mx, &my, &mw, &mh));
  ASSERT_EQ(Xdotool({"mousemove", std::to_string(mx + 30), std::to_string(my + 12), "click", "1"}),
            0);
  const auto edited = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitFor([&] { return Title().find("plan.dxf*") != std::string::npos; }, 30))
      << Title();
  EXPECT_LT(std::chrono::steady_clock::now() - edited, std::chrono::milliseconds(1600));
  // The view shows the drawing without the circle once the command has ended.
  const bool circleGone = WaitFor(
      [&] {
        return Count(Pixels(), 0, shownTop, shownRight, shownBottom, IsBlue) == 0 &&
               Count(Pixels(), 0, shownTop, shownRight, shownBottom, IsRed) > 20;
      },
      40);
  Keep(Pixels(), "erased");
  EXPECT_TRUE(circleGone) << "the erased circle is no longer drawn";

  // Ctrl+S writes the own format beside the drawing, which the frame then shows, unmarked.
  ASSERT_EQ(Xdotool({"key", "ctrl+s"}), 0);
  const std::string saved = folder.File("plan.kvg");
  EXPECT_TRUE(WaitFor([&] { return !kvtest::ReadFile(saved).empty(); }));
  EXPECT_TRUE(WaitFor([&] {
    const std::string now = Title();
    return now.find("plan.kvg") != std::string::npos && now.find('*') == std::string::npos;
  })) << Title();

  // Moved and sized by the user, then closed: the program ends with 0 ...
  ASSERT_EQ(Xdotool({"windowsize", std::to_string(window), "900", "600"}), 0);
  ASSERT_EQ(Xdotool({"windowmove", std::to_string(window), "60", "40"}), 0);
  ASSERT_TRUE(WaitFor([&] {
    int a = 0, b = 0, c = 0, d = 0;
    return kvtest::XWindowGeometry(xvfb.Name(), window, &a, &b, &c, &d) && c == 900 && d == 600;
  }));
  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(30000), 0);

  // ... and the next start, with the saved file, puts the frame back where it was left and reads
  // the line without the erased circle.
  drawing = saved;
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(kvtest::XWindowGeometry(xvfb.Name(), window, &x, &y, &w, &h));
  EXPECT_EQ(w, 900);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(x, 60);
  EXPECT_EQ(y, 40);
  EXPECT_TRUE(WaitFor([&] { return Title().find("plan.kvg") != std::string::npos; })) << Title();
  const kvtest::XWindowPixels readBack = Pixels();
  Keep(readBack, "read_back");
  int top = 0, right = 0, bottom = 0;
  ViewBox(readBack, &top, &right, &bottom);
  EXPECT_GT(bottom - top, 200);
  EXPECT_EQ(Count(readBack, 0, top, right, bottom, IsBlue), 0);
  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(30000), 0);
}

// Delete pressed with the line selected erases it: the view shows the circle alone without
// grips, the title marks the drawing, and the saved file comes back without the line.
TEST_F(CadShellShown, DeleteErasesTheSelectedLineOnScreenAndInTheSavedFile) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_TRUE(WaitFor([&] { return Title().find("plan.dxf") != std::string::npos; })) << Title();
  const kvtest::XWindowPixels shown = Pixels();
  int lineX = 0, lineY = 0, circleX = 0, circleY = 0;
  FindShapes(shown, &lineX, &lineY, &circleX, &circleY);
  ASSERT_GT(lineX, 0);
  int top = 0, right = 0, bottom = 0;
  ViewBox(shown, &top, &right, &bottom);
  const int gripsBefore = Count(shown, 0, top, right, bottom, IsGrip);
  ASSERT_EQ(Xdotool({"mousemove", std::to_string(lineX), std::to_string(lineY), "click", "1"}), 0);
  EXPECT_TRUE(WaitFor([&] { return Count(Pixels(), 0, top, right, bottom, IsGrip) > 100; }));
  ASSERT_EQ(Xdotool({"key", "Delete"}), 0);
  const bool erased = WaitFor([&] {
    const kvtest::XWindowPixels now = Pixels();
    return Count(now, 0, top, right, bottom, IsRed) == 0 &&
           Count(now, 0, top, right, bottom, IsGrip) <= gripsBefore &&
           Count(now, 0, top, right, bottom, IsBlue) > 20;
  });
  Keep(Pixels(), "deleted");
  EXPECT_TRUE(erased) << "the line and its grips are gone, the circle stays";
  EXPECT_TRUE(WaitFor([&] { return Title().find("plan.dxf*") != std::string::npos; }, 40))
      << Title();
  ASSERT_EQ(Xdotool({"key", "ctrl+s"}), 0);
  EXPECT_TRUE(WaitFor([&] {
    const std::string now = Title();
    return now.find("plan.kvg") != std::string::npos && now.find('*') == std::string::npos;
  })) << Title();
  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(30000), 0);

  // (The status bar's link is blue too: the circle is looked for in the view.)
  drawing = folder.File("plan.kvg");
  ASSERT_NO_FATAL_FAILURE(StartShowing(IsBlue));
  EXPECT_TRUE(WaitFor([&] {
    const kvtest::XWindowPixels now = Pixels();
    ViewBox(now, &top, &right, &bottom);
    return Title().find("plan.kvg") != std::string::npos &&
           Count(now, 0, top, right, bottom, IsBlue) > 20;
  })) << Title();
  const kvtest::XWindowPixels readBack = Pixels();
  Keep(readBack, "deleted_read_back");
  EXPECT_EQ(Count(readBack, 0, top, right, bottom, IsRed), 0);
  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(30000), 0);
}

// The start command runs in the first drawing view once it is made: here it hides the
// advanced-tools pane, whose place the view and the panes beside it take.
// Three red frames of 2:1, 1:2 and 3:1 with a blue circle in each, all in the first view.
std::string MakeFrames(kvtest::TempFolder& folder) {
  const std::string path = folder.File("sheets.dxf");
  folder.Write("frames.py", R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
for (x1, y1, x2, y2) in [(0, 0, 2000, 1000), (3000, 0, 4000, 2000), (5000, 0, 6500, 500)]:
    m.add_lwpolyline([(x1, y1), (x2, y1), (x2, y2), (x1, y2)], close=True,
                     dxfattribs={'color': 1})
    m.add_circle(((x1 + x2) / 2, (y1 + y2) / 2), (y2 - y1) / 4, dxfattribs={'color': 5})
d.set_modelspace_vport(height=6000, center=(3250, 1000))
d.saveas(sys.argv[1])
)PY");
  const int status =
      kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("frames.py"), path}, nullptr);
  return status == 0 ? path : std::string();
}

// The batch print as a new user finds it: "批量打印" in the "高级工具" pane opens the dialog,
// "导出pdf" and the search hide it for a pick, a click on one frame's drawn border lists the
// frames of its layer, and "开始输出PDF(&O)" asks for a folder (the plain path box, zenity being
// no part of the machine) where it writes one PDF per frame, which pdfinfo opens.
TEST_F(CadShellShown, ANewUserWritesAPdfPerFrameFromTheBatchPrint) {
  drawing = MakeFrames(folder);
  ASSERT_FALSE(drawing.empty());
  const std::string out = folder.MakeFolder("sheets");
  ASSERT_NO_FATAL_FAILURE(Start());
  // The pane's buttons are 26 pixels apart from the first at 60; "批量打印" is the eighth.
  ASSERT_NO_FATAL_FAILURE(Click(1180, 60 + 7 * 26));
  uint32_t dialog = 0;
  ASSERT_TRUE(WaitFor([&] {
    dialog = WindowAt(300, 300);
    return dialog != 0 && dialog != window;
  }));
  int dx = 0, dy = 0, dw = 0, dh = 0;
  ASSERT_TRUE(kvtest::XWindowGeometry(xvfb.Name(), dialog, &dx, &dy, &dw, &dh));
  // The middle of a control from its place in the template's 420 by 300 dialog units.
  const auto control = [&](int x, int y, int w, int h) {
    return std::make_pair(dx + (2 * x + w) * dw / 840, dy + (2 * y + h) * dh / 600);
  };
  const auto pdf = control(270, 24, 40, 12), search = control(10, 60, 250, 14);
  const auto start = control(270, 270, 70, 14);
  ASSERT_NO_FATAL_FAILURE(Click(pdf.first, pdf.second));
  ASSERT_NO_FATAL_FAILURE(Click(search.first, search.second));
  // Hidden for the pick, the dialog shows the whole view: the topmost red row is the tall
  // frame's upper border, clicked in its middle.
  int borderX = -1, borderY = -1;
  ASSERT_TRUE(WaitFor([&] {
    const kvtest::XWindowPixels view = Pixels();
    int top = 0, right = 0, bottom = 0;
    ViewBox(view, &top, &right, &bottom);
    for (int y = top; y < bottom && borderY < 0; ++y) {
      int first = -1, last = -1;
      for (int x = 0; x < right; ++x)
        if (IsRed(view.At(x, y))) (first < 0 ? first : last) = x;
      if (last - first > 50) borderX = (first + last) / 2, borderY = y;
    }
    return borderY >= 0 && borderY < dh;
  })) << "the dialog stays over the view";
  Keep(Pixels(), "batch_pick");
  ASSERT_NO_FATAL_FAILURE(Click(borderX, borderY));
  // Back (in a window of its own again) with the frames listed, it writes them into the folder
  // typed into the path box.
  ASSERT_TRUE(WaitFor([&] {
    const uint32_t shown = WindowAt(start.first, start.second);
    return shown != 0 && shown != window;
  }));
  Keep(Pixels(), "batch_listed");
  ASSERT_NO_FATAL_FAILURE(Click(start.first, start.second));
  ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "Selectadirectory"}), 0);
  ASSERT_EQ(Xdotool({"type", "--delay", "10", out}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  const std::vector<std::string> names = {"sheets(1).pdf", "sheets(2).pdf", "sheets(3).pdf"};
  EXPECT_TRUE(WaitFor([&] {
    for (const std::string& name : names)
      if (kvtest::ReadFile(out + "/" + name).empty()) return false;
    return true;
  }));
  Keep(Pixels(), "batch_written");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(kvtest::PdfInfo(out + "/" + name)["Pages"], "1");
  }
  // The closing message is answered with Enter, which ends the dialog as well.
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  EXPECT_TRUE(WaitFor([&] { return WindowAt(start.first, start.second) == window; }));
  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(30000), 0);
}

TEST_F(CadShellShown, TheStartCommandRunsInTheFirstDrawing) {
  ASSERT_NO_FATAL_FAILURE(Start({"--startcmd=Kv_VIPTool"}));
  // The advanced-tools pane and the cloud pane are 200 pixels wide each; with the first gone,
  // the view reaches past where both left it.
  EXPECT_TRUE(WaitFor([&] {
    int top = 0, right = 0, bottom = 0;
    ViewBox(Pixels(), &top, &right, &bottom);
    return right > 1280 - 2 * 200;
  }));
  Keep(Pixels(), "start_command");
  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(30000), 0);
}

// A drawing that cannot be read tells why in a box, from inside the read command. Closing the
// program meanwhile waits for the box: once it is answered the read ends, its window closes and
// the program ends with 0 (a window freed under the command would end it otherwise, under the
// sanitizers at once).
TEST_F(CadShellShown, ClosedWhileAFailedReadTellsWhyItEndsOnceTheBoxIsAnswered) {
  const std::string unreadable = folder.File("plan.dwg");
  folder.Write("plan.dwg", "not a drawing");
  program = std::make_unique<kvtest::DisplayClient>(xvfb.Name(),
                                                    std::vector<std::string>{kProgram, unreadable});
  ASSERT_TRUE(program->Started());
  std::string found;
  ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^CAD"}, &found), 0);
  window = static_cast<uint32_t>(std::stoul(found));
  ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^cadshell$"}, &found), 0);
  const std::string box = std::to_string(std::stoul(found));

  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(1000), -1) << "the program ended while the box was up";
  EXPECT_EQ(Xdotool({"getwindowname", box}), 0);
  ASSERT_EQ(Xdotool({"key", "--window", box, "Return"}), 0);
  EXPECT_EQ(program->Wait(30000), 0);
}

TEST_F(CadShellShown, TheDesktopScriptShowsTheSampleOnTheDisplay) {
  kvtest::EnvironmentScope prebuilt{"KV_DESKTOP_PREBUILT", KV_BUILD_DIR};
  program = std::make_unique<kvtest::DisplayClient>(xvfb.Name(),
                                                    std::vector<std::string>{kDesktopScript});
  ASSERT_TRUE(program->Started());
  std::string found;
  ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^CAD"}, &found), 0);
  window = static_cast<uint32_t>(std::stoul(found));
  EXPECT_TRUE(WaitFor([&] { return Title().find("sample.dxf") != std::string::npos; })) << Title();
  // The sample's walls, doors and notes are drawn in green, blue and red.
  EXPECT_TRUE(WaitFor([&] { return Count(Pixels(), 0, 0, 1080, 800, IsRed) > 20; }));
  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(30000), 0);
}

}  // namespace
