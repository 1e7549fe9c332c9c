// The geometry of a printed page: a print window fitted to the paper, the printer's edges and a
// rectangle as margins, the nudge, the clip in printer pixels and the map from drawing units to
// the paper, and the job's name.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawcore/output/KvPrintPage.h"
#include "drawcore/output/KvPrintWindow.h"

namespace {

constexpr double kA4Width = 210.0;
constexpr double kA4Height = 297.0;
// 600 dpi in pixels per millimetre.
constexpr double k600 = 600 / 25.4;

stuPrintMargins Margins(double left, double top, double right, double bottom) {
  stuPrintMargins m;
  m.left = left;
  m.top = top;
  m.right = right;
  m.bottom = bottom;
  return m;
}

void ExpectMargins(const stuPrintMargins& got, const stuPrintMargins& want) {
  EXPECT_NEAR(got.left, want.left, 1e-6);
  EXPECT_NEAR(got.top, want.top, 1e-6);
  EXPECT_NEAR(got.right, want.right, 1e-6);
  EXPECT_NEAR(got.bottom, want.bottom, 1e-6);
}

TEST(PrintWindowFit, TheAreaTakesTheLargestCentredRectangleOfItsProportions) {
  struct Case {
    const char* name;
    QyGePoint2d first, second;
    stuPrintMargins before;
    stuPrintMargins after;
  };
  const stuPrintMargins ten = Margins(1000, 1000, 1000, 1000);
  const Case cases[] = {
      // 190 mm wide and 277 high: a square fills the width, centred down the page.
      {"square", {0, 0}, {50, 50}, ten, Margins(1000, 5350, 1000, 5350)},
      {"corners in any order", {50, 50}, {0, 0}, ten, Margins(1000, 5350, 1000, 5350)},
      // One wide by four high fills the height: 277 high, 69.25 wide.
      {"tall", {0, 0}, {1, 4}, ten, Margins(7037.5, 1000, 7037.5, 1000)},
      // Uneven margins: the fit is centred in what they leave, not on the paper.
      {"uneven", {0, 0}, {10, 10}, Margins(2000, 3000, 0, 1000), Margins(2000, 6350, 0, 4350)},
      // Nothing to fit: the margins stay.
      {"flat area", {0, 0}, {10, 0.00001}, ten, ten},
      {"no width", {3, 0}, {3, 10}, ten, ten},
      {"no paper left",
       {0, 0},
       {1, 1},
       Margins(10500, 1000, 10500, 1000),
       Margins(10500, 1000, 10500, 1000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stuPrintMargins m = c.before;
    KvPrintWindow::FitAreaToPaper(c.first, c.second, m, kA4Width, kA4Height);
    ExpectMargins(m, c.after);
  }
}

TEST(PrintWindowFit, TheNudgeMovesTheAreaLeftAndUpOrOnlyShrinksIt) {
  struct Case {
    stuPrintMargins before;
    stuPrintMargins after;
  };
  const Case cases[] = {
      {Margins(1000, 5350, 1000, 5350), Margins(990, 5340, 1010, 5360)},
      // At 0.1 mm or less the left and top stay: the printable area loses 0.1 mm.
      {Margins(10, 10, 0, 0), Margins(10, 10, 10, 10)},
      {Margins(0, 10.5, 500, 0), Margins(0, 0.5, 510, 10)},
  };
  for (const Case& c : cases) {
    stuPrintMargins m = c.before;
    KvPrintWindow::Nudge(m);
    ExpectMargins(m, c.after);
  }
}

TEST(PrintWindowFit, MarginsComeFromTheRectangleOrThePrintersEdges) {
  const RECT rect{15, 20, 195, 280};
  ExpectMargins(KvPrintWindow::RectMarginsMm(rect, false, kA4Width, kA4Height),
                Margins(15, 20, 195, 280));
  // As an area: the right and bottom edges are measured from the paper's upper-left corner.
  ExpectMargins(KvPrintWindow::RectMarginsMm(rect, true, kA4Width, kA4Height),
                Margins(15, 20, 15, 17));
  // A4 at 600 dpi: 4960 x 7016 pixels of paper, 4760 x 6800 printable at (100, 120).
  KvPrinterCaps caps;
  caps.dotsPerInchX = caps.dotsPerInchY = 600;
  caps.paperWidth = 4960;
  caps.paperHeight = 7016;
  caps.printableWidth = 4760;
  caps.printableHeight = 6800;
  caps.offsetX = 100;
  caps.offsetY = 120;
  ExpectMargins(KvPrintWindow::DeviceMarginsMm(caps),
                Margins(100 / k600, 120 / k600, 100 / k600, 96 / k600));
  ExpectMargins(KvPrintWindow::DeviceMarginsMm(KvPrinterCaps()), Margins(0, 0, 0, 0));
}

// A job on A4 with margins 10 mm left, 14.4 mm top, 18 mm right and 20 mm bottom, at 2 drawing
// units a millimetre from the origin (100, 50).
class PrintPageGeometry : public ::testing::Test {
 protected:
  PrintPageGeometry() {
    job.paperWidth = kA4Width;
    job.paperHeight = kA4Height;
    job.margins = Margins(1000, 1440, 1800, 2000);
    job.origin = QyGePoint2d(100, 50);
    job.scale = 2;
  }
  stuPrintJob job;
};

TEST_F(PrintPageGeometry, TheClipIsWhatTheMarginsLeaveInWholePixels) {
  const RECT clip = KvPrintPage::ClipRect(job, k600);
  EXPECT_EQ(clip.left, 236);     // 10 mm is 236.2 pixels
  EXPECT_EQ(clip.top, 340);      // 14.4 mm: 340.2
  EXPECT_EQ(clip.right, 4535);   // 192 mm: 4535.4
  EXPECT_EQ(clip.bottom, 6543);  // 277 mm: 6543.3
}

TEST_F(PrintPageGeometry, DrawingPointsGoToPaperPixelsFromTheLowerLeftUpwards) {
  struct Case {
    const char* name;
    double angle;
    QyGePoint2d point;
    double paperX, paperY;  // millimetres from the left and bottom edges
  };
  const double quarter = std::numbers::pi / 2;
  const Case cases[] = {
      {"origin", 0, {100, 50}, 10, 20},
      {"2 units right", 0, {102, 50}, 11, 20},
      {"2 units up", 0, {100, 52}, 10, 21},
      // The window turned a quarter: its x runs up the drawing.
      {"turned origin", quarter, {100, 50}, 10, 20},
      {"turned along", quarter, {100, 52}, 11, 20},
      {"turned across", quarter, {98, 50}, 10, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    job.angle = c.angle;
    const QyGePoint2d pixel = KvPrintPage::DrawingToPaper(job, k600) * c.point;
    EXPECT_NEAR(pixel.x, c.paperX * k600, 1e-6);
    EXPECT_NEAR(pixel.y, c.paperY * k600, 1e-6);
  }
}

TEST_F(PrintPageGeometry, TheFarCornerIsThePrintableSizeAtTheScaleTurnedWithTheWindow) {
  // 182 by 262.6 mm printable at 2 units a millimetre.
  QyGePoint2d far = KvPrintPage::FarCorner(job);
  EXPECT_NEAR(far.x, 100 + 364, 1e-9);
  EXPECT_NEAR(far.y, 50 + 525.2, 1e-9);
  job.angle = std::numbers::pi / 2;
  far = KvPrintPage::FarCorner(job);
  EXPECT_NEAR(far.x, 100 - 525.2, 1e-9);
  EXPECT_NEAR(far.y, 50 + 364, 1e-9);
  // The far corner lands on the clip's upper-right corner.
  job.angle = 0.3;
  const QyGePoint2d pixel = KvPrintPage::DrawingToPaper(job, k600) * KvPrintPage::FarCorner(job);
  EXPECT_NEAR(pixel.x, (kA4Width - 18) * k600, 1e-6);
  EXPECT_NEAR(pixel.y, (kA4Height - 14.4) * k600, 1e-6);
}

TEST(PrintJobName, TheDocumentsFileNameJoinsTheBuildsNameUnlessANameIsGiven) {
  struct Case {
    const wchar_t* file;
    const wchar_t* given;
    const wchar_t* want;
  };
  const Case cases[] = {
      {L"/d/a.dxf", nullptr, L"KvCAD-打印,文档名：/d/a.dxf"},
      {L"", nullptr, L"KvCAD-打印"},
      {L"/d/a.dxf", L"", L"KvCAD-打印,文档名：/d/a.dxf"},
      {L"/d/a.dxf", L"mine", L"mine"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KvPrintPage::JobName(CString(L"KvCAD"), CString(c.file), c.given), CString(c.want));
}

}  // namespace
