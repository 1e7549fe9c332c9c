// The export and import modules of the kit: loading by name, the PDF exporter's pages, texts
// and drawn curves (checked with poppler's pdfinfo and pdftoppm where they are installed), its
// failures, and the DWF exporter and both importers, which record what they are given and fail
// unless a test scripts them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbImporters.h"
#include "dwgbridge/sdk/OdDbLayout.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbMInsertBlock.h"
#include "dwgbridge/sdk/OdDbPoint.h"
#include "dwgbridge/sdk/OdDbText.h"
#include "dwgbridge/sdk/OdDwfExport.h"
#include "dwgbridge/sdk/OdPdfExport.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

// PDF page sizes are in points of 1/72 inch, while page parameters are in millimetres: 420 mm
// gives 420 * 72 / 25.4 = 1190.55 points.
constexpr double kPt = 72.0 / 25.4;

// Appends a line to the block and returns the new entity's id. The block is reached through its id
// alone, so paper space, model space and a block of the table all work, but the id must be one
// that opens as a block table record.
OdDbObjectId AddLine(OdDbDatabase* db, const OdDbObjectId& block, OdGePoint3d from,
                     OdGePoint3d to) {
  OdSmartPtr<OdDbBlockTableRecord> record =
      OdDbBlockTableRecord::cast(block.openObject(true).get());
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint(from);
  line->setEndPoint(to);
  (void)db;
  return record->appendOdDbEntity(line.get());
}

// The id of the block that holds the named layout's entities, or a default-constructed id when the
// name leads to no layout. AddLine opens whatever it is given, so callers pass layouts that exist.
OdDbObjectId LayoutBlock(OdDbDatabase* db, const char* name) {
  OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(db->findLayoutNamed(name).openObject().get());
  return layout ? layout->getBlockTableRecordId() : OdDbObjectId();
}

// Exports into a file of the folder; the exporter's result.
uint32_t Export(PDFExportParams& params, const std::string& path) {
  ExSystemServices system;
  params.output = system.createFile(OdString(path), true);
  OdPdfExportModulePtr module = odrxDynamicLinker()->loadModule("TD_PdfExport");
  OdPdfExportPtr exporter = module->create();
  const uint32_t result = exporter->exportPdf(params);
  // Drops the stream from the parameters before the caller hands the path to poppler. The
  // parameters are taken by reference, so they come back without an output and need a new one
  // before another export.
  params.output = OdStreamBufPtr();
  return result;
}

TEST(OdSdkModules, AreLoadedByNameAndMayBeTakenAway) {
  OdRxModulePtr pdf = odrxDynamicLinker()->loadModule("TD_PdfExport");
  ASSERT_TRUE(pdf);
  EXPECT_TRUE(OdPdfExportModule::cast(pdf.get()) != nullptr);
  // Loading a name twice must give the same module object, not a second copy.
  EXPECT_EQ(pdf.get(), odrxDynamicLinker()->loadModule("TD_PdfExport").get());
  for (const char* name : {"TD_Dwf7Export", "TD_Dwf7Import", "TD_PdfImport"})
    EXPECT_TRUE(odrxDynamicLinker()->loadModule(name)) << name;
  EXPECT_FALSE(odrxDynamicLinker()->loadModule("TD_NoSuchModule"));
  try {
    // The second argument decides how a missing module is reported: by default the result is null,
    // with false an OdError carrying eFileNotFound is thrown.
    odrxDynamicLinker()->loadModule("TD_NoSuchModule", false);
    ADD_FAILURE() << "a missing module loaded";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eFileNotFound);
  }
  // A module taken away must disappear both from getModule, which asks for one already loaded, and
  // from loadModule. It is put back at the end because the DWF import test loads it by the same
  // name.
  odrxDynamicLinker()->setModuleAvailable("TD_Dwf7Import", false);
  EXPECT_FALSE(odrxDynamicLinker()->getModule("TD_Dwf7Import"));
  EXPECT_FALSE(odrxDynamicLinker()->loadModule("TD_Dwf7Import"));
  odrxDynamicLinker()->setModuleAvailable("TD_Dwf7Import", true);
  EXPECT_TRUE(odrxDynamicLinker()->loadModule("TD_Dwf7Import"));
}

// Checks page order, page sizes, document texts and the fit to the page by reading the written
// file back with poppler.
TEST(OdSdkPdfExport, WritesEveryLayoutOnItsPageWithTheDocumentTexts) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo or pdftoppm missing";
  kvtest::TempFolder folder("odsdkpdf");
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  db->createLayout("Layout2");
  // Layout2: one horizontal line; Layout1: one diagonal; both scaled to their pages.
  AddLine(db.get(), LayoutBlock(db.get(), "Layout2"), OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0));
  AddLine(db.get(), LayoutBlock(db.get(), "Layout1"), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0));
  PDFExportParams params;
  params.database = db.get();
  params.flags = PDFExportParams::kZoomToExtentsMode;
  params.title = OdString("标题 T");
  params.author = OdString("A. Author");
  params.keywords = OdString("k1 k2");
  params.creator = OdString("creator");
  // Layout and page parameters are paired by index. Layout2 is named first, so its line must come
  // out on page 1 at 420 by 297 although Layout1 received its own page size second; an exporter
  // that followed the drawing's order would swap the pages.
  params.layouts = {OdString("Layout2"), OdString("Layout1")};
  params.pageParams = {OdGsPageParams(420, 297), OdGsPageParams(594, 420)};
  const std::string path = folder / "out.pdf";
  ASSERT_EQ(Export(params, path), 0u);

  const auto info = kvtest::PdfInfo(path);
  EXPECT_EQ(info.at("Title"), "标题 T");
  EXPECT_EQ(info.at("Author"), "A. Author");
  EXPECT_EQ(info.at("Keywords"), "k1 k2");
  EXPECT_EQ(info.at("Creator"), "creator");
  const auto sizes = kvtest::PdfPageSizes(path);
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_NEAR(sizes[0].first, 420 * kPt, 0.1);
  EXPECT_NEAR(sizes[0].second, 297 * kPt, 0.1);
  EXPECT_NEAR(sizes[1].first, 594 * kPt, 0.1);
  EXPECT_NEAR(sizes[1].second, 420 * kPt, 0.1);

  // At 10 dots an inch: the horizontal line runs across the middle of page 1, the diagonal
  // through the middle of page 2, whose corners stay white.
  const kvtest::GreyPicture first = kvtest::RenderPdfPage(path, 1, 10);
  ASSERT_GT(first.width, 0);
  // A dot is 2.54 mm here and the page about 165 dots wide. The probes at 2 and width - 3 with a
  // radius of 1 ask for ink within a few dots of both edges, so a line of 100 units must have been
  // enlarged to the width of the page.
  for (int x : {2, first.width / 2, first.width - 3})
    EXPECT_TRUE(first.darkNear(x, first.height / 2, 1)) << x;
  EXPECT_FALSE(first.darkNear(first.width / 2, 3, 2));
  const kvtest::GreyPicture second = kvtest::RenderPdfPage(path, 2, 10);
  ASSERT_GT(second.width, 0);
  EXPECT_TRUE(second.darkNear(second.width / 2, second.height / 2, 1));
  // Rows count from the top, so these are the top left and bottom right corners, the two that a
  // diagonal rising to the right does not head for.
  EXPECT_FALSE(second.darkNear(3, 3, 2));
  EXPECT_FALSE(second.darkNear(second.width - 4, second.height - 4, 2));
}

// Without the zoom flag a unit of paper space must be one millimetre measured from the page's
// lower left corner, so the expected places below are the drawing's own coordinates.
TEST(OdSdkPdfExport, DrawsPaperUnitsAsMillimetresWithoutZoomAndFollowsBlocks) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo or pdftoppm missing";
  kvtest::TempFolder folder("odsdkpdf");
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  const OdDbObjectId paper = LayoutBlock(db.get(), "Layout1");
  // A block of one vertical line of 50 mm, inserted at (150, 20) and again inside itself.
  OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::createObject();
  block->setName("B");
  OdSmartPtr<OdDbBlockTable> table =
      OdDbBlockTable::cast(db->getBlockTableId().openObject(true).get());
  const OdDbObjectId blockId = table->add(block.get());
  AddLine(db.get(), blockId, OdGePoint3d(0, 0, 0), OdGePoint3d(0, 50, 0));
  // The block now contains a reference to itself, so an exporter that followed references without
  // a limit would never return. The inner reference is given no position, so the picture does not
  // tell how often it is followed; the test asks that the export ends with 0 and that the outer
  // insertion is drawn.
  OdSmartPtr<OdDbBlockReference> self = OdDbBlockReference::createObject();
  self->setBlockTableRecord(blockId);
  block->appendOdDbEntity(self.get());
  OdSmartPtr<OdDbBlockReference> reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  // The insertion point is added to the block's coordinates: the line from (0, 0) to (0, 50) lands
  // at (150, 20) to (150, 70). The probes take both ends and a place between, and (150, 90) lies
  // 20 mm past the end.
  reference->setPosition(OdGePoint3d(150, 20, 0));
  OdDbBlockTableRecord::cast(paper.openObject(true).get())->appendOdDbEntity(reference.get());
  AddLine(db.get(), paper, OdGePoint3d(10, 10, 0), OdGePoint3d(100, 10, 0));
  OdSmartPtr<OdDbText> text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(20, 100, 0));
  text->setHeight(20);
  text->setTextString("HHHH");
  OdDbBlockTableRecord::cast(paper.openObject(true).get())->appendOdDbEntity(text.get());

  PDFExportParams params;
  params.database = db.get();
  params.layouts = {OdString("Layout1")};
  params.pageParams = {OdGsPageParams(297, 210)};
  const std::string path = folder / "paper.pdf";
  ASSERT_EQ(Export(params, path), 0u);
  // At 254 dots an inch one dot is a tenth of a millimetre; rows count from the top.
  const kvtest::GreyPicture page = kvtest::RenderPdfPage(path, 1, 254);
  ASSERT_NEAR(page.width, 2970, 1);
  ASSERT_NEAR(page.height, 2100, 1);
  // Takes millimetres from the lower left corner and looks for ink within 4 dots, or 0.4 mm. With
  // a height of 2100 dots, (55, 10) becomes column 550, row 2000.
  const auto at = [&](double x, double y) {
    return page.darkNear(int(x * 10), page.height - int(y * 10), 4);
  };
  EXPECT_TRUE(at(10, 10));
  EXPECT_TRUE(at(55, 10));
  EXPECT_TRUE(at(100, 10));
  EXPECT_FALSE(at(120, 10));
  EXPECT_TRUE(at(150, 20));
  EXPECT_TRUE(at(150, 45));
  EXPECT_TRUE(at(150, 70));
  EXPECT_FALSE(at(150, 90));
  // The text's strokes lie in its box above its position.
  int dark = 0;
  // Samples the box from 20 to 80 mm across and 100 to 120 mm up, every half millimetre: 41 rows
  // of 121 samples. Asking for more than 20 dark ones shows that strokes were drawn without
  // depending on the exact shape of the letters.
  for (int y = 1000; y <= 1200; y += 5)
    for (int x = 200; x <= 800; x += 5) dark += page.at(x, page.height - y) < 128 ? 1 : 0;
  EXPECT_GT(dark, 20);
}

// Points are dots that the page fitted to the extents holds: two points at the corners of a
// 200 by 100 window make the page's printable area show that window, with a shorter line in
// its middle.
TEST(OdSdkPdfExport, PointsAreDotsThatTheExtentsHold) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo or pdftoppm missing";
  kvtest::TempFolder folder("odsdkpdf");
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  const OdDbObjectId model = db->getModelSpaceId();
  // The line covers only the middle half of the window. If the points were left out of the
  // extents, its 100 units would be stretched over the 200 mm of printable width and (30, 50)
  // would be dark.
  AddLine(db.get(), model, OdGePoint3d(50, 50, 0), OdGePoint3d(150, 50, 0));
  for (const OdGePoint3d& at : {OdGePoint3d(0, 0, 0), OdGePoint3d(200, 100, 0)}) {
    OdSmartPtr<OdDbPoint> point = OdDbPoint::createObject();
    point->setPosition(at);
    OdDbBlockTableRecord::cast(model.openObject(true).get())->appendOdDbEntity(point.get());
  }
  PDFExportParams params;
  params.database = db.get();
  params.layouts = {OdString("Model")};
  OdGsPageParams page(220, 120);
  // Margins of 10 mm leave 200 by 100 mm of the 220 by 120 page, the same as the window in drawing
  // units, so the scale is exactly 1 and the probes need only add the margin.
  page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = 10;
  params.pageParams = {page};
  const std::string path = folder / "points.pdf";
  ASSERT_EQ(Export(params, path), 0u);
  // At 254 dots an inch a dot is a tenth of a millimetre, and a drawing unit one millimetre
  // 10 millimetres in from the page's left and bottom edges.
  const kvtest::GreyPicture picture = kvtest::RenderPdfPage(path, 1, 254);
  ASSERT_NEAR(picture.width, 2200, 1);
  ASSERT_NEAR(picture.height, 1200, 1);
  const auto at = [&](double x, double y, int radius) {
    return picture.darkNear(int((x + 10) * 10), picture.height - int((y + 10) * 10), radius);
  };
  EXPECT_TRUE(at(51, 50, 4));
  EXPECT_TRUE(at(149, 50, 4));
  EXPECT_FALSE(at(30, 50, 4)) << "the line is not stretched over the page";
  EXPECT_TRUE(at(0, 0, 3)) << "the first point";
  EXPECT_TRUE(at(200, 100, 3)) << "the second point";
  // The window's other two corners must be empty. A picture mirrored in one direction would put
  // the points here, and the wider radius of 8 dots keeps a slight shift from hiding that.
  EXPECT_FALSE(at(200, 0, 8));
  EXPECT_FALSE(at(0, 100, 8));
}

// Grids of references to grids multiply to 10^18 placements; points that are not finite
// cannot be placed. The page is written all the same, soon, with what can be drawn.
TEST(OdSdkPdfExport, HostileDrawingsEndAndKeepTheirFinitePart) {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  OdSmartPtr<OdDbBlockTable> table =
      OdDbBlockTable::cast(db->getBlockTableId().openObject(true).get());
  OdDbObjectId inner;
  for (int level = 0; level < 3; ++level) {
    OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::createObject();
    block->setName(OdString("G" + std::to_string(level)));
    const OdDbObjectId id = table->add(block.get());
    // The id is null only on the first pass, which therefore makes the one block with real
    // geometry.
    if (inner.isNull()) {
      AddLine(db.get(), id, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    } else {
      OdSmartPtr<OdDbMInsertBlock> grid = OdDbMInsertBlock::createObject();
      grid->setBlockTableRecord(inner);
      grid->setRows(1000);
      grid->setColumns(1000);
      grid->setRowSpacing(1);
      grid->setColumnSpacing(1);
      block->appendOdDbEntity(grid.get());
    }
    inner = id;
  }
  const OdDbObjectId model = db->getModelSpaceId();
  OdSmartPtr<OdDbBlockReference> top = OdDbBlockReference::createObject();
  top->setBlockTableRecord(inner);
  OdDbBlockTableRecord::cast(model.openObject(true).get())->appendOdDbEntity(top.get());
  AddLine(db.get(), model, OdGePoint3d(0, 0, 0), OdGePoint3d(std::nan(""), 1, 0));
  OdSmartPtr<OdDbText> text = OdDbText::createObject();
  // The position and height are finite by themselves, but their sum of 2e308 exceeds the largest
  // double, about 1.8e308, so the overflow appears only while the text is being placed.
  text->setPosition(OdGePoint3d(1e308, 1e308, 0));
  text->setHeight(1e308);
  text->setTextString("far");
  OdDbBlockTableRecord::cast(model.openObject(true).get())->appendOdDbEntity(text.get());

  PDFExportParams params;
  params.database = db.get();
  params.layouts = {OdString("Model")};
  params.pageParams = {OdGsPageParams()};
  // Limits how many entities are drawn, which is what lets the export of the nested grids finish.
  params.maxEntityDraws = 5000;
  params.output = OdMemoryStream::createNew();
  OdPdfExportPtr exporter =
      OdPdfExportModule::cast(odrxDynamicLinker()->loadModule("TD_PdfExport").get())->create();
  EXPECT_EQ(exporter->exportPdf(params), 0u);
  EXPECT_GT(params.output->length(), 100u);
  // Written with the bound of the drawing's size, the page is no smaller: the bound counts
  // placements, and the first 5000 lines are all there.
  const uint64_t bounded = params.output->length();
  params.maxEntityDraws = 20000;
  // A fresh stream, so that its length counts the second export alone. A fourfold limit must give
  // a longer file, which shows that the first was cut by the limit and not by the drawing running
  // out.
  params.output = OdMemoryStream::createNew();
  EXPECT_EQ(exporter->exportPdf(params), 0u);
  EXPECT_GT(params.output->length(), bounded);
}

// Each case gives its own result code. The last one leaves both lists empty and must succeed,
// since no layout named means the current one with a page of the exporter's choosing.
TEST(OdSdkPdfExport, RefusesWhatItCannotWrite) {
  kvtest::TempFolder folder("odsdkpdf");
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  struct Case {
    const char* what;
    std::vector<OdString> layouts;
    std::vector<OdGsPageParams> pages;
    bool database;
    uint32_t result;
  };
  const Case cases[] = {
      {"no database", {OdString("Model")}, {OdGsPageParams()}, false, OdPdfExport::kBadParameters},
      {"missing layout",
       {OdString("Nowhere")},
       {OdGsPageParams()},
       true,
       OdPdfExport::kLayoutNotFound},
      {"no page for a layout",
       {OdString("Model"), OdString("Layout1")},
       {OdGsPageParams()},
       true,
       OdPdfExport::kInvalidPageParams},
      {"page of no size",
       {OdString("Model")},
       {OdGsPageParams(0, 297)},
       true,
       OdPdfExport::kInvalidPageParams},
      {"the current layout", {}, {}, true, OdPdfExport::kOk},
  };
  // One exporter serves all cases, so the success at the end also shows that the refusals before
  // it leave nothing behind.
  OdPdfExportPtr exporter =
      OdPdfExportModule::cast(odrxDynamicLinker()->loadModule("TD_PdfExport").get())->create();
  for (const Case& c : cases) {
    PDFExportParams params;
    params.database = c.database ? db.get() : nullptr;
    params.layouts = c.layouts;
    params.pageParams = c.pages;
    params.output = OdMemoryStream::createNew();
    EXPECT_EQ(exporter->exportPdf(params), c.result) << c.what;
    EXPECT_FALSE(exporter->exportPdfErrorCode(c.result).isEmpty());
  }
}

TEST(OdSdkDwfExport, RecordsItsParametersAndFailsUnlessScripted) {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  OdDwfExportPtr exporter =
      OdDwfExportModule::cast(odrxDynamicLinker()->loadModule("TD_Dwf7Export").get())->create();
  DwfExportParams params;
  params.pDb = db.get();
  params.sDwfFileName = OdString("/tmp/x.dwf");
  params.xSize = 720000;
  params.arPageData.push_back({OdString("Model")});
  // Unscripted, the export must throw, yet the parameters must already be recorded by then, as the
  // checks after the catch read them.
  try {
    exporter->exportDwf(params);
    ADD_FAILURE() << "the DWF export succeeded unscripted";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotImplemented);
  }
  EXPECT_EQ(OdDwfExport::lastParams().xSize, 720000u);
  EXPECT_EQ(OdDwfExport::lastParams().arPageData.at(0).sLayout.utf8(), "Model");
  int calls = 0;
  OdDwfExport::setScript([&](const DwfExportParams&) { ++calls; });
  EXPECT_NO_THROW(exporter->exportDwf(params));
  // The script is set on the class, not on this exporter, and holds a reference to the local
  // counter. It has to be cleared before the test returns, or a later export would call it with
  // the counter gone.
  OdDwfExport::setScript(nullptr);
  EXPECT_EQ(calls, 1);
}

TEST(OdSdkImport, DwfImportRecordsItsPropertiesAndFailsUnlessScripted) {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  OdDwfImportPtr importer =
      OdDwfImportModule::cast(odrxDynamicLinker()->loadModule("TD_Dwf7Import").get())->create();
  importer->properties().putAt("Database", OdRxVariant(db.get()));
  importer->properties().putAt("DwfPath", OdRxVariant(OdString("/a.dwf")));
  importer->properties().putAt("LayoutNumber", OdRxVariant(int32_t{-1}));
  EXPECT_EQ(importer->import(), OdDwfImport::fail);
  // Entries keep the order in which they were put, so index 1 is DwfPath and index 2 LayoutNumber.
  // The size is asserted first because the indexing below relies on it.
  const auto& recorded = OdDwfImport::lastProperties().entries();
  ASSERT_EQ(recorded.size(), 3u);
  EXPECT_EQ(recorded[1].first, "DwfPath");
  EXPECT_EQ(recorded[2].second.getInt32(), -1);
  // A variant answers only for the type it holds: asking an int32 for a double throws instead of
  // converting.
  EXPECT_THROW(recorded[2].second.getDouble(), OdError);

  // The script's 0 becomes success, and what it puts into the properties must be readable from the
  // importer afterwards, which is how an import hands back results.
  OdDwfImport::setScript([](OdImportProperties& properties) {
    properties.putAt("Background", OdRxVariant(int32_t{0xFFFFFF}));
    return 0;
  });
  EXPECT_EQ(importer->import(), OdDwfImport::success);
  OdDwfImport::setScript(nullptr);
  EXPECT_EQ(importer->properties().getAt("Background").getInt32(), 0xFFFFFF);
}

TEST(OdSdkImport, PdfImportLoadsPreparesAndImportsOnlyWhenScripted) {
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();
  OdRxObjectPtr made =
      OdPdfImportModule::cast(odrxDynamicLinker()->loadModule("TD_PdfImport").get())->create();
  OdPdfImportPtr importer = OdPdfImport::cast(made.get());
  ASSERT_TRUE(importer);
  importer->properties().putAt("PdfPath", OdRxVariant(OdString("/a.pdf")));
  // With no script the load fails, and the later steps must report that failed load rather than a
  // bad page number or a success.
  EXPECT_EQ(importer->load(), OdPdfImport::bad_file);
  EXPECT_EQ(importer->getPageCount(), 0);
  EXPECT_EQ(importer->preparePage(), OdPdfImport::load_failed);
  EXPECT_EQ(importer->import(), OdPdfImport::load_failed);

  int imports = 0;
  // The script gives a page count of 5 and the function that import runs. The comma expression
  // counts the call and then returns 0 for success.
  OdPdfImport::setScript({5, [&](OdImportProperties&) { return ++imports, 0; }});
  EXPECT_EQ(importer->load(), OdPdfImport::success);
  EXPECT_EQ(importer->getPageCount(), 5);
  // Page numbers start at 1, so with 5 pages both 0 and 6 lie just outside the range, while 5 is
  // still accepted below.
  for (int page : {0, 6, 7}) {
    importer->properties().putAt("PageNumber", OdRxVariant(int32_t{page}));
    EXPECT_EQ(importer->preparePage(), OdPdfImport::invalid_page_number) << page;
  }
  importer->properties().putAt("PageNumber", OdRxVariant(int32_t{5}));
  EXPECT_EQ(importer->preparePage(), OdPdfImport::success);
  EXPECT_EQ(importer->import(), OdPdfImport::success);
  // Clears the script shared by all importers before the counter it refers to goes out of scope.
  // The recorded properties stay readable after that.
  OdPdfImport::setScript({});
  EXPECT_EQ(imports, 1);
  EXPECT_EQ(OdPdfImport::lastProperties().getAt("PageNumber").getInt32(), 5);
}

// Entries 0 and 7 trade black and white between the two palettes, so that colour 7 stands out
// against either background.
TEST(OdSdkImport, PalettesDifferOnlyInTheBackgroundEntries) {
  const uint32_t* dark = odcmAcadDarkPalette();
  const uint32_t* light = odcmAcadLightPalette();
  EXPECT_EQ(dark[0], 0x000000u);
  EXPECT_EQ(light[0], 0xFFFFFFu);
  EXPECT_EQ(dark[7], 0xFFFFFFu);
  EXPECT_EQ(light[7], 0x000000u);
  // Red, yellow, green and cyan with red in the low byte; the hues from 10 on.
  const uint32_t expected[] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(dark[i], expected[i - 1]) << i;
    EXPECT_EQ(light[i], expected[i - 1]) << i;
  }
  // Samples of the hues, with blue in the high byte and red in the low one: 0x003FFF at 20 is red
  // FF, green 3F and blue 00, an orange. Reading the bytes the other way round would turn it into
  // a blue.
  EXPECT_EQ(dark[11], 0x7F7FFFu);
  EXPECT_EQ(dark[20], 0x003FFFu);
  EXPECT_EQ(dark[23], 0x667FCCu);
  EXPECT_EQ(dark[150], 0xFF7F00u);
  EXPECT_EQ(dark[250], 0x333333u);
  for (int i = 8; i < 256; ++i) EXPECT_EQ(dark[i], light[i]) << i;
}

}  // namespace
