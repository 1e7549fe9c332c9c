// The annotation plug-in in the desktop program as a new user meets it, on a private X display
// with a fresh home folder and the fonts where the user's start script makes them (beside the
// libraries): the program loads the plug-in by name, its "测量" tool bar shows when asked for (a
// pane of buttons beside the view), and its "对齐" button
// with three clicks in the view draws an aligned dimension with its measured text on the red
// dimension layer at once; saved as DXF, ezdxf reads it back with the dimension's pieces. The
// test links no part of the program; it needs the program and the modules the whole build makes
// beside the libraries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cadshell/tests/ShellProgramDrive.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WaitFor.h"

namespace {

const std::string kMakeFonts = std::string(KV_SOURCE_DIR) + "/scripts/make_fonts.py";
const std::string kFonts = std::string(KV_BUILD_DIR) + "/lib/fonts";

using kvtest::Count;
using kvtest::WaitFor;
using shelldrive::IsBlue;
using shelldrive::IsDark;
using shelldrive::IsLight;
using shelldrive::IsRed;

// The saved drawing as ezdxf reads it: the audit's error count, then each entity of the model
// space by type and layer; a block reference also with the class it stands for and its block's
// pieces, lines by their ends and texts by their value.
constexpr const char* kReader = R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('AUDIT', len(d.audit().errors))
for e in d.modelspace():
    print(e.dxftype(), e.dxf.layer)
    if e.dxftype() != 'INSERT':
        continue
    for tags in e.get_xdata('KVDRAW_CUSTOM_ENTITY_CLASSNAME') if e.has_xdata(
            'KVDRAW_CUSTOM_ENTITY_CLASSNAME') else []:
        print('CLASS', tags.value)
    for p in d.blocks.get(e.dxf.name):
        if p.dxftype() == 'LINE':
            print('LINE %.3f %.3f %.3f %.3f' % (p.dxf.start[0], p.dxf.start[1], p.dxf.end[0],
                                                p.dxf.end[1]))
        elif p.dxftype() == 'TEXT':
            print('TEXT', p.dxf.text)
        else:
            print(p.dxftype())
    # The text is the distance of the two measured points, the extension lines' feet.
    feet = [p.dxf.start for p in d.blocks.get(e.dxf.name) if p.dxftype() == 'LINE']
    texts = [p.dxf.text for p in d.blocks.get(e.dxf.name) if p.dxftype() == 'TEXT']
    print('MEASURED', any('%.2f' % a.distance(b) in texts for a in feet for b in feet))
)PY";

// Red pixels per column of the box.
std::vector<int> InkColumns(const kvtest::XWindowPixels& pixels, int left, int right, int top,
                            int bottom) {
  std::vector<int> ink;
  for (int x = left; x < right; ++x) ink.push_back(Count(pixels, x, top, x + 1, bottom, IsRed));
  return ink;
}

// Whether the glyphs of a run of ink differ: the runs of inked columns, a glyph each (or a part
// of one), do not all hold the same ink. One placeholder drawn for every character would.
bool GlyphsDiffer(const std::vector<int>& ink) {
  std::vector<int> runs;
  int run = 0;
  for (size_t i = 0; i <= ink.size(); ++i) {
    if (i < ink.size() && ink[i] > 0) {
      run += ink[i];
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  if (runs.size() < 2) return false;
  const auto [least, most] = std::minmax_element(runs.begin(), runs.end());
  return *least * 2 < *most;
}

class AnnotateShown : public shelldrive::ShownProgram {
 protected:
  AnnotateShown() : ShownProgram("annotateshown", "annotate") {}
  void SetUp() override {
    MakeDrawing("annotate52(2017)x64.kpl",
                "import ezdxf, sys\n"
                "d = ezdxf.new('R2010')\n"
                "m = d.modelspace()\n"
                "m.add_line((0, 0), (100, 100), dxfattribs={'color': 5})\n"
                "d.saveas(sys.argv[1])\n",
                "plan.dxf");
  }
};

TEST_F(AnnotateShown, TheMeasureBarsAlignButtonAndThreeClicksDrawAndSaveAnAlignedDimension) {
  // The fonts where the user's start script makes them, beside the libraries.
  ASSERT_EQ(kvtest::RunWithDisplay("", {"/usr/bin/python3", kMakeFonts, kFonts}, nullptr), 0);
  ASSERT_NO_FATAL_FAILURE(StartProgram({"--startcmd=Kv_ShowAnnotation", drawing}));
  // The blue line shows once the drawing is read.
  ASSERT_TRUE(WaitFor([&] { return Count(Pixels(), 0, 60, 640, 700, IsBlue) > 20; }));
  // A new user's panes stand in columns of 200 right of the view: the cloud bar, then the
  // measuring bar with its ten buttons, then the advanced tools.
  int viewRight = 0, measureLeft = 0;
  const bool measureShown = WaitFor([&] {
    const kvtest::XWindowPixels now = Pixels();
    viewRight = ViewRight(now, 700);
    measureLeft = viewRight + 200;
    return viewRight > 300 && viewRight + 400 <= now.width &&
           Count(now, measureLeft + 10, 48, measureLeft + 190, 306, IsDark) > 300 &&
           Count(now, measureLeft + 10, 48, measureLeft + 190, 306, IsLight) > 20000;
  });
  const kvtest::XWindowPixels shown = Pixels();
  Keep(shown, "shown");
  ASSERT_TRUE(measureShown) << "the labels of the measuring bar's buttons";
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
  // The measured text, 12 view pixels high, stands over the middle of the dimension line.
  const int textLeft = viewRight / 2 - 80, textRight = viewRight / 2 + 80;
  const std::vector<int> ink = InkColumns(after, textLeft, textRight, 490, 516);
  int inked = 0;
  for (int n : ink) inked += n > 0 ? 1 : 0;
  EXPECT_GT(inked, 25) << "the dimension's text is drawn";
  EXPECT_TRUE(GlyphsDiffer(ink)) << "each character has a glyph of its own (with the text font "
                                    "missing, one placeholder glyph stands for every character)";

  // Saved as DXF through the save-as command typed on the command line: the plain path box
  // (zenity being no part of the machine) takes the file's name.
  const std::string saved = folder.File("aligned.dxf");
  ASSERT_NO_FATAL_FAILURE(SaveAsDxf(saved));
  std::string said;
  ASSERT_NO_FATAL_FAILURE(ReadWithPython(kReader, saved, &said));
  // The line of the drawing, and the dimension as a reference to the block of its pieces on the
  // dimension layer: the dimension line, the two extension lines, two ticks and the text.
  const std::vector<std::string> expected = {
      "AUDIT 0", "LINE 0",       "INSERT KvDimLayer", "CLASS KvCADAlignedDimension",
      "TEXT ",   "MEASURED True"};
  for (const std::string& line : expected)
    EXPECT_NE(said.find(line + (line.back() == ' ' ? "" : "\n")), std::string::npos)
        << line << " in\n"
        << said;
  size_t lines = 0;
  for (size_t at = said.find("\nLINE "); at != std::string::npos; at = said.find("\nLINE ", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u + 5u) << said;
  CloseAndExpectExit();
}

}  // namespace
