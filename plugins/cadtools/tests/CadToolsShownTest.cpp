// The CAD tools plug-in as a new user meets it in the desktop program on a private X display:
// the cloud tool bar shown at the start, the drawing tool bar opened by its command, and the
// settings dialog turning the view's background white with "应用", kept in the user's profile;
// and the PDF export dialog, whose labels show their texts and whose edits take a click and keys,
// and which writes the PDF that a user typed the name of.
// The test links no part of the program; it reads the screen over its own connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/PdfCheck.h"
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
  // Waits until the window stands still: a dialog is placed after it shows, and on a busy machine
  // a click read from its first place may land beside the control it means.
  void WaitUntilPlaced(uint32_t shown) {
    int last[4] = {-1, -1, -1, -1};
    ASSERT_TRUE(WaitFor(
        [&] {
          int now[4] = {0, 0, 0, 0};
          if (!kvtest::XWindowGeometry(xvfb.Name(), shown, &now[0], &now[1], &now[2], &now[3]))
            return false;
          const bool still = std::equal(now, now + 4, last);
          std::copy(now, now + 4, last);
          std::this_thread::sleep_for(std::chrono::milliseconds(150));
          return still;
        },
        40));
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

// The ink of a label of the PDF export dialog (330 by 260 dialog units): which of its pixels
// are dark, from the left top of its first character's ink, that character's width on.
struct LabelInk {
  std::vector<std::vector<bool>> rows;
  int face = 0, area = 0;
};

LabelInk InkOf(const kvtest::XWindowPixels& dialog, int x, int y, int cx, int cy) {
  const int left = x * dialog.width / 330, top = y * dialog.height / 260;
  const int right = (x + cx) * dialog.width / 330, bottom = (y + cy) * dialog.height / 260;
  const auto dark = [&](int px, int py) {
    const uint32_t p = dialog.At(px, py);
    return (p >> 16 & 0xFF) < 110 && (p >> 8 & 0xFF) < 110 && (p & 0xFF) < 110;
  };
  LabelInk ink;
  int inkLeft = right, inkTop = bottom;
  for (int py = top; py < bottom; ++py)
    for (int px = left; px < right; ++px) {
      const uint32_t p = dialog.At(px, py);
      ink.face += (p >> 16 & 0xFF) >= 232 && (p >> 8 & 0xFF) >= 232 && (p & 0xFF) >= 232;
      ++ink.area;
      if (dark(px, py) && px < left + 12) inkTop = std::min(inkTop, py);
      if (dark(px, py)) inkLeft = std::min(inkLeft, px);
    }
  for (int py = inkTop; py < bottom + 2; ++py) {
    ink.rows.emplace_back();
    for (int px = inkLeft; px < right; ++px) ink.rows.back().push_back(dark(px, py));
  }
  return ink;
}

// Pixels that differ between the two inks in the columns [from, to).
int Differ(const LabelInk& a, const LabelInk& b, size_t from, size_t to) {
  int n = 0;
  for (size_t r = 0; r < std::min(a.rows.size(), b.rows.size()); ++r)
    for (size_t c = from; c < std::min({to, a.rows[r].size(), b.rows[r].size()}); ++c)
      n += a.rows[r][c] != b.rows[r][c] ? 1 : 0;
  return n;
}

int Inked(const LabelInk& a, size_t from, size_t to) {
  int n = 0;
  for (const auto& row : a.rows)
    for (size_t c = from; c < std::min(to, row.size()); ++c) n += row[c] ? 1 : 0;
  return n;
}

TEST_F(CadToolsShown, APersonTypesIntoThePdfExportDialogAndReadsItsLabels) {
  // The command opens the dialog while the command line holds the keyboard.
  ASSERT_NO_FATAL_FAILURE(Start("KvCloud_ExportPdf", false));
  const uint32_t dialog = WindowTitled("CAD转PDF");
  ASSERT_NE(dialog, 0u);
  ASSERT_NO_FATAL_FAILURE(WaitUntilPlaced(dialog));
  // "输入文件:" and "输出文件:" show their characters on the dialog's face: the same first
  // character, a different second one, which boxes standing for missing glyphs would not show.
  const kvtest::XWindowPixels shown = kvtest::ReadXWindow(xvfb.Name(), dialog);
  const LabelInk input = InkOf(shown, 7, 9, 44, 8), output = InkOf(shown, 7, 39, 44, 8);
  EXPECT_GT(input.face, input.area * 2 / 3) << "the label stands on the face, not in a black box";
  EXPECT_GT(Inked(input, 0, 48), 40);
  EXPECT_LE(Differ(input, output, 0, 11), Inked(input, 0, 11) / 10) << "输 in both";
  EXPECT_GE(Differ(input, output, 12, 23), 10) << "入 and 出";
  if (HasFailure()) shown.WritePng(::testing::TempDir() + "cadtools_pdf_labels.png");
  // A click on the title's box and the keys typed go to it; "退出" keeps the settings.
  ASSERT_NO_FATAL_FAILURE(ClickIn(dialog, 330, 260, 55, 55, 100, 12));
  ASSERT_EQ(Xdotool({"key", "End", "type", "Typed"}), 0);
  ASSERT_NO_FATAL_FAILURE(ClickIn(dialog, 330, 260, 265, 238, 58, 14));
  EXPECT_TRUE(WaitFor([&] { return ShownWindows().count(dialog) == 0; }));
  const std::string profile = home + "/.config/kvcad/profile.ini";
  EXPECT_TRUE(WaitFor([&] {
    return kvtest::ReadFile(profile).find("DwgToPdf_Title=KvCADTyped\r\n") != std::string::npos;
  })) << kvtest::ReadFile(profile);
  Keep("pdf_dialog_closed");
  ASSERT_NO_FATAL_FAILURE(Close());
}

// A new user's PDF: the command started with the drawing, the output chosen by typing over the
// offered one, the height following the drawing, "开始转换". The drawing is twice as wide as it
// is tall: a red line corner to corner and a blue circle in the middle.
TEST_F(CadToolsShown, ANewUserTypesAnOutputAndTheExportedPdfOpens) {
  folder.Write("wide.py",
               "import ezdxf, sys\n"
               "d = ezdxf.new('R2010')\n"
               "m = d.modelspace()\n"
               "m.add_line((0, 0), (200, 100), dxfattribs={'color': 1})\n"
               "m.add_circle((100, 50), 30, dxfattribs={'color': 5})\n"
               "d.saveas(sys.argv[1])\n");
  ASSERT_EQ(
      kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("wide.py"), drawing}, nullptr),
      0);
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "poppler-utils is needed to read the PDF";
  ASSERT_NO_FATAL_FAILURE(Start("KvCloud_ExportPdf", false));
  const uint32_t dialog = WindowTitled("CAD转PDF");
  ASSERT_NE(dialog, 0u);
  ASSERT_NO_FATAL_FAILURE(WaitUntilPlaced(dialog));
  // The start command ran on the drawing read: the offered output is the drawing's own name,
  // which the typed one replaces.
  const std::string output = folder.File("typed.pdf");
  // The offered name is selected and removed before the output is typed. On a busy machine the
  // keys may come before the click has given the edit the keyboard, so the removal is tried
  // again until the edit shows no text (the caret at its left end is left out).
  const auto outputInk = [&] {
    return Inked(InkOf(kvtest::ReadXWindow(xvfb.Name(), dialog), 60, 39, 220, 8), 0, 10000);
  };
  ASSERT_GT(outputInk(), 0) << "the offered name shows";
  ASSERT_TRUE(WaitFor(
      [&] {
        ClickIn(dialog, 330, 260, 55, 37, 230, 12);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        (void)Xdotool({"key", "ctrl+a", "BackSpace"});
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return outputInk() == 0;
      },
      20))
      << outputInk();
  ASSERT_EQ(Xdotool({"type", "--delay", "10", output}), 0);
  ASSERT_NO_FATAL_FAILURE(ClickIn(dialog, 330, 260, 235, 75, 90, 10));  // 图纸高度自动适应
  ASSERT_NO_FATAL_FAILURE(ClickIn(dialog, 330, 260, 55, 22, 120, 10));  // 转换当前打开的图纸
  const std::set<uint32_t> before = ShownWindows();
  ASSERT_NO_FATAL_FAILURE(ClickIn(dialog, 330, 260, 200, 238, 60, 14));  // 开始转换
  // The PDF is written before the message that tells where it went; the message is answered
  // and the dialog closes. A busy machine may show other windows of the program meanwhile (and
  // take them away again), so every window new since the start is answered until the dialog goes.
  const bool written = WaitFor([&] { return kvtest::PdfInfo(output)["Pages"] == "1"; }, 600);
  EXPECT_TRUE(WaitFor(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        for (uint32_t id : ShownWindows())
          if (before.count(id) == 0 && id != dialog) {
            (void)Xdotool({"key", "--window", std::to_string(id), "Return"});
          }
        return ShownWindows().count(dialog) == 0;
      },
      60));
  std::string listed;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    listed += " " + entry.path().filename().string();
  ASSERT_TRUE(written) << "no PDF at " << output << "; the folder holds" << listed << "; profile "
                       << kvtest::ReadFile(home + "/.config/kvcad/profile.ini");
  EXPECT_FALSE(std::filesystem::exists(folder.File("plan.pdf"))) << "the typed output replaced it";
  const auto sizes = kvtest::PdfPageSizes(output);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_NEAR(sizes[0].first / sizes[0].second, 2.0, 0.05)
      << sizes[0].first << " by " << sizes[0].second;
  // The drawing's colours: red along the line, blue on the circle, somewhere on the page.
  const kvtest::ColourPicture page = kvtest::RenderPdfPageInColour(output, 1, 36);
  int red = 0, blue = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      const unsigned long p = page.at(x, y);
      const unsigned r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
      red += r > 150 && g < 90 && b < 90;
      blue += b > 150 && r < 90 && g < 90;
    }
  EXPECT_GT(red, 20);
  EXPECT_GT(blue, 20);
  Keep("pdf_exported");
  ASSERT_NO_FATAL_FAILURE(Close());
}

// An arc through three clicks: typed "Kv_ArcThreePt" starts it, the clicks (away from the red
// line, so that nothing snaps) draw it, and the saved drawing holds the ARC through them. The
// red line from (0, 0) to (100, 100) tells the drawing's units on the screen.
TEST_F(CadToolsShown, ANewUserDrawsAnArcThroughThreeClicks) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const kvtest::XWindowPixels before = Pixels();
  int low = before.width, high = -1, top = before.height, bottom = -1;
  for (int y = 0; y < before.height; ++y)
    for (int x = 0; x < before.width; ++x)
      if (IsRed(before.At(x, y))) {
        low = std::min(low, x), high = std::max(high, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GT(high - low, 40) << "the line shows";
  const double unitsX = 100.0 / (high - low), unitsY = 100.0 / (bottom - top);
  int left = 0, up = 0, width = 0, height = 0;
  ASSERT_TRUE(kvtest::XWindowGeometry(xvfb.Name(), window, &left, &up, &width, &height));
  const int whites = Count(before, IsWhite);
  // Centre (-25, 75), radius 25 in the drawing.
  const int cx = low - (high - low) / 4, cy = top + (bottom - top) / 4, r = (high - low) / 4;
  ASSERT_EQ(Xdotool({"mousemove", std::to_string(left + cx), std::to_string(up + cy)}), 0);
  ASSERT_EQ(Xdotool({"type", "--delay", "20", "Kv_ArcThreePt"}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  for (const auto& [px, py] :
       {std::pair{cx - r, cy}, std::pair{cx, cy - r}, std::pair{cx + r, cy}}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(
        Xdotool({"mousemove", std::to_string(left + px), std::to_string(up + py), "click", "1"}),
        0);
  }
  EXPECT_TRUE(WaitFor([&] { return Count(Pixels(), IsWhite) > whites + 20; })) << "the arc shows";
  Keep("arc");
  // Saved as DXF through the save dialog, as a user names the file.
  ASSERT_EQ(Xdotool({"type", "--delay", "20", "SaveAsDwg"}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  const uint32_t saveAs = WindowTitled("Save As");
  ASSERT_NE(saveAs, 0u);
  const std::string saved = folder.File("saved.dxf");
  ASSERT_EQ(Xdotool({"type", "--delay", "10", saved}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  folder.Write("read.py",
               "import ezdxf, sys\n"
               "d = ezdxf.readfile(sys.argv[1])\n"
               "for e in d.modelspace().query('ARC'):\n"
               "    print(e.dxf.center.x, e.dxf.center.y, e.dxf.radius)\n");
  std::string said;
  EXPECT_TRUE(WaitFor([&] {
    said.clear();
    return kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("read.py"), saved}, &said) ==
               0 &&
           !said.empty();
  }));
  std::istringstream read(said);
  double x = 0, y = 0, radius = 0;
  ASSERT_TRUE(read >> x >> y >> radius) << said;
  EXPECT_NEAR(x, -25, 3 * unitsX);
  EXPECT_NEAR(y, 75, 3 * unitsY);
  EXPECT_NEAR(radius, 25, 3 * unitsX);
  ASSERT_NO_FATAL_FAILURE(Close());
}

}  // namespace
