// The server's DWG module's PDF export and DWF import, reached through the CAD API's loader:
// the page of the server's width and height with the document texts (pdfinfo) and the lines
// of the model on it (pdftoppm), and a DWF the kit cannot import reported as failed, the
// server database left as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/core/KvError.h"
#include "cadapi/database/ITeigha.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"

namespace {

constexpr double kPt = 72.0 / 25.4;

class ServerExportImport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Kv::InitArx(0, nullptr); }
  void SetUp() override {
    ITeigha::UnLoadOdbd();
    ASSERT_TRUE(ITeigha::AtuoLoadOdbd(nullptr)) << "dwgbridge6.so beside the platform library";
    db = std::make_unique<QyDbDatabase>();
  }
  void TearDown() override {
    db.reset();
    ITeigha::UnLoadOdbd();
  }
  // A line of the model space.
  void AddLine(const QyGePoint3d& from, const QyGePoint3d& to) {
    QyDbObject* opened = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(opened, db->modelSpace(), QyDb::kForWrite), Qycore::eOk);
    auto* space = QyDbBlockTableRecord::cast(opened);
    auto* line = new QyDbLine(from, to);
    QyDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
    line->close();
    space->close();
  }

  kvtest::TempFolder folder{"kvdwgmodule6pdf"};
  std::unique_ptr<QyDbDatabase> db;
};

TEST_F(ServerExportImport, ThePdfHasTheServersPageSizeTextsAndLines) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo or pdftoppm missing";
  AddLine(QyGePoint3d(0, 0, 0), QyGePoint3d(100, 0, 0));
  AddLine(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 50, 0));
  const std::string path = folder / "server.pdf";
  ASSERT_TRUE(CTeighaOpt().ExportPdf(db.get(), path.c_str(), "author", "keys", "creator", "title",
                                     "producer", 400, 300, false))
      << Kv::ErrObj().Get();
  EXPECT_EQ(Kv::ErrObj().Get(), "");
  const auto info = kvtest::PdfInfo(path);
  EXPECT_EQ(info.at("Title"), "title");
  EXPECT_EQ(info.at("Author"), "author");
  EXPECT_EQ(info.at("Keywords"), "keys");
  EXPECT_EQ(info.at("Creator"), "creator");
  const auto pages = kvtest::PdfPageSizes(path);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].first, 400 * kPt, 0.05);
  EXPECT_NEAR(pages[0].second, 300 * kPt, 0.05);
  // The model fills the page: the two lines meet at its lower left, where the drawing's
  // 2 by 1 box sits in the 4 by 3 page.
  const kvtest::GreyPicture page = kvtest::RenderPdfPage(path, 1, 12);
  ASSERT_GT(page.width, 0);
  const int bottom = page.height - (page.height - page.width / 2) / 2 - 1;
  EXPECT_TRUE(page.darkNear(page.width / 2, bottom, 2));
  EXPECT_TRUE(page.darkNear(1, bottom - page.width / 4, 2));
  EXPECT_FALSE(page.darkNear(page.width / 2, page.height / 2, 2));
}

TEST_F(ServerExportImport, AFailedDwfImportIsReportedAndLeavesTheDatabaseAlone) {
  AddLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0));
  const std::string path = folder.Write("in.dwf", "(DWF V06.00)");
  unsigned long background = 77;
  EXPECT_FALSE(CTeighaOpt().ImportDWF(db.get(), path.c_str(), &background));
  // The server's texts are in the application code page.
  EXPECT_EQ(WinMultiByteToWide(Kv::ErrObj().Get()), L"导入dwf文件失败..");
  EXPECT_EQ(background, 77u);
  // The model space still holds its one line.
  QyDbObject* opened = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(opened, db->modelSpace(), QyDb::kForRead), Qycore::eOk);
  auto* space = QyDbBlockTableRecord::cast(opened);
  QyDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(space->newIterator(it), Qycore::eOk);
  int count = 0;
  for (; !it->done(); it->step()) ++count;
  delete it;
  space->close();
  EXPECT_EQ(count, 1);
}

}  // namespace
