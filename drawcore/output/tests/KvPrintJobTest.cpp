// Printing a drawing's window: the entities a job collects (not those of layers that are not
// plottable) with the view left as it was, and a page drawn through the map from drawing units to
// the paper.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/output/KvPrintPage.h"
#include "cadapi/draw/KvOwnDisplay.h"
#include "drawcore/output/CKvPrintGraphData.h"
#include "drawcore/output/CKvPrintPageHeader.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "drawcore/output/CKvPrintingDialog.h"
#include "drawcore/output/KvPrintJob.h"
#include "drawcore/output/KvPrintPageDraw.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "base/core/KvError.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CDC.h"
#include "platform/ui/UiPrinterDC.h"
#include "platform/ui/UiPrinterTable.h"
#include "platform/ui/WinSpool.h"
#include "platform/win/CodePage.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A drawing of a red line from (10, 10) to (90, 10) on layer 0 and a blue one from (10, 30) to
// (90, 30) on the layer "hidden", which is not plotted.
class PrintJobDrawing : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    hidden = AddLayer(L"hidden", false);
    red = AddLine(QyGePoint3d(10, 10, 0), QyGePoint3d(90, 10, 0), 1, QyDbObjectId());
    blue = AddLine(QyGePoint3d(10, 30, 0), QyGePoint3d(90, 30, 0), 5, hidden);
    Kv::Regen(doc->QyApDoc(), QyDbObjectId());
  }
  QyDbObjectId AddLayer(const wchar_t* name, bool plottable) {
    QyDbObjectPointer<QyDbLayerTable> table(doc->DataBase()->layerTableId(), QyDb::kForWrite);
    auto* layer = new QyDbLayerTableRecord();
    layer->setName(name);
    layer->setIsPlottable(plottable);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Qycore::eOk);
    layer->close();
    return id;
  }
  QyDbObjectId AddLine(const QyGePoint3d& from, const QyGePoint3d& to, int colour,
                       const QyDbObjectId& layer) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(doc->DataBase()->modelSpace(), QyDb::kForWrite);
    auto* line = new QyDbLine(from, to);
    QyCmColor index;
    index.setColorIndex(static_cast<uint16_t>(colour));
    line->setColor(index);
    if (!layer.isNull()) line->setLayer(layer);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
    line->close();
    return id;
  }
  struct View {
    QyGePoint2d centre;
    double width = 0, height = 0;
  };
  View CurrentView() const {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> view(doc->GetAcitveViewportId(), QyDb::kForRead);
    EXPECT_EQ(view.openStatus(), Qycore::eOk);
    return {view->centerPoint(), view->width(), view->height()};
  }

  QyDbObjectId hidden, red, blue;
};

TEST_F(PrintJobDrawing, EntitiesOnLayersThatAreNotPlottedAreLeftOutAndTheViewStays) {
  const View before = CurrentView();
  const QyArray<QyDbObjectId> ids =
      KvPrintPageDraw::CollectPrintIds(doc, QyGePoint2d(0, 0), QyGePoint2d(100, 50));
  ASSERT_EQ(ids.length(), 1);
  EXPECT_EQ(ids[0], red);
  // Once the layer is plotted the blue line is printed too; a window beside both finds nothing.
  {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(hidden, QyDb::kForWrite);
    layer->setIsPlottable(true);
  }
  EXPECT_EQ(KvPrintPageDraw::CollectPrintIds(doc, QyGePoint2d(0, 0), QyGePoint2d(100, 50)).length(),
            2);
  EXPECT_EQ(
      KvPrintPageDraw::CollectPrintIds(doc, QyGePoint2d(200, 200), QyGePoint2d(300, 300)).length(),
      0);
  const View after = CurrentView();
  // Written back through the view's maps, the window may differ in its last digits.
  EXPECT_NEAR(after.centre.x, before.centre.x, 1e-9 * before.width);
  EXPECT_NEAR(after.centre.y, before.centre.y, 1e-9 * before.width);
  EXPECT_NEAR(after.width, before.width, 1e-9 * before.width);
  EXPECT_NEAR(after.height, before.height, 1e-9 * before.height);
}

// A page of 100 by 50 mm at 2 pixels a millimetre, printed at 1 unit a millimetre from the
// origin with 5 mm margins: the red line lies 15 mm above the paper's bottom edge, from 15 mm to
// 95 mm across.
TEST_F(PrintJobDrawing, APageIsDrawnWhereTheMapFromDrawingToPaperPutsIt) {
  CDC screen;
  CDC page;
  CBitmap bitmap;
  ASSERT_TRUE(page.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 200, 100));
  page.SelectObject(&bitmap);
  page.FillSolidRect(0, 0, 200, 100, kWhite);
  stuPrintJob job;
  job.paperWidth = 100;
  job.paperHeight = 50;
  job.margins.left = job.margins.top = job.margins.right = job.margins.bottom = 500;
  job.origin = QyGePoint2d(0, 0);
  const double pixelsPerMm = 2;
  const QyGePoint2d far = KvPrintPage::FarCorner(job);
  const QyArray<QyDbObjectId> ids = KvPrintPageDraw::CollectPrintIds(doc, job.origin, far);
  KvPrintPageDraw::DrawPrintPage(job.origin, far, 0, ids, &page, pixelsPerMm * 0.1,
                                 KvPrintPage::DrawingToPaper(job, pixelsPerMm), pixelsPerMm,
                                 pixelsPerMm, doc, 0, nullptr, nullptr);
  // Row 100 - 2 * 15 = 70, columns 2 * 15 = 30 to 2 * 95 = 190.
  int redPixels = 0, elsewhere = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const COLORREF pixel = page.GetPixel(x, y);
      if (pixel == kWhite) continue;
      if (pixel == kRed && y >= 69 && y <= 71 && x >= 29 && x <= 191)
        ++redPixels;
      else
        ++elsewhere;
    }
  EXPECT_GE(redPixels, 159);
  EXPECT_EQ(elsewhere, 0);
}

// A line one printer pixel wide is a sixth of a pixel at 100 dpi: it only lightens the pixels it
// crosses, so any pixel not white is ink.
bool Inked(const kvtest::GreyPicture& page, int x, int y) { return page.at(x, y) < 250; }
bool InkedNear(const kvtest::GreyPicture& page, int x, int y, int radius) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (x + dx >= 0 && y + dy >= 0 && x + dx < page.width && y + dy < page.height &&
          Inked(page, x + dx, y + dy))
        return true;
  return false;
}

// The drawing printed on a test's printer: A4 and A3 at 600 dpi with unprintable edges of 100
// and 120 pixels, writing "<job name>.pdf" into its folder.
class PrintJobOnPrinter : public PrintJobDrawing {
 protected:
  void SetUp() override {
    PrintJobDrawing::SetUp();
    out = folder->MakeFolder("out");
    UiPrinter fake;
    fake.name = L"Office Laser";
    fake.driver = L"Laser Driver";
    fake.port = L"LPT1:";
    fake.kind = UiPrinterKind::PdfFolder;
    fake.papers = {UiStandardPapers()[0], UiStandardPapers()[1]};  // A4, A3
    fake.offsetX = 100;
    fake.offsetY = 120;
    fake.folder = out;
    table = std::make_unique<UiPrinterTableScope>(std::vector<UiPrinter>{fake}, fake.name);
    // A line across the whole window and beyond it on every side.
    AddLine(QyGePoint3d(-1000, 25, 0), QyGePoint3d(1000, 25, 0), 1, QyDbObjectId());
    AddLine(QyGePoint3d(50, -1000, 0), QyGePoint3d(50, 1000, 0), 1, QyDbObjectId());
    Kv::Regen(doc->QyApDoc(), QyDbObjectId());
  }
  void TearDown() override {
    if (job.dc != nullptr) DeleteDC(job.dc);
    table.reset();
    PrintJobDrawing::TearDown();
  }
  // A job on the paper at 1 unit a millimetre from (0, 0) with 20 mm margins on each side.
  void MakeJob(short paper) {
    HGLOBAL block = UiMakeDevMode(L"Office Laser");
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(block));
    mode->dmPaperSize = paper;
    mode->dmFields |= DM_PAPERSIZE;
    job.dc = CreateDCW(nullptr, L"Office Laser", nullptr, mode);
    UiReleaseGlobal(block);
    ASSERT_NE(job.dc, nullptr);
    job.paperWidth = GetDeviceCaps(job.dc, HORZSIZE);
    job.paperHeight = GetDeviceCaps(job.dc, VERTSIZE);
    job.margins.left = job.margins.top = job.margins.right = job.margins.bottom = 2000;
    job.origin = QyGePoint2d(0, 0);
  }
  std::string Output(const std::string& name) const { return out + "/" + name + ".pdf"; }

  std::string out;
  std::unique_ptr<UiPrinterTableScope> table;
  stuPrintJob job;
};

TEST_F(PrintJobOnPrinter, EveryCopyIsAPageOfThePaperWithInkOnlyInsideTheMarginsClip) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo and pdftoppm are missing";
  struct Case {
    short paper;
    int copies;
    double widthPt, heightPt;
  };
  const Case cases[] = {{DMPAPER_A4, 3, 595.3, 841.9}, {DMPAPER_A3, 1, 841.9, 1190.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    MakeJob(c.paper);
    job.copies = c.copies;
    const View before = CurrentView();
    const double pixelsPerMm =
        static_cast<double>(GetDeviceCaps(job.dc, HORZRES)) / GetDeviceCaps(job.dc, HORZSIZE);
    ASSERT_TRUE(PrintDrawingJob(doc, job, false, L"plan", 0, nullptr));
    DeleteDC(job.dc);
    job.dc = nullptr;
    const View after = CurrentView();
    EXPECT_EQ(after.centre, before.centre);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    const std::string file = Output("plan");
    EXPECT_EQ(kvtest::PdfInfo(file)["Pages"], std::to_string(c.copies));
    const auto sizes = kvtest::PdfPageSizes(file);
    ASSERT_EQ(sizes.size(), static_cast<size_t>(c.copies));
    EXPECT_NEAR(sizes.back().first, c.widthPt, 1);
    EXPECT_NEAR(sizes.back().second, c.heightPt, 1);
    // At 100 dpi a device pixel is a sixth of a picture pixel, and the device's pixels start at
    // the unprintable edges (100 and 120 device pixels); the clip is the margins' at the
    // device's own pixels a millimetre.
    const kvtest::GreyPicture page = kvtest::RenderPdfPage(file, c.copies, 100);
    const double perMm = 100 / 25.4;
    const RECT clip = KvPrintPage::ClipRect(job, pixelsPerMm);
    // The page's picture is scaled down smoothly: a line on the clip's edge may tint the
    // picture pixel beside it, so the bounds take one picture pixel more.
    const int left = (clip.left + 100) / 6 - 1;
    const int top = (clip.top + 120) / 6 - 1;
    const int right = (clip.right + 100 + 5) / 6 + 1;
    const int bottom = (clip.bottom + 120 + 5) / 6 + 1;
    int inside = 0, outside = 0;
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < page.width; ++x) {
        if (!Inked(page, x, y)) continue;
        if (x >= left && x <= right && y >= top && y <= bottom)
          ++inside;
        else
          ++outside;
      }
    EXPECT_EQ(outside, 0);
    // The long lines run across the clip from edge to edge.
    EXPECT_GT(inside, (right - left) + (bottom - top) - 20);
    // The line at y = 25 lies 45 mm above the paper's printable bottom; the blue line at y = 30
    // is on a layer that is not plotted.
    const int row25 = static_cast<int>((120 / 600.0 * 25.4 + job.paperHeight - 45) * perMm);
    const int row30 = static_cast<int>((120 / 600.0 * 25.4 + job.paperHeight - 50) * perMm);
    const int column = static_cast<int>((100 / 600.0 * 25.4 + 20 + 75) * perMm);
    EXPECT_TRUE(InkedNear(page, column, row25, 2));
    EXPECT_FALSE(InkedNear(page, column, row30, 3));
  }
}

// A window that holds only the blue line, on the layer that is not plotted: the page is printed
// without drawing, and its header still is.
TEST_F(PrintJobOnPrinter, AWindowOfOnlyUnplottedEntitiesPrintsItsHeaderAlone) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo and pdftoppm are missing";
  MakeJob(DMPAPER_A4);
  job.origin = QyGePoint2d(40, 29);
  job.scale = 0.01;  // 1.7 by 2.6 units: the blue line alone crosses it
  CKvPrintPageHeader header;
  header.Add(CString(_T("HEADER")), CString(_T("DejaVu Sans")), 6, CKvPrintPageHeader::TopLeft);
  ASSERT_TRUE(PrintDrawingJob(doc, job, false, L"unplotted", 0, &header));
  const kvtest::GreyPicture page = kvtest::RenderPdfPage(Output("unplotted"), 1, 100);
  int inClip = 0, inHeader = 0;
  const int clipTop = (KvPrintPage::ClipRect(job, 600 / 25.4).top + 120) / 6 + 2;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (Inked(page, x, y)) ++(y > clipTop ? inClip : inHeader);
  EXPECT_EQ(inClip, 0);
  EXPECT_GT(inHeader, 20);
}

TEST_F(PrintJobOnPrinter, TheJobIsNamedByTheBuildAndTheDocumentUnlessANameIsGiven) {
  MakeJob(DMPAPER_A4);
  ASSERT_TRUE(PrintDrawingJob(doc, job, false, nullptr, 0, nullptr));
  // A document without a file name: the build's name alone.
  const CString name = KvPrintPage::JobName(Kv::GetBulidName(), CString(), nullptr);
  EXPECT_FALSE(kvtest::ReadFile(Output(WinWideToMultiByte(name.GetString(), CP_UTF8))).empty());
  job.copies = 0;  // no page: the document ends at once
  ASSERT_TRUE(PrintDrawingJob(doc, job, false, L"empty", 0, nullptr));
}

TEST_F(PrintJobOnPrinter, AJobThatCannotStartOrLosesAPageFailsAndWritesNothing) {
  struct Case {
    const char* name;
    UiPrintFaults faults;
    bool errorText;  // "启动打印机失败..." rather than an empty text
  };
  const Case cases[] = {
      {"error", {SP_ERROR, 0, 0}, true},
      {"out of disk", {SP_OUTOFDISK, 0, 0}, true},
      {"aborted by the user", {SP_USERABORT, 0, 0}, false},
      {"second page not started", {0, 2, 0}, false},
      {"second page not ended", {0, 0, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeJob(DMPAPER_A4);
    job.copies = 3;
    {
      UiPrintFaultScope faults(c.faults);
      Kv::ErrObj().Set2(_T("before"));
      EXPECT_FALSE(PrintDrawingJob(doc, job, false, L"lost", 0, nullptr));
    }
    EXPECT_EQ(Kv::ErrObj().Get(), CString(c.errorText ? _T("启动打印机失败...") : _T("")));
    EXPECT_TRUE(kvtest::ReadFile(Output("lost")).empty());
    DeleteDC(job.dc);
    job.dc = nullptr;
  }
}

// A printer that cannot take the document at its end has not printed it: the job fails with the
// printer's reason rather than reporting success.
TEST_F(PrintJobOnPrinter, ADocumentThePrinterRefusesAtItsEndFailsWithTheReason) {
  MakeJob(DMPAPER_A4);
  std::filesystem::remove_all(out);
  EXPECT_FALSE(PrintDrawingJob(doc, job, false, L"refused", 0, nullptr));
  EXPECT_NE(Kv::ErrObj().Get().Find(_T("does not exist")), -1);
}

TEST_F(PrintJobOnPrinter, ACancelInTheStatusDialogStopsTheJobAtItsNextCheck) {
  {
    CKvPrintingDialog status(nullptr);
    EXPECT_FALSE(CKvPrintingDialog::IsCancelled());
    EXPECT_TRUE(PrintAbortProc(nullptr, 0));
    status.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(CKvPrintingDialog::IsCancelled());
    EXPECT_FALSE(PrintAbortProc(nullptr, 0));
  }
  // A new dialog, as every job makes, starts uncancelled.
  CKvPrintingDialog next(nullptr);
  EXPECT_FALSE(CKvPrintingDialog::IsCancelled());
}

// Entities drawn once into a device context: their units are collected last first, drawn from
// the list and freed with the collector.
TEST(PrintGraphData, UnitsGoInFrontOfTheOnesBeforeAndAreDrawnFromTheList) {
  KvOwnDisplay display;
  ASSERT_NE(display.Handle(), nullptr);
  KvViewData* view = KvDisplay::ViewData(display.Handle());
  ASSERT_TRUE(view->setViewSize(100, 50));
  bool recomputed = false;
  ASSERT_TRUE(view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(100, 50, 0), recomputed));
  Kv::stuDisplayParam red;
  red.color.bytes[0] = 255;
  red.color.bytes[1] = 0;
  red.color.bytes[2] = 0;
  red.color.bytes[3] = 255;
  CKvPrintGraphData collected(display.Handle());
  collected.ReInitOpt(1);
  collected.SetDisplayParam(&red);
  collected.Line(QyGePoint2d(10, 10), QyGePoint2d(90, 10));
  const SpaceData::stuGraphUnit* first = collected.Head();
  collected.Line(QyGePoint2d(10, 40), QyGePoint2d(90, 40));
  ASSERT_EQ(collected.Count(), 2);
  EXPECT_EQ(collected.Handed(), 2);
  ASSERT_NE(collected.Head(), first);
  EXPECT_EQ(collected.Head()->resultNext, first);
  EXPECT_EQ(first->resultNext, nullptr);
  // The list drawn: both lines show.
  CDC screen;
  CDC page;
  CBitmap bitmap;
  ASSERT_TRUE(page.CreateCompatibleDC(&screen));
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 100, 50));
  page.SelectObject(&bitmap);
  page.FillSolidRect(0, 0, 100, 50, kWhite);
  std::vector<SpaceData::stuGraphUnit*> chains{collected.Head()};
  GraphUnitDraw draw(chains, *view, KvDisplay::TraitsSearchSpace(display.Handle()));
  ASSERT_TRUE(draw.NormalCDCDraw(&page));
  int inked = 0;
  for (int x = 0; x < 100; ++x)
    inked += page.GetPixel(x, 40) != kWhite || page.GetPixel(x, 9) != kWhite;
  EXPECT_GT(inked, 60);
}

}  // namespace
