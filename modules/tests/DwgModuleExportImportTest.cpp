// The desktop DWG module's DWF and PDF operations as the CAD API binds them: a PDF of the
// model on the page of the two sizes with the five texts (pdfinfo, pdftoppm), and exports and
// imports the kit cannot do answered false with "<build>错误:<reason>" in the error object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

constexpr double kPt = 72.0 / 25.4;

class DwgModuleExportImport : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    IOdbdNew2::UnLoadOdbd();
    ASSERT_TRUE(IOdbdNew2::AtuoLoadOdbd());
    module = IOdbdNew2::Get();
    ASSERT_NE(module, nullptr);
    db = std::make_unique<QyDbDatabase>();
    QyDbObject* opened = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(opened, db->modelSpace(), QyDb::kForWrite), Qycore::eOk);
    auto* space = QyDbBlockTableRecord::cast(opened);
    auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 10, 0));
    QyDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
    line->close();
    space->close();
  }
  void TearDown() override {
    db.reset();
    IOdbdNew2::UnLoadOdbd();
  }
  static CString Failed(const wchar_t* reason) { return Kv::GetBulidName() + L"错误:" + reason; }

  kvtest::TempFolder folder{"kvdwgmoduleexport"};
  IOdbdNew2* module = nullptr;
  std::unique_ptr<QyDbDatabase> db;
};

TEST_F(DwgModuleExportImport, ThePdfOfTheModelHasTheTextsAndTheDiagonal) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo or pdftoppm missing";
  const std::string path = folder / "model.pdf";
  const CString wide(path.c_str());
  ASSERT_TRUE(module->ExportPdf(db.get(), wide.GetString(), L"author", L"keys", L"creator",
                                L"title", L"producer", 200, 300, false, CStringArray(), {}))
      << Kv::ErrObj().Get();
  EXPECT_EQ(Kv::ErrObj().Get(), Failed(L""));
  const auto info = kvtest::PdfInfo(path);
  EXPECT_EQ(info.at("Title"), "title");
  EXPECT_EQ(info.at("Author"), "author");
  EXPECT_EQ(info.at("Keywords"), "keys");
  EXPECT_EQ(info.at("Creator"), "creator");
  // The first size is the page's height, the second its width.
  const auto pages = kvtest::PdfPageSizes(path);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].first, 300 * kPt, 0.05);
  EXPECT_NEAR(pages[0].second, 200 * kPt, 0.05);
  // The square of the diagonal fills the page's height in its middle.
  const kvtest::GreyPicture page = kvtest::RenderPdfPage(path, 1, 12);
  ASSERT_GT(page.width, 0);
  EXPECT_TRUE(page.darkNear(page.width / 2, page.height / 2, 2));
  EXPECT_FALSE(page.darkNear(page.width / 2, page.height / 4, 2));
}

TEST_F(DwgModuleExportImport, WhatTheKitCannotDoIsAnsweredFalseWithItsReason) {
  const std::string dwf = folder.Write("in.dwf", "(DWF V06.00)");
  uint32_t background = 77;
  EXPECT_FALSE(module->ImportDWF(db.get(), CString(dwf.c_str()).GetString(), &background));
  EXPECT_EQ(Kv::ErrObj().Get(), Failed(L"导入dwf文件失败.."));
  EXPECT_EQ(background, 77u);
  EXPECT_FALSE(module->ExportDWF(db.get(), CString((folder / "out.dwf").c_str()).GetString()));
  EXPECT_EQ(Kv::ErrObj().Get(), Failed(L"导出dwf文件失败.."));
  EXPECT_FALSE(module->ExportPdf(db.get(), L"", nullptr, nullptr, nullptr, nullptr, nullptr, 210,
                                 297, false, CStringArray(), {}));
  EXPECT_EQ(Kv::ErrObj().Get(), Failed(L"文件路径为空"));
  const std::string pdf = folder.Write("in.pdf", "%PDF-1.4\n");
  EXPECT_EQ(module->ImportPdf(db.get(), CString(pdf.c_str()).GetString(), 0),
            static_cast<Qycore::ErrorStatus>(3));
  EXPECT_EQ(Kv::ErrObj().Get(), Failed(L"导入pdf文件失败.."));
}

}  // namespace
