// A window of a control's drawing printed through the static face on a test's printer (A4 and
// A3 at 600 dpi with unprintable edges): on a named printer and paper with margins in
// millimetres, or into a printer device context the caller made; the active view printed into a
// rectangle of a page. pdfinfo and pdftoppm read the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/output/CKvPrintPageHeader.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/UiPrinterTable.h"
#include "platform/ui/WinSpool.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

namespace {

constexpr wchar_t kPrinter[] = L"Office Laser";
// Device pixels of the printer's unprintable edges, and its pixels in a picture pixel at 100 dpi.
constexpr int kOffsetX = 100;
constexpr int kOffsetY = 120;
constexpr int kShrink = 6;

// Red lines from (0, 0) to (100, 50) and across, a frame around them and a line far beyond: the
// frame's sides lie on the window's edges, so a print of the window draws ink up to the clip all
// round.
constexpr const char* kDrawing = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
red = {'color': 1}
m.add_line((0, 0), (100, 50), dxfattribs=red)
m.add_line((0, 50), (100, 0), dxfattribs=red)
m.add_lwpolyline([(0, 0), (100, 0), (100, 50), (0, 50)], close=True, dxfattribs=red)
m.add_line((-500, 25), (500, 25), dxfattribs=red)
d.saveas(sys.argv[1])
)PY";

// A line one printer pixel wide only lightens the 100 dpi pixels it crosses: any pixel not
// white is ink.
bool Inked(const kvtest::GreyPicture& page, int x, int y) { return page.at(x, y) < 250; }

struct Ink {
  int inside = 0, outside = 0;
};
// The ink inside and outside a box of device pixels (one picture pixel of slack all round, as
// the picture is scaled down smoothly).
Ink InkAround(const kvtest::GreyPicture& page, const RECT& device) {
  const int left = (device.left + kOffsetX) / kShrink - 1;
  const int top = (device.top + kOffsetY) / kShrink - 1;
  const int right = (device.right + kOffsetX + kShrink - 1) / kShrink + 1;
  const int bottom = (device.bottom + kOffsetY + kShrink - 1) / kShrink + 1;
  Ink ink;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      if (!Inked(page, x, y)) continue;
      if (x >= left && x <= right && y >= top && y <= bottom)
        ++ink.inside;
      else
        ++ink.outside;
    }
  return ink;
}

// The ink box of a page at 100 dpi: left, top, right, bottom.
RECT InkBox(const kvtest::GreyPicture& page) {
  RECT box{page.width, page.height, -1, -1};
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (Inked(page, x, y)) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x);
        box.bottom = std::max<LONG>(box.bottom, y);
      }
  return box;
}

class ControlPrinting : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo and pdftoppm are missing";
    WinSetProfilePath(folder->File("profile.ini"));
    out = folder->MakeFolder("out");
    UiPrinter fake;
    fake.name = kPrinter;
    fake.driver = L"Laser Driver";
    fake.port = L"LPT1:";
    fake.kind = UiPrinterKind::PdfFolder;
    fake.papers = {UiStandardPapers()[0], UiStandardPapers()[1]};  // A4, A3
    fake.offsetX = kOffsetX;
    fake.offsetY = kOffsetY;
    fake.folder = out;
    table = std::make_unique<UiPrinterTableScope>(std::vector<UiPrinter>{fake}, kPrinter);
    control = Make();
    ASSERT_NE(control, nullptr);
    const std::string script = folder->Write("drawing.py", kDrawing);
    const std::string path = folder->File("plan.dxf");
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + path).c_str()), 0);
    ASSERT_NE(KvDraw::OpenWebDwg(control, CString(WinMultiByteToWide(path, CP_UTF8).c_str()),
                                 Qycore::kReadAll, nullptr, false),
              0);
  }
  void TearDown() override {
    table.reset();
    WinSetProfilePath("");
    ControlTest::TearDown();
  }
  std::string Output(const std::string& name) const { return out + "/" + name + ".pdf"; }
  // The printable width of the printer's A4 in whole millimetres, as the device tells it.
  static double GetPrintableWidthMm() {
    HDC dc = MakeDC(DMPAPER_A4);
    const double width = dc != nullptr ? GetDeviceCaps(dc, HORZSIZE) : 0;
    if (dc != nullptr) DeleteDC(dc);
    return width;
  }
  static HDC MakeDC(short paper) {
    HGLOBAL block = UiMakeDevMode(kPrinter);
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(block));
    mode->dmPaperSize = paper;
    mode->dmFields |= DM_PAPERSIZE;
    HDC dc = CreateDCW(nullptr, kPrinter, nullptr, mode);
    UiReleaseGlobal(block);
    return dc;
  }
  struct View {
    QyGePoint2d centre;
    double width = 0, height = 0;
  };
  View CurrentView() const {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> view(
        control->GetDocument()->GetAcitveViewportId(), QyDb::kForRead);
    EXPECT_EQ(view.openStatus(), Qycore::eOk);
    return {view->centerPoint(), view->width(), view->height()};
  }

  std::string out;
  std::unique_ptr<UiPrinterTableScope> table;
  COcxDlg* control = nullptr;
};

TEST_F(ControlPrinting, AWindowPrintsOnTheNamedPaperWithInkOnlyInsideTheMarginsClip) {
  struct Case {
    const char* name;
    const wchar_t* paper;
    int orientation;
    double widthPt, heightPt;
    bool fit;
  };
  const Case cases[] = {
      {"a4", L"A4", 1, 595.3, 841.9, false},
      {"a3", L"A3", 2, 1190.6, 841.9, false},  // landscape
      {"a3-portrait", L"A3", 1, 841.9, 1190.6, true},
      {"a4-any", L"A4", 7, 841.9, 595.3, false},  // neither 1 nor 2: landscape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const View before = CurrentView();
    CRect margins(15, 12, 15, 12);  // millimetres
    const std::wstring job = WinMultiByteToWide(c.name, CP_UTF8);
    ASSERT_EQ(KvDraw::Print(control, QyGePoint3d(100, 50, 0), QyGePoint3d(0, 0, 0), kPrinter,
                            c.paper, c.orientation, &margins, L"x", L"y", job.c_str(), 0, 0,
                            nullptr, 0, nullptr, c.fit),
              1)
        << KvDraw::GetLastError().GetString();
    EXPECT_TRUE(KvDraw::GetLastError().IsEmpty());
    const std::string file = Output(c.name);
    EXPECT_EQ(kvtest::PdfInfo(file)["Pages"], "1");
    const auto sizes = kvtest::PdfPageSizes(file);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NEAR(sizes[0].first, c.widthPt, 1);
    EXPECT_NEAR(sizes[0].second, c.heightPt, 1);
    // The clip: the margins, give or take a device millimetre's rounding.
    const kvtest::GreyPicture page = kvtest::RenderPdfPage(file, 1, 100);
    const int printableWidth = static_cast<int>((c.widthPt / 72 * 600 - 2 * kOffsetX));
    const int printableHeight = static_cast<int>((c.heightPt / 72 * 600 - 2 * kOffsetY));
    const double perMm = 600 / 25.4;
    const RECT clip{static_cast<LONG>(15 * perMm) - 6, static_cast<LONG>(12 * perMm) - 6,
                    printableWidth - static_cast<LONG>(15 * perMm) + 6,
                    printableHeight - static_cast<LONG>(12 * perMm) + 6};
    const Ink ink = InkAround(page, clip);
    EXPECT_EQ(ink.outside, 0);
    EXPECT_GT(ink.inside, 100);
    const View after = CurrentView();
    EXPECT_EQ(after.centre, before.centre);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
  }
}

TEST_F(ControlPrinting, AWindowTooSmallOrAPrinterUnknownIsRefusedWithItsReason) {
  CRect margins(15, 12, 15, 12);
  EXPECT_EQ(KvDraw::Print(control, QyGePoint3d(5, 0, 0), QyGePoint3d(5, 50, 0), kPrinter, L"A4", 1,
                          &margins, nullptr, nullptr, L"thin", 0, 0, nullptr, 0, nullptr, false),
            0);
  EXPECT_EQ(KvDraw::GetLastError(), CString(_T("打印的范围太小,不能进行打印")));
  EXPECT_EQ(KvDraw::Print(control, QyGePoint3d(0, 0, 0), QyGePoint3d(100, 50, 0), L"No Such", L"A4",
                          1, &margins, nullptr, nullptr, L"none", 0, 0, nullptr, 0, nullptr, false),
            0);
  EXPECT_FALSE(KvDraw::GetLastError().IsEmpty());
  // Margins that leave no paper: nothing to fit the window into.
  CRect wide(150, 150, 150, 150);
  EXPECT_EQ(KvDraw::Print(control, QyGePoint3d(0, 0, 0), QyGePoint3d(100, 50, 0), kPrinter, L"A4",
                          1, &wide, nullptr, nullptr, L"none", 0, 0, nullptr, 0, nullptr, false),
            0);
  EXPECT_EQ(KvDraw::GetLastError(), CString(_T("打印的范围太小,不能进行打印")));
  HDC dc = MakeDC(DMPAPER_A4);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(KvDraw::Print2(control, QyGePoint3d(0, 7, 0), QyGePoint3d(100, 7, 0),
                           CRect(1000, 1000, 1000, 1000), dc, nullptr, nullptr, 0, 0),
            0);
  EXPECT_EQ(KvDraw::GetLastError(), CString(_T("打印的范围太小,不能进行打印")));
  DeleteDC(dc);
  for (const char* name : {"thin", "none"}) EXPECT_TRUE(kvtest::ReadFile(Output(name)).empty());
}

// Without a margins rectangle the printer's unprintable edges are the margins: the clip lies
// as far inside the device's pixels as the edges lie outside them.
// Paper is white: an entity the screen shows white (colour 7) prints black, and with
// black-and-white printing on, the red lines print as dark as black ones.
TEST_F(ControlPrinting, WhitePrintsBlackAndBlackAndWhitePrintsEverythingBlack) {
  const auto darkest = [&](const char* job) {
    const std::wstring name = WinMultiByteToWide(job, CP_UTF8);
    EXPECT_EQ(
        KvDraw::Print(control, QyGePoint3d(0, 0, 0), QyGePoint3d(100, 50, 0), kPrinter, L"A4", 2,
                      nullptr, nullptr, nullptr, name.c_str(), 0, 0, nullptr, 0, nullptr, true),
        1)
        << KvDraw::GetLastError().GetString();
    const kvtest::GreyPicture page = kvtest::RenderPdfPage(Output(job), 1, 100);
    int least = 255;
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < page.width; ++x) least = std::min<int>(least, page.at(x, y));
    return least;
  };
  const int red = darkest("red");
  const bool previous = KvDraw::SetBlackAndWhitePrint(true);
  const int blackAndWhite = darkest("blackwhite");
  KvDraw::SetBlackAndWhitePrint(previous);
  EXPECT_LT(blackAndWhite, red - 5) << "red " << red << ", black and white " << blackAndWhite;

  const std::string white = folder->Write("white.py", R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
d.modelspace().add_line((0, 0), (100, 50), dxfattribs={'color': 7})
d.modelspace().add_line((0, 50), (100, 0), dxfattribs={'color': 7})
d.saveas(sys.argv[1])
)PY");
  const std::string path = folder->File("white.dxf");
  ASSERT_EQ(std::system(("/usr/bin/python3 " + white + " " + path).c_str()), 0);
  ASSERT_NE(KvDraw::OpenWebDwg(control, CString(WinMultiByteToWide(path, CP_UTF8).c_str()),
                               Qycore::kReadAll, nullptr, false),
            0);
  EXPECT_LT(darkest("white"), 240) << "the white lines left ink on the paper";
}

TEST_F(ControlPrinting, WithoutMarginsThePrintersEdgesAreTheMargins) {
  ASSERT_EQ(KvDraw::Print(control, QyGePoint3d(0, 0, 0), QyGePoint3d(100, 50, 0), kPrinter, L"A4",
                          2, nullptr, nullptr, nullptr, L"edges", 0, 0, nullptr, 0, nullptr, true),
            1)
      << KvDraw::GetLastError().GetString();
  const kvtest::GreyPicture page = kvtest::RenderPdfPage(Output("edges"), 1, 100);
  const RECT box = InkBox(page);
  ASSERT_GE(box.bottom, 0);
  EXPECT_GE(box.left, (2 * kOffsetX) / kShrink - 1);
  EXPECT_GE(box.top, (2 * kOffsetY) / kShrink - 1);
  EXPECT_LE(box.right, page.width - (2 * kOffsetX) / kShrink + 1);
  EXPECT_LE(box.bottom, page.height - (2 * kOffsetY) / kShrink + 1);
  // Fitted, the window 100 by 50 spans what the edges leave across the landscape page (the
  // paper lying, its edges may have turned with it).
  EXPECT_GT(box.right - box.left, page.width - (4 * std::max(kOffsetX, kOffsetY)) / kShrink - 6);
}

// The control's background picture is painted onto the page over the drawing, inside the clip.
TEST_F(ControlPrinting, TheBackgroundPictureIsPaintedOntoThePageInsideTheClip) {
  const std::string picture = folder->File("ground.png");
  ASSERT_EQ(std::system(("/usr/bin/python3 -c \"from PIL import Image; "
                         "Image.new('RGB', (40, 30), (0, 0, 0)).save('" +
                         picture + "')\"")
                            .c_str()),
            0);
  ASSERT_NE(KvDraw::OpenBackgroundImageFile(control, CPoint(0, 0),
                                            CString(WinMultiByteToWide(picture, CP_UTF8).c_str()),
                                            100, KvDraw::kImagePosFit, false),
            0);
  CRect margins(15, 12, 15, 12);
  ASSERT_EQ(
      KvDraw::Print(control, QyGePoint3d(0, 0, 0), QyGePoint3d(100, 50, 0), kPrinter, L"A4", 1,
                    &margins, nullptr, nullptr, L"ground", 0, 0, nullptr, 0, nullptr, false),
      1)
      << KvDraw::GetLastError().GetString();
  const kvtest::GreyPicture page = kvtest::RenderPdfPage(Output("ground"), 1, 100);
  const double perMm = 600 / 25.4;
  const int printableWidth = static_cast<int>(595.3 / 72 * 600 - 2 * kOffsetX);
  const int printableHeight = static_cast<int>(841.9 / 72 * 600 - 2 * kOffsetY);
  const RECT clip{static_cast<LONG>(15 * perMm) - 6, static_cast<LONG>(12 * perMm) - 6,
                  printableWidth - static_cast<LONG>(15 * perMm) + 6,
                  printableHeight - static_cast<LONG>(12 * perMm) + 6};
  const Ink ink = InkAround(page, clip);
  EXPECT_EQ(ink.outside, 0);
  // The picture, fitted into the page, darkens far more than the drawing's lines.
  EXPECT_GT(ink.inside, page.width * page.height / 4);
}

// Into the caller's device context: the margins in hundredths of a millimetre are fitted to the
// window, so the window 100 by 50 fills the width the 10 mm margins leave of the device's
// printable width, and half that down its middle; the device context stays open for the caller.
TEST_F(ControlPrinting, AWindowPrintsIntoTheCallersDeviceContextFittedToTheMargins) {
  HDC dc = MakeDC(DMPAPER_A4);
  ASSERT_NE(dc, nullptr);
  ASSERT_EQ(KvDraw::Print2(control, QyGePoint3d(100, 50, 0), QyGePoint3d(0, 0, 0),
                           CRect(1000, 1000, 1000, 1000), dc, nullptr, nullptr, 0, 0),
            1)
      << KvDraw::GetLastError().GetString();
  const double across = GetDeviceCaps(dc, HORZSIZE) - 20;
  const double down = GetDeviceCaps(dc, VERTSIZE) - 20;
  DeleteDC(dc);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(out))
    files.push_back(entry.path().string());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(kvtest::PdfInfo(files[0])["Pages"], "1");
  const kvtest::GreyPicture page = kvtest::RenderPdfPage(files[0], 1, 100);
  int top = page.height, bottom = -1, left = page.width, right = -1;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (Inked(page, x, y)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  const double perMm = 100 / 25.4;
  EXPECT_NEAR((right - left) / perMm, across, 1);
  EXPECT_NEAR((bottom - top) / perMm, across / 2, 1);
  // Centred down what the margins leave, which starts 10 mm below the unprintable edge.
  const double edge = kOffsetY / 600.0 * 25.4;
  EXPECT_NEAR(top / perMm - edge - 10, (down - across / 2) / 2, 1);
}

// The active view printed into a rectangle of a page: ink only inside the rectangle.
TEST_F(ControlPrinting, TheActiveViewPrintsIntoARectangleOfAPage) {
  HDC dc = MakeDC(DMPAPER_A4);
  ASSERT_NE(dc, nullptr);
  CDC* page = CDC::FromHandle(dc);
  DOCINFOW info{};
  info.cbSize = sizeof info;
  info.lpszDocName = L"view";
  ASSERT_GT(page->StartDoc(&info), 0);
  ASSERT_GT(page->StartPage(), 0);
  const RECT rect{600, 900, 3000, 2100};
  EXPECT_EQ(KvDraw::PrintEntityInViewToDc(control, page,
                                          CRect(rect.left, rect.top, rect.right, rect.bottom), 0),
            1);
  EXPECT_EQ(KvDraw::PrintEntityInViewToDc(control, page, CRect(0, 0, 0, 100), 0), 0);
  ASSERT_GT(page->EndPage(), 0);
  ASSERT_GT(page->EndDoc(), 0);
  DeleteDC(dc);
  const kvtest::GreyPicture picture = kvtest::RenderPdfPage(Output("view"), 1, 100);
  const Ink ink = InkAround(picture, rect);
  EXPECT_EQ(ink.outside, 0);
  EXPECT_GT(ink.inside, 100);
}

// Around a centre at a scale: a scale of 0 prints (at 1e-6 units a millimetre, a window too
// small for the view to show anything) rather than failing; a page header is printed on the page
// outside the clip, in the top margin.
TEST_F(ControlPrinting, AroundACentreAtAScaleWithAHeaderOutsideTheClip) {
  CRect margins(20, 20, 20, 20);
  QyGePoint3d centre(50, 25, 0);
  CKvPrintPageHeader header;
  header.Add(CString(_T("PLAN 7")), CString(_T("DejaVu Sans")), 6, CKvPrintPageHeader::TopLeft);
  struct Case {
    const char* name;
    double scale;
    CKvPrintPageHeader* header;
  };
  const Case cases[] = {{"half", 0.5, nullptr}, {"zero", 0, nullptr}, {"headed", 1, &header}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring job = WinMultiByteToWide(c.name, CP_UTF8);
    ASSERT_EQ(KvDraw::Print(control, QyGePoint3d(0, 0, 0), QyGePoint3d(0, 0, 0), kPrinter, L"A4", 1,
                            &margins, nullptr, nullptr, job.c_str(), 0, 0, &centre, c.scale,
                            c.header, false),
              1)
        << KvDraw::GetLastError().GetString();
    const kvtest::GreyPicture page = kvtest::RenderPdfPage(Output(c.name), 1, 100);
    const double perMm = 100 / 25.4;
    const RECT box = InkBox(page);
    const int clipTop = static_cast<int>((kOffsetY / 600.0 * 25.4 + 20) * perMm);
    if (c.header != nullptr) {
      // The header's text lies one millimetre in from the printable area's top, above the clip.
      EXPECT_LT(box.top, clipTop - 5);
    } else if (box.bottom >= 0) {
      EXPECT_GE(box.top, clipTop - 1);
    }
    EXPECT_EQ(kvtest::PdfInfo(Output(c.name))["Pages"], "1");
    if (c.scale == 0.5) {
      // 162 mm of the clip's width at half a unit a millimetre: the line y = 25 through the
      // centre runs across it, the frame (100 units, 200 mm) beyond it.
      EXPECT_NEAR((box.right - box.left) / perMm, GetPrintableWidthMm() - 40, 1.5);
    }
  }
}

// A view turned a quarter: printed unturned the window 100 by 50 lies wide on the page, along
// the view's twist it stands upright.
TEST_F(ControlPrinting, ThePrintFollowsTheViewsTwistOnlyWhenAsked) {
  KvViewData* view = control->GetDocument()->ViewData();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->SetViewAng(std::numbers::pi / 2));
  struct Case {
    double rotationMode;
    bool wide;
  };
  for (const Case& c : {Case{0, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.rotationMode);
    for (const auto& entry : std::filesystem::directory_iterator(out))
      std::filesystem::remove(entry.path());
    HDC dc = MakeDC(DMPAPER_A4);
    ASSERT_NE(dc, nullptr);
    ASSERT_EQ(
        KvDraw::Print2(control, QyGePoint3d(0, 0, 0), QyGePoint3d(100, 50, 0),
                       CRect(1000, 1000, 1000, 1000), dc, nullptr, nullptr, 0, c.rotationMode),
        1);
    DeleteDC(dc);
    const auto first = std::filesystem::directory_iterator(out);
    ASSERT_NE(first, std::filesystem::directory_iterator());
    const RECT box = InkBox(kvtest::RenderPdfPage(first->path().string(), 1, 100));
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    if (c.wide)
      EXPECT_GT(width, height);
    else
      EXPECT_LT(width, height);
  }
}

}  // namespace
