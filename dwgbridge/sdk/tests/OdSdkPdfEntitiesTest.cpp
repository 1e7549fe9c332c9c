// The PDF exporter draws what the drawing holds: solids filled, hatches as their stored boundary
// loops only, and dimensions through the blocks that hold their graphics (lines, arrowhead
// solids and the measured text). The drawing is ezdxf's, read by the kit's DXF reader; the page
// is rendered in colour by poppler's pdftoppm without smoothing, so every inked pixel has the
// exact colour it was drawn in.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdPdfExport.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

// Two points span the A4 landscape page exactly, so that a drawing unit is a millimetre of the
// page. A red solid square, a blue solid-fill hatch, a cyan hatch with a round island (an edge
// loop) and a green linear dimension whose block ezdxf renders: extension and dimension lines,
// arrowhead blocks of a solid, and the measurement "100" centred in the dimension line's gap.
// The block's measurement is kept as a single-line text centred on the gap, as files made by
// other programs hold it, so that the page draws only what the block stores.
const char* const kEntities = R"(import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
m.add_point((0, 0))
m.add_point((297, 210))
m.add_solid([(20, 20), (60, 20), (20, 60), (60, 60)], dxfattribs={'color': 1})
h = m.add_hatch(color=5)
h.paths.add_polyline_path([(150, 130), (200, 130), (200, 180), (150, 180)], is_closed=True)
i = m.add_hatch(color=4)
i.paths.add_polyline_path([(220, 120), (280, 120), (280, 180), (220, 180)], is_closed=True)
i.paths.add_edge_path().add_arc((250, 150), 12, 0, 360)
dim = m.add_linear_dim(base=(90, 80), p1=(40, 60), p2=(140, 60), dxfattribs={'color': 3},
                       override={'dimtxt': 5, 'dimasz': 5, 'dimexe': 2, 'dimexo': 1, 'dimgap': 1})
dim.render()
block = d.blocks.get(dim.dimension.dxf.geometry)
for e in list(block.query('MTEXT')):
    x, y, height = e.dxf.insert.x, e.dxf.insert.y, e.dxf.char_height
    t = block.add_text(e.plain_text(), dxfattribs={'height': height, 'color': e.dxf.color})
    t.dxf.halign = 1
    t.dxf.insert = (x, y - height / 2)
    t.dxf.align_point = (x, y - height / 2)
    block.delete_entity(e)
if not block.query('TEXT'):
    sys.exit(1)
d.saveas(sys.argv[1])
)";

constexpr int kDpi = 127;  // five pixels a millimetre

constexpr unsigned long kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kCyan = 0x00FFFF,
                        kWhite = 0xFFFFFF;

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
      {"the solid's middle", 40, 40, 10, kRed},
      {"the solid hatch's left loop edge", 150, 155, 1, kBlue},
      {"the solid hatch's top loop edge", 175, 180, 1, kBlue},
      {"the island hatch's outer loop", 220, 150, 1, kCyan},
      {"the island hatch's round island", 262, 150, 1, kCyan},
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

TEST_F(OdSdkPdfEntities, SolidsFillAndHatchesDrawOnlyTheirLoops) {
  // The solid covers its square to the edges, and its arrowheads are filled the same way.
  EXPECT_EQ(Count(40, 40, 18, kRed), Side(18) * Side(18));
  EXPECT_EQ(Ink(30, 63, 1.5), 0);
  EXPECT_EQ(Ink(63, 40, 1.5), 0);
  EXPECT_GE(Count(42.5, 80, 0.6, kGreen), Side(0.6) * Side(0.6) / 2);
  // A hatch's fill is not drawn: inside its loop the paper stays white...
  EXPECT_EQ(Ink(175, 155, 20), 0);
  // ... nor outside it ...
  EXPECT_EQ(Ink(175, 184, 1.5), 0);
  EXPECT_EQ(Ink(146, 155, 1.5), 0);
  // ... and neither between the outer loop and the island nor inside the island.
  EXPECT_EQ(Ink(229, 150, 3), 0);
  EXPECT_EQ(Ink(250, 171, 3), 0);
  EXPECT_EQ(Ink(250, 150, 8), 0);
}

TEST_F(OdSdkPdfEntities, NothingIsDrawnBesideTheDimension) {
  EXPECT_EQ(Ink(90, 140, 20), 0);
  // The dimension line's gap holds only the text: no line runs through above or below it.
  EXPECT_EQ(Ink(90, 86, 1), 0);
  EXPECT_EQ(Ink(90, 74, 1), 0);
  // The centred text sits in the middle of the gap, leaving paper either side of it: a text
  // begun at its alignment point would run to the gap's right end.
  EXPECT_GT(Count(86.5, 80, 1, kGreen), 0);
  EXPECT_EQ(Ink(84, 80, 0.8), 0);
  EXPECT_EQ(Ink(96, 80, 0.8), 0);
}

}  // namespace
