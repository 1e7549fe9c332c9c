// The PDF exporter draws multi-line texts as their lines, hatches as their fill or their pattern
// inside their loops, and dimensions through their blocks (lines, arrowheads and the measured
// text). The drawing is ezdxf's, read by the kit's DXF reader; the page is rendered in colour by
// poppler's pdftoppm without smoothing, so every inked pixel has the exact colour it was drawn in.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdPdfExport.h"
#include "dwgbridge/sdk/OdPdfHatchLines.h"
#include "dwgbridge/sdk/OdPdfMTextLines.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

// Two points span the A4 landscape page exactly, so that a drawing unit is a millimetre of the
// page. A red text of two lines (the first with font and colour codes, which print nothing and
// do not recolour it), a yellow text turned a quarter turn up from its bottom-left corner, a
// blue solid hatch, a magenta pattern hatch, a cyan solid hatch with a
// round island (an edge loop) and a green linear dimension
// whose block ezdxf renders: extension and dimension lines, arrowhead blocks of a solid, and the
// measurement "100" centred in the dimension line's gap.
const char* const kEntities = R"(import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
m.add_point((0, 0))
m.add_point((297, 210))
m.add_mtext('{\\fArial|b1;\\C5;FIRST}\\P\\H1x;SECOND',
            dxfattribs={'char_height': 8, 'insert': (30, 190), 'color': 1, 'attachment_point': 1})
m.add_mtext('UP', dxfattribs={'char_height': 8, 'insert': (20, 20), 'color': 2,
                              'attachment_point': 7, 'rotation': 90})
h = m.add_hatch(color=5)
h.paths.add_polyline_path([(150, 130), (200, 130), (200, 180), (150, 180)], is_closed=True)
p = m.add_hatch(color=6)
p.set_pattern_fill('ANSI31', color=6, scale=1)
p.paths.add_polyline_path([(220, 20), (280, 20), (280, 60), (220, 60)], is_closed=True)
i = m.add_hatch(color=4)
i.paths.add_polyline_path([(220, 120), (280, 120), (280, 180), (220, 180)], is_closed=True)
i.paths.add_edge_path().add_arc((250, 150), 12, 0, 360)
dim = m.add_linear_dim(base=(90, 80), p1=(40, 60), p2=(140, 60), dxfattribs={'color': 3},
                       override={'dimtxt': 5, 'dimasz': 5, 'dimexe': 2, 'dimexo': 1, 'dimgap': 1})
dim.render()
d.saveas(sys.argv[1])
)";

constexpr int kDpi = 127;  // five pixels a millimetre

constexpr unsigned long kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kMagenta = 0xFF00FF,
                        kCyan = 0x00FFFF, kYellow = 0xFFFF00, kWhite = 0xFFFFFF;

class OdSdkPdfEntities : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!kvtest::HavePoppler() || !kvtest::HaveEzdxf()) return;
    folder = new kvtest::TempFolder("odsdkpdfents");
    const std::string script = folder->Write("make.py", kEntities);
    const std::string drawing = *folder / "entities.dxf";
    if (std::system(("/usr/bin/python3 '" + script + "' '" + drawing + "'").c_str()) != 0) return;
    ExHostAppServices services;
    OdDbDatabasePtr db = services.readFile(OdString(drawing));
    PDFExportParams params;
    params.database = db.get();
    params.layouts = {OdString("Model")};
    params.pageParams = {OdGsPageParams(297, 210)};
    const std::string path = *folder / "entities.pdf";
    ExSystemServices system;
    params.output = system.createFile(OdString(path), true);
    OdPdfExportModulePtr module = odrxDynamicLinker()->loadModule("TD_PdfExport");
    if (module->create()->exportPdf(params) != 0) return;
    params.output = OdStreamBufPtr();
    page = new kvtest::ColourPicture(kvtest::RenderPdfPageInColour(path, 1, kDpi));
  }
  static void TearDownTestSuite() {
    delete page;
    page = nullptr;
    delete folder;
    folder = nullptr;
  }
  void SetUp() override {
    if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo or pdftoppm missing";
    if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing";
    ASSERT_NE(page, nullptr) << "the drawing was not made or not exported";
  }

  // The pixels of the colour within the radius (millimetres) of the drawing point.
  static int Count(double x, double y, double radius, unsigned long colour) {
    return page->countNear(static_cast<int>(x * 5), page->height - static_cast<int>(y * 5),
                           static_cast<int>(radius * 5),
                           [colour](unsigned long pixel) { return pixel == colour; });
  }
  // The pixels of any colour but the paper's within the radius.
  static int Ink(double x, double y, double radius) {
    return page->countNear(static_cast<int>(x * 5), page->height - static_cast<int>(y * 5),
                           static_cast<int>(radius * 5),
                           [](unsigned long pixel) { return pixel != kWhite; });
  }
  // The side of the square Count looks at, in pixels.
  static int Side(double radius) { return 2 * static_cast<int>(radius * 5) + 1; }

  static kvtest::TempFolder* folder;
  static kvtest::ColourPicture* page;
};

kvtest::TempFolder* OdSdkPdfEntities::folder = nullptr;
kvtest::ColourPicture* OdSdkPdfEntities::page = nullptr;

TEST_F(OdSdkPdfEntities, EachEntityInksItsColourWhereItLies) {
  const struct {
    const char* what;
    double x, y, radius;
    unsigned long colour;
  } cases[] = {
      {"the text's first line, under its top-left location", 40, 186, 3, kRed},
      {"the text's second line, a line spacing lower", 40, 172, 3, kRed},
      {"the turned text, left of its baseline going up", 17, 26, 2, kYellow},
      {"the solid hatch's middle", 175, 155, 10, kBlue},
      {"the pattern hatch's middle", 250, 40, 8, kMagenta},
      {"the dimension's first extension line", 40, 70, 2, kGreen},
      {"the dimension's second extension line", 140, 70, 2, kGreen},
      {"the dimension line", 60, 80, 2, kGreen},
      {"the first arrowhead", 42.5, 80, 1, kGreen},
      {"the measured text in the dimension line's gap", 90, 80, 2, kGreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_GT(Count(c.x, c.y, c.radius, c.colour), 0);
    // Nothing else is drawn there: every pixel is the entity's colour or the white paper.
    EXPECT_EQ(Count(c.x, c.y, c.radius, c.colour) + Count(c.x, c.y, c.radius, kWhite),
              Side(c.radius) * Side(c.radius));
  }
}

TEST_F(OdSdkPdfEntities, FillsFillAndPatternsStayInsideTheirLoops) {
  // The solid fill covers its square to the edges...
  EXPECT_EQ(Count(175, 155, 24, kBlue), Side(24) * Side(24));
  // ... an island stays open inside its outer loop ...
  EXPECT_EQ(Count(250, 150, 8, kWhite), Side(8) * Side(8));
  EXPECT_EQ(Count(226, 150, 3, kCyan), Side(3) * Side(3));
  EXPECT_EQ(Count(250, 174, 3, kCyan), Side(3) * Side(3));
  // ... the pattern leaves paper between its lines ...
  EXPECT_GT(Count(250, 40, 8, kWhite), 0);
  // ... and no ink lies just outside either hatch.
  EXPECT_EQ(Ink(175, 183, 1.5), 0);
  EXPECT_EQ(Ink(147, 155, 1.5), 0);
  EXPECT_EQ(Ink(250, 63, 1.5), 0);
  EXPECT_EQ(Ink(283, 40, 1.5), 0);
  EXPECT_EQ(Ink(217, 40, 1.5), 0);
}

TEST_F(OdSdkPdfEntities, NothingIsDrawnBetweenOrBesideTheEntities) {
  // Between the text's lines, right of the short first line, and in the open page.
  EXPECT_EQ(Ink(40, 178.5, 1), 0);
  EXPECT_EQ(Ink(80, 186, 3), 0);
  EXPECT_EQ(Ink(90, 140, 20), 0);
  // The turned text does not run along the X axis nor hang below its corner.
  EXPECT_EQ(Ink(32, 23, 2.5), 0);
  EXPECT_EQ(Ink(17, 14, 2.5), 0);
  // The dimension line's gap holds only the text: no line runs through above or below it.
  EXPECT_EQ(Ink(90, 86, 1), 0);
  EXPECT_EQ(Ink(90, 74, 1), 0);
}

TEST(OdPdfMTextLines, FormatCodesAreDroppedAndBreaksEndLines) {
  const struct {
    const char* contents;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},
      {"PLAIN", {"PLAIN"}},
      {"ONE\\PTWO\\PTHREE", {"ONE", "TWO", "THREE"}},
      {"{\\fArial|b1|i0;\\H2.5x;\\C1;BIG} \\W0.8;\\Q10;\\T1.1;\\A1;small", {"BIG small"}},
      {"\\Lunder\\l \\Oover\\o \\Kstrike\\k", {"under over strike"}},
      {"a\\{b\\}c\\\\d", {"a{b}c\\d"}},
      {"1\\S1^2;\" and \\S3/4; and \\S5#8;", {"11/2\" and 3/4 and 5/8"}},
      {"%%c10 %%d %%p0.1 100%%%",
       {"\xC3\x98"
        "10 \xC2\xB0 \xC2\xB1"
        "0.1 100%"}},
      {"\\U+00B0C\\~X",
       {"\xC2\xB0"
        "C X"}},
      {"\\pxi-3,l3,t4;item\\Nnext column", {"item", "next column"}},
      {"above\\Xbelow", {"above", "below"}},
      // An argument never ended and a lone backslash print nothing and end safely.
      {"text\\H3", {"text"}},
      {"end\\", {"end\\"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contents);
    EXPECT_EQ(OdPdfMText::lines(c.contents), c.lines);
  }
}

// A dashed pattern over a square: one segment a dash of each line that crosses the box, the
// dashes lined up from the line's origin and cut at the box; a pattern too dense to draw is
// refused, so that the page shows the boundary instead.
TEST(OdPdfHatchLines, DashesAreCutAtTheBoxAndDensePatternsRefused) {
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdHatchPatternLine line;
  line.m_patternOffset = OdGeVector2d(0, 1);
  line.m_dashes = {2, -1};
  hatch->setPattern(OdDbHatch::kCustomDefined, "DASHED", 0.0, 1.0, {line});
  std::vector<OdPdfHatch::Segment> segments;
  ASSERT_TRUE(
      OdPdfHatch::patternSegments(*hatch, OdGePoint2d(0, 0), OdGePoint2d(10, 10), 1000, segments));
  // Eleven lines (y = 0 to 10), each with the dashes [0,2], [3,5], [6,8] and [9,10].
  ASSERT_EQ(segments.size(), 44u);
  for (const OdPdfHatch::Segment& s : segments) {
    EXPECT_EQ(s.from.y, s.to.y);
    EXPECT_GE(s.from.x, 0.0);
    EXPECT_LE(s.to.x, 10.0);
    EXPECT_LE(s.to.x - s.from.x, 2.0 + 1e-9);
  }
  EXPECT_EQ(segments.back().from.x, 9.0);
  EXPECT_EQ(segments.back().to.x, 10.0);

  line.m_patternOffset = OdGeVector2d(0, 1e-7);
  hatch->setPattern(OdDbHatch::kCustomDefined, "DENSE", 0.0, 1.0, {line});
  EXPECT_FALSE(
      OdPdfHatch::patternSegments(*hatch, OdGePoint2d(0, 0), OdGePoint2d(10, 10), 1000, segments));
  EXPECT_TRUE(segments.empty());
  line.m_patternOffset = OdGeVector2d(0, 1);
  line.m_dashes = {1e-9, -1e-9};
  hatch->setPattern(OdDbHatch::kCustomDefined, "FINE", 0.0, 1.0, {line});
  EXPECT_FALSE(OdPdfHatch::patternSegments(*hatch, OdGePoint2d(0, 0), OdGePoint2d(1e9, 1e9), 1000,
                                           segments));
}

}  // namespace
