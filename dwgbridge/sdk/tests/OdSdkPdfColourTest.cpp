// The PDF exporter draws each entity in its own colour: a true colour as it is, an index through
// the colour table, by layer through the layer, by block through the inserting reference, and
// white (index 7) in black on the white page. The drawing is ezdxf's, read by the kit's DXF
// reader; the page is rendered in colour by poppler's pdftoppm without smoothing, so every inked
// pixel has the exact colour it was drawn in.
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
// page. A red circle, a line by layer on a blue layer, a text of index 7, a true-colour line, and
// a green reference to a block of a line by block and a line by layer.
const char* const kColours = R"(import sys, ezdxf
d = ezdxf.new('R2010')
d.layers.add('BLUE', color=5)
m = d.modelspace()
m.add_point((0, 0))
m.add_point((297, 210))
m.add_circle((60, 150), 20, dxfattribs={'color': 1})
m.add_line((30, 50), (120, 50), dxfattribs={'layer': 'BLUE'})
m.add_text('HELLO', dxfattribs={'height': 12, 'insert': (170, 150), 'color': 7})
m.add_line((170, 100), (270, 100), dxfattribs={'true_color': ezdxf.rgb2int((255, 128, 0))})
b = d.blocks.new('MARK')
b.add_line((0, 0), (80, 0), dxfattribs={'color': 0})
b.add_line((0, -20), (80, -20), dxfattribs={'layer': 'BLUE'})
m.add_blockref('MARK', (180, 50), dxfattribs={'color': 3})
d.saveas(sys.argv[1])
)";

constexpr int kDpi = 127;  // five pixels a millimetre

class OdSdkPdfColours : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo or pdftoppm missing";
    if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing";
    const std::string script = folder.Write("make.py", kColours);
    drawing = folder / "colours.dxf";
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + drawing + "'").c_str()), 0);
  }

  // The drawing's model space exported on the A4 page, rendered.
  kvtest::ColourPicture Export() {
    ExHostAppServices services;
    OdDbDatabasePtr db = services.readFile(OdString(drawing));
    PDFExportParams params;
    params.database = db.get();
    params.layouts = {OdString("Model")};
    params.pageParams = {OdGsPageParams(297, 210)};
    const std::string path = folder / "colours.pdf";
    ExSystemServices system;
    params.output = system.createFile(OdString(path), true);
    OdPdfExportModulePtr module = odrxDynamicLinker()->loadModule("TD_PdfExport");
    EXPECT_EQ(module->create()->exportPdf(params), 0u);
    params.output = OdStreamBufPtr();
    return kvtest::RenderPdfPageInColour(path, 1, kDpi);
  }

  // The pixels of the colour within the radius (millimetres) of the drawing point.
  static int Count(const kvtest::ColourPicture& page, double x, double y, double radius,
                   unsigned long colour) {
    return page.countNear(static_cast<int>(x * 5), page.height - static_cast<int>(y * 5),
                          static_cast<int>(radius * 5),
                          [colour](unsigned long pixel) { return pixel == colour; });
  }

  kvtest::TempFolder folder{"odsdkpdfcolour"};
  std::string drawing;
};

constexpr unsigned long kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kOrange = 0xFF8000,
                        kBlack = 0x000000, kWhite = 0xFFFFFF;

TEST_F(OdSdkPdfColours, EachEntityIsDrawnInItsColourWhereItLies) {
  const kvtest::ColourPicture page = Export();
  ASSERT_NEAR(page.width, 1485, 1);
  ASSERT_NEAR(page.height, 1050, 1);
  const struct {
    const char* what;
    double x, y;
    unsigned long colour;
  } cases[] = {
      {"the circle's left, by index", 40, 150, kRed},
      {"the circle's top", 60, 170, kRed},
      {"the line by layer", 75, 50, kBlue},
      {"the text of index 7", 185, 155, kBlack},
      {"the true-colour line", 220, 100, kOrange},
      {"the block's line by block, as the reference", 220, 50, kGreen},
      {"the block's line by layer", 220, 30, kBlue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_GT(Count(page, c.x, c.y, 3, c.colour), 0);
    // Nothing else is drawn there: every pixel is the entity's colour or the white paper.
    EXPECT_EQ(Count(page, c.x, c.y, 3, c.colour) + Count(page, c.x, c.y, 3, kWhite), 31 * 31);
  }
  // The circle's centre stays white, and no red shows away from the circle.
  EXPECT_EQ(Count(page, 60, 150, 5, kWhite), 51 * 51);
  EXPECT_EQ(Count(page, 220, 100, 40, kRed), 0);
}

}  // namespace
