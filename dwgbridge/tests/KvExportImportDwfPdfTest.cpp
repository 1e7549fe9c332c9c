// The DWF and PDF export and import roads: a drawing read into the CAD API and exported as PDF
// (pages, sizes and texts checked with poppler's pdfinfo, the lines found on pdftoppm's
// picture), the layouts each export chooses, the DWF exporter's parameters and failures, and
// the imports through the kit's importers, scripted here because the kit reads neither format.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dwgbridge/KvReadWriteOpt.h"
#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/dwfpdf/KvExportDwfPdf.h"
#include "dwgbridge/dwfpdf/KvImportDwfPdf.h"
#include "dwgbridge/sdk/OdDbCircle.h"
#include "dwgbridge/sdk/OdDbLayout.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDwfExport.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

constexpr double kPt = 72.0 / 25.4;

// Callers pass Native(x).GetString() straight into a call. The CString is a temporary that lives
// until the end of that full expression, so the pointer must not be kept in a variable.
CString Native(const std::string& utf8) { return KvOdText::ToCString(OdString(utf8)); }
// Brings the bridge's texts back to UTF-8, so that error messages can be compared with the
// literals in the tests.
std::string Utf8(const CString& text) { return KvOdText::ToUtf8(text.GetString()); }

// A name with no layout gives a default-constructed id and no failure, so callers have to name a
// layout that exists.
OdDbObjectId LayoutBlock(OdDbDatabase* db, const char* name) {
  OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(db->findLayoutNamed(name).openObject().get());
  return layout ? layout->getBlockTableRecordId() : OdDbObjectId();
}

// Precondition: the id is that of an existing block, since the record opened for writing is used
// at once. The scripts below also call this to stand for what an importer draws.
void AddLine(const OdDbObjectId& block, OdGePoint3d from, OdGePoint3d to) {
  OdSmartPtr<OdDbBlockTableRecord> record =
      OdDbBlockTableRecord::cast(block.openObject(true).get());
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint(from);
  line->setEndPoint(to);
  record->appendOdDbEntity(line.get());
}

// The live entities of a block of a kit database.
std::size_t EntityCount(const OdDbObjectId& block) {
  // A block that cannot be opened counts as 0, the same as an empty one.
  OdSmartPtr<OdDbBlockTableRecord> record = OdDbBlockTableRecord::cast(block.openObject().get());
  std::size_t count = 0;
  if (record)
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) ++count;
  return count;
}

// The tests look at qyDb, inherited from the base fixture, from the kit's side: ReadDrawing fills
// it through a DXF file, and Built turns it back into a kit database whose entities can be
// counted. The exporter and importer scripts are static, so they outlive a test unless they are
// taken away.
class DwfPdfRoads : public bridgetest::BridgeTest {
 protected:
  void TearDown() override {
    // Also runs after a failed ASSERT has left a test early. The PDF script refers to a counter on
    // its test's stack, so it must not stay set once that test is over.
    OdDwfExport::setScript(nullptr);
    OdDwfImport::setScript(nullptr);
    OdPdfImport::setScript({});
    bridgetest::BridgeTest::TearDown();
  }

  // Reads a drawing made in the kit into the CAD API's database through the read road, as a
  // file written by the kit: a circle in the model; Layout1 a diagonal, and Layout2 (when
  // asked for) a horizontal line, or nothing.
  void ReadDrawing(bool paperContent) {
    // A failed ASSERT in this helper ends only the helper; the calling test carries on with
    // whatever qyDb then holds.
    OdDbDatabasePtr made = bridgetest::Services().createDatabase(true);
    OdSmartPtr<OdDbBlockTableRecord> model =
        OdDbBlockTableRecord::cast(made->getModelSpaceId().openObject(true).get());
    OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
    circle->setRadius(5);
    model->appendOdDbEntity(circle.get());
    // Only Layout2 has to be made: a database from createDatabase(true) already has its model
    // space and Layout1.
    made->createLayout("Layout2");
    if (paperContent) {
      AddLine(LayoutBlock(made.get(), "Layout1"), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0));
      AddLine(LayoutBlock(made.get(), "Layout2"), OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0));
    }
    const std::string path = folder / "drawing.dxf";
    made->writeFile(OdString(path), OdDb::kDxf, 31);
    KvReadOpt read;
    // The last two arguments choose the kind of read. Here false and 0 read a drawing; the PDF
    // test passes true and a page number to the same method.
    ASSERT_TRUE(read.read(qyDb.get(), Native(path).GetString(), 64, true, nullptr,
                          KvOptDatabase::defaultReadFlags(), nullptr, 0, false, nullptr, false, 0))
        << Utf8(read.m_strError);
  }

  // The drawing of the CAD API's database as the write road builds it for the kit.
  OdDbDatabasePtr Built() {
    KvWriteOpt write;
    OdDbDatabasePtr built;
    // EXPECT and not ASSERT, because ASSERT can only return from a void function. Each call builds
    // a new kit database, so a count taken from it shows qyDb as it is at that moment.
    EXPECT_TRUE(write.buildOdDatabase(qyDb.get(), built, nullptr, 0, 0)) << Utf8(write.m_strError);
    return built;
  }

  kvtest::TempFolder folder{"kvdwfpdf"};
};

TEST_F(DwfPdfRoads, NamedLayoutsGoOnTheirPagesWithTheDocumentTextsAndTheirLines) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo or pdftoppm missing";
  ReadDrawing(true);
  const std::string path = folder / "named.pdf";
  // The list is deliberately not in the drawing's order and has a name with no layout. Pages
  // follow the list, and the unknown name gives no page and no error. Sizes belong to names by
  // index: Layout1 is third and takes 594 by 420, although it ends up on page 2.
  const std::vector<CString> names = {Native("Layout2"), Native("Missing"), Native("Layout1")};
  const std::vector<std::pair<int, int>> sizes = {{420, 297}, {0, 0}, {594, 420}};
  KvWriteOpt write;
  ASSERT_TRUE(write.exportPdf(qyDb.get(), Native(path).GetString(), Native("作者").GetString(),
                              Native("key words").GetString(), Native("creator").GetString(),
                              Native("the title").GetString(), Native("producer").GetString(), 210,
                              297, true, &names, &sizes))
      << Utf8(write.m_strError);
  // The folders searched during the export are the export's only.
  EXPECT_TRUE(KvDwgApp().m_searchFolders.empty());
  const auto info = kvtest::PdfInfo(path);
  EXPECT_EQ(info.at("Title"), "the title");
  EXPECT_EQ(info.at("Author"), "作者");
  EXPECT_EQ(info.at("Keywords"), "key words");
  EXPECT_EQ(info.at("Creator"), "creator");
  const auto pages = kvtest::PdfPageSizes(path);
  ASSERT_EQ(pages.size(), 2u);
  // 420 mm is 420 * 72 / 25.4 = 1190.6 points and 297 mm is 841.9, so the page has its own size
  // from the list and not the 210 and 297 passed to the call.
  EXPECT_NEAR(pages[0].first, 1190.6, 0.05);
  EXPECT_NEAR(pages[0].second, 841.9, 0.05);
  EXPECT_NEAR(pages[1].first, 1683.8, 0.05);
  EXPECT_NEAR(pages[1].second, 1190.6, 0.05);
  // Each layout fills its page: Layout2's line runs across the middle of page 1, Layout1's
  // diagonal through the middle of page 2 from corner to corner of its square.
  const kvtest::GreyPicture first = kvtest::RenderPdfPage(path, 1, 12);
  ASSERT_GT(first.width, 0);
  // Samples close to both edges as well as inside, so a line drawn at the wrong scale, ending
  // short of the page's sides, fails. The line has no height, so fitting it centres it at half the
  // page height.
  for (int x : {2, first.width / 4, first.width / 2, first.width - 3})
    EXPECT_TRUE(first.darkNear(x, first.height / 2, 1)) << x;
  EXPECT_FALSE(first.darkNear(first.width / 2, first.height / 4, 2));
  const kvtest::GreyPicture second = kvtest::RenderPdfPage(path, 2, 12);
  ASSERT_GT(second.width, 0);
  // The diagonal's extents are a 10 by 10 square. On a 594 by 420 page the height limits the
  // scale, so the square is 420 mm wide and 87 mm stay free on its left and right.
  const int side = second.height;
  const int left = (second.width - side) / 2;
  for (int step : {1, 2, 3}) {
    // Picture rows count downwards, so a line rising to the right has falling y. Step 1 is a
    // quarter in from the square's left and a quarter up from its bottom; step 2 is the centre.
    const int x = left + side * step / 4, y = second.height - side * step / 4;
    EXPECT_TRUE(second.darkNear(x, y, 2)) << step;
  }
  // This point lies on the square's other diagonal, so a page drawn upside down or mirrored would
  // be dark here.
  EXPECT_FALSE(second.darkNear(left + side / 4, side / 4, 2));
}

// The driver on a kit drawing: the layouts and pages each choice gives.
TEST_F(DwfPdfRoads, TheLayoutChoiceDecidesThePages) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo or pdftoppm missing";
  struct Case {
    const char* what;
    bool paperContent, layouts;
    // firstSize is the page's height and secondSize its width, the reverse of the order in pages:
    // 300 and 400 give a page 400 wide and 300 high.
    double firstSize, secondSize;
    std::vector<std::pair<double, double>> pages;  // width and height in millimetres
  };
  // One size of 0 discards both: 0 and 400 give the default 210 by 297. With layouts set, the
  // model and the two paper layouts with lines make three pages; when the paper layouts are empty,
  // the model's page alone is left.
  const Case cases[] = {
      {"model only, on the default page of the sizes", true, false, 300, 400, {{400, 300}}},
      {"sizes of no size keep the default", true, false, 0, 400, {{210, 297}}},
      {"every layout that holds something",
       true,
       true,
       210,
       297,
       {{297, 210}, {297, 210}, {297, 210}}},
      {"empty paper layouts are left out", false, true, 100, 200, {{200, 100}}},
  };
  for (const Case& c : cases) {
    // Built in the kit and handed straight to the driver, so neither qyDb nor the write road takes
    // part in this test.
    OdDbDatabasePtr made = KvDwgApp().createDatabase(true);
    OdSmartPtr<OdDbBlockTableRecord> model =
        OdDbBlockTableRecord::cast(made->getModelSpaceId().openObject(true).get());
    OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
    circle->setRadius(5);
    model->appendOdDbEntity(circle.get());
    made->createLayout("Layout2");
    if (c.paperContent) {
      AddLine(LayoutBlock(made.get(), "Layout1"), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0));
      AddLine(LayoutBlock(made.get(), "Layout2"), OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0));
    }
    KvPdfExportOption option;
    // The cases share one file name, so each export has to replace the file of the case before it.
    // The ASSERT on Export keeps an earlier case's pages from being measured.
    const std::string path = folder / "choice.pdf";
    option.outputPath = Native(path);
    option.firstSize = c.firstSize;
    option.secondSize = c.secondSize;
    option.layouts = c.layouts ? 1 : 0;
    ExportPdf driver;
    ASSERT_TRUE(driver.Export(made.get(), option, nullptr, nullptr))
        << c.what << ": " << Utf8(driver.m_strError);
    const auto pages = kvtest::PdfPageSizes(path);
    ASSERT_EQ(pages.size(), c.pages.size()) << c.what;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      EXPECT_NEAR(pages[i].first, c.pages[i].first * kPt, 0.05) << c.what << " " << i;
      EXPECT_NEAR(pages[i].second, c.pages[i].second * kPt, 0.05) << c.what << " " << i;
    }
    // The model's circle is on the first page.
    EXPECT_GT(kvtest::RenderPdfPage(path, 1, 12).darkCount(), 20) << c.what;
  }
}

TEST_F(DwfPdfRoads, ExportsThatCannotRunSayWhy) {
  ReadDrawing(false);
  KvWriteOpt empty;
  // An empty path here and a null one in the DWF export below end in the same message.
  EXPECT_FALSE(empty.exportPdf(qyDb.get(), _T(""), nullptr, nullptr, nullptr, nullptr, nullptr, 210,
                               297, false, nullptr, nullptr));
  EXPECT_EQ(Utf8(empty.m_strError), "文件路径为空");
  KvWriteOpt noDwfPath;
  EXPECT_FALSE(noDwfPath.exportDwf(qyDb.get(), nullptr));
  EXPECT_EQ(Utf8(noDwfPath.m_strError), "文件路径为空");

  // Without the kit's module the export raises the kit's error, which the road reports.
  odrxDynamicLinker()->setModuleAvailable("TD_PdfExport", false);
  KvWriteOpt missing;
  EXPECT_FALSE(missing.exportPdf(qyDb.get(), Native(folder / "none.pdf").GetString(), nullptr,
                                 nullptr, nullptr, nullptr, nullptr, 210, 297, false, nullptr,
                                 nullptr));
  // The linker's setting is shared by the whole process and TearDown does not restore it, so it is
  // put back before anything else is exported. The checks around it are EXPECTs, which do not
  // return early and skip this line.
  odrxDynamicLinker()->setModuleAvailable("TD_PdfExport", true);
  // rfind with position 0 can match only at the start, so this tests for a prefix; the kit's own
  // wording after it is left open.
  EXPECT_EQ(Utf8(missing.m_strError).rfind("Error: ", 0), 0u) << Utf8(missing.m_strError);

  // A folder that does not exist cannot take the file.
  KvWriteOpt unwritable;
  EXPECT_FALSE(unwritable.exportPdf(qyDb.get(), Native(folder / "no/such/x.pdf").GetString(),
                                    nullptr, nullptr, nullptr, nullptr, nullptr, 210, 297, false,
                                    nullptr, nullptr));
  EXPECT_EQ(Utf8(unwritable.m_strError).rfind("Error: ", 0), 0u) << Utf8(unwritable.m_strError);
}

TEST_F(DwfPdfRoads, TheDwfExportHandsTheKitItsParametersAndFailsOnWarnings) {
  ReadDrawing(false);
  const std::string path = folder / "out.dwf";
  // No script is set at this point, and the exporter then fails. The parameters are recorded all
  // the same, which lets the checks below read them after a failed export.
  KvWriteOpt unscripted;
  EXPECT_FALSE(unscripted.exportDwf(qyDb.get(), Native(path).GetString()));
  EXPECT_EQ(Utf8(unscripted.m_strError), "导出dwf文件失败..");
  const DwfExportParams& params = OdDwfExport::lastParams();
  EXPECT_EQ(params.sDwfFileName.utf8(), path);
  EXPECT_EQ(params.xSize, 720000u);
  EXPECT_EQ(params.ySize, 480000u);
  EXPECT_EQ(params.format, 1);
  EXPECT_EQ(params.version, 600);
  EXPECT_EQ(params.background, 0u);
  EXPECT_TRUE(params.bExportInvisibleText);
  ASSERT_EQ(params.arPageData.size(), 1u);
  // The drawing also has Layout1 and Layout2, both empty here, yet the page list names the model
  // alone.
  EXPECT_EQ(params.arPageData[0].sLayout.utf8(), "Model");

  // An empty script makes the exporter succeed without writing a file, so only the returned result
  // is checked.
  OdDwfExport::setScript([](const DwfExportParams&) {});
  KvWriteOpt quiet;
  EXPECT_TRUE(quiet.exportDwf(qyDb.get(), Native(path).GetString())) << Utf8(quiet.m_strError);
  // A warning of the kit during the export fails it, and the next export starts clean.
  OdDwfExport::setScript(
      [](const DwfExportParams& p) { p.pDb->appServices()->warning(OdString("font missing")); });
  // The script itself returns normally, so the warning it sends through the database's services is
  // all that can make this export fail.
  KvWriteOpt warned;
  EXPECT_FALSE(warned.exportDwf(qyDb.get(), Native(path).GetString()));
  OdDwfExport::setScript([](const DwfExportParams&) {});
  KvWriteOpt again;
  EXPECT_TRUE(again.exportDwf(qyDb.get(), Native(path).GetString()));
}

TEST_F(DwfPdfRoads, AFailedDwfImportIsReportedAndLeavesTheDrawingAlone) {
  const std::string path = folder.Write("in.dwf", "(DWF V06.00)");
  KvReadOpt missing;
  // A path with no file gets its own message, different from the one for a file the importer fails
  // on below.
  EXPECT_FALSE(missing.importDwf(qyDb.get(), Native(folder / "none.dwf").GetString(), nullptr));
  EXPECT_NE(Utf8(missing.m_strError).find("不存在"), std::string::npos);

  const std::size_t before = EntityCount(Built()->getModelSpaceId());
  uint32_t background = 77;
  KvReadOpt failed;
  EXPECT_FALSE(failed.importDwf(qyDb.get(), Native(path).GetString(), &background));
  EXPECT_EQ(Utf8(failed.m_strError), "导入dwf文件失败..");
  EXPECT_EQ(EntityCount(Built()->getModelSpaceId()), before);
  // The importer was given its properties in order.
  const std::vector<std::string> expected = {"Database",     "DwfPath",     "Password",
                                             "PaperWidth",   "PaperHeight", "PreserveColorIndices",
                                             "LayoutNumber", "ImportW3d"};
  const auto& recorded = OdDwfImport::lastProperties().entries();
  // Has to be an ASSERT: the checks that follow index into the entries by position.
  ASSERT_EQ(recorded.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(recorded[i].first, expected[i]);
  // The positions are those of the expected names: 1 is DwfPath, 3 and 4 the paper's width and
  // height, 5 to 7 the last three.
  EXPECT_EQ(recorded[1].second.getString().utf8(), path);
  EXPECT_EQ(recorded[3].second.getDouble(), 297.0);
  EXPECT_EQ(recorded[4].second.getDouble(), 210.0);
  EXPECT_FALSE(recorded[5].second.getBool());
  EXPECT_EQ(recorded[6].second.getInt32(), -1);
  EXPECT_TRUE(recorded[7].second.getBool());
}

TEST_F(DwfPdfRoads, AScriptedDwfImportIsConvertedWithTheBackgroundsPalette) {
  const std::string path = folder.Write("in.dwf", "(DWF V06.00)");
  for (const int32_t colour : {0xFFFFFF, 0}) {
    // The colour is captured by value because the script stays set after its loop pass has ended.
    // It returns 0 for success and leaves the background among the properties, where the import
    // picks it up.
    OdDwfImport::setScript([colour](OdImportProperties& properties) {
      OdDbDatabase* target = properties.getAt("Database").getDatabase();
      AddLine(target->getModelSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0));
      properties.putAt("Background", OdRxVariant(colour));
      return 0;
    });
    const uint32_t* palette = nullptr;
    // 77 is neither of the two colours, so a background that was never written would show.
    uint32_t background = 77;
    OdDbDatabasePtr imported = ImportDwfDatabase(Native(path).GetString(), &palette, &background);
    ASSERT_TRUE(imported);
    EXPECT_EQ(background, static_cast<uint32_t>(colour));
    // A light background takes the palette whose entry 0 is white.
    EXPECT_EQ(palette, colour != 0 ? odcmAcadLightPalette() : odcmAcadDarkPalette());
    EXPECT_EQ(palette[0], colour != 0 ? 0xFFFFFFu : 0u);
  }
  // The script of the loop's last pass, with colour 0, is still set and serves the import below.
  // That is why the background expected there is 0 and the model gains exactly one line.
  qyDb = std::make_unique<QyDbDatabase>();
  const std::size_t before = EntityCount(Built()->getModelSpaceId());
  uint32_t background = 77;
  KvReadOpt read;
  ASSERT_TRUE(read.importDwf(qyDb.get(), Native(path).GetString(), &background))
      << Utf8(read.m_strError);
  EXPECT_EQ(background, 0u);
  EXPECT_EQ(EntityCount(Built()->getModelSpaceId()), before + 1);
}

TEST_F(DwfPdfRoads, PdfImportsTakePageOneForPagesBelowOneAndFailBeyondTheLast) {
  const std::string path = folder.Write("in.pdf", "%PDF-1.4\n");
  int imports = 0;
  // The 5 is the number of pages the scripted document has; the function runs only for a page
  // within it. The counter is captured by reference to show how often that happened.
  OdPdfImport::setScript({5, [&](OdImportProperties& properties) {
                            OdDbDatabase* target = properties.getAt("Database").getDatabase();
                            AddLine(target->getModelSpaceId(), OdGePoint3d(0, 0, 0),
                                    OdGePoint3d(3, 4, 0));
                            ++imports;
                            return 0;
                          }});
  struct Case {
    int page;
    bool imported;
    int asked;
  };
  // Pages 0 and -5 are asked for as page 1. Page 7 is passed on as it is, not lowered to 5, and
  // the import fails.
  const Case cases[] = {{0, true, 1}, {-5, true, 1}, {3, true, 3}, {5, true, 5}, {7, false, 7}};
  for (const Case& c : cases) {
    OdDbDatabasePtr database;
    EXPECT_EQ(ImportPdfPage(Native(path).GetString(), &database, c.page), c.imported) << c.page;
    // A failed import leaves the caller's pointer null.
    EXPECT_EQ(static_cast<bool>(database), c.imported) << c.page;
    const auto& properties = OdPdfImport::lastProperties();
    EXPECT_EQ(properties.getAt("PageNumber").getInt32(), c.asked) << c.page;
    EXPECT_EQ(properties.getAt("PdfPath").getString().utf8(), path);
    EXPECT_EQ(properties.getAt("Password").getString().utf8(), "");
    EXPECT_EQ(properties.getAt("Scaling").getDouble(), 1.0);
  }
  // Four of the five cases import; page 7 never reaches the script.
  EXPECT_EQ(imports, 4);

  // Through the read road: the page's line arrives; a page beyond the last fails.
  KvReadOpt read;
  ASSERT_TRUE(read.read(qyDb.get(), Native(path).GetString(), 64, true, nullptr,
                        KvOptDatabase::defaultReadFlags(), nullptr, 0, false, nullptr, true, -5))
      << Utf8(read.m_strError);
  // qyDb was empty before this read, so the one entity is the script's line. Page -5 was therefore
  // taken as page 1 on this road too.
  EXPECT_EQ(EntityCount(Built()->getModelSpaceId()), 1u);
  KvReadOpt beyond;
  EXPECT_FALSE(beyond.read(qyDb.get(), Native(path).GetString(), 64, true, nullptr,
                           KvOptDatabase::defaultReadFlags(), nullptr, 0, false, nullptr, true, 7));
  EXPECT_EQ(Utf8(beyond.m_strError), "导入pdf文件失败..");
  // Unscripted, the kit loads no PDF.
  OdPdfImport::setScript({});
  OdDbDatabasePtr none;
  // Page 1 was imported above, so the failure here comes from the script being gone and not from
  // the page number.
  EXPECT_FALSE(ImportPdfPage(Native(path).GetString(), &none, 1));
}

}  // namespace
