// The static face's saves and exports of a control's drawing, on drawings made by ezdxf and read
// through the DWG module, checked by ezdxf's reading and audit and by poppler.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "base/core/KvError.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbDatabase.h"
#include "drawcore/commands/tests/SaveChecksScript.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawServices.h"
#include "geometry/api/QyGePoint2d.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CDC.h"
#include "platform/ui/UiResources.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileApi.h"

namespace {

std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }

bool Hidden(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(CString(path.c_str()).GetString());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

// A control holding plan.dxf, read through the DWG module, so that its document is named after
// the file.
class ControlSave : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    control = Make();
    ASSERT_NE(control, nullptr);
    plan = folder->File("plan.dxf");
    savetest::RunChecks(*folder, "make", plan);
    original = kvtest::ReadFile(plan);
    ASSERT_FALSE(original.empty());
    ASSERT_EQ(Database()->readDwgFile(CString(plan.c_str()).GetString()), Qycore::eOk);
    ASSERT_EQ(Utf8(Database()->imp()->GetDocumentFileName()), plan);
    previousBackup = KvDraw::SetIsAutoBakFile(false);
  }
  void TearDown() override {
    KvDraw::SetIsAutoBakFile(previousBackup);
    Kv::setDefaultDwgVersion(previousVersion);
    ControlTest::TearDown();
  }
  QyDbDatabase* Database() { return KvDraw::GetDatabase(control); }
  std::string Dump(const std::string& path) { return savetest::RunChecks(*folder, "dump", path); }
  // Saves back to the drawing's own file.
  int SaveBack() { return KvDraw::SaveDwg(control, L"", nullptr, 409, nullptr, nullptr); }
  // The names of the drawing's files in the case's folder (its own, backups, anything written
  // beside it), sorted.
  std::string Listing() {
    std::string names;
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(folder->Path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("plan", 0) == 0) all.push_back(name);
    }
    std::sort(all.begin(), all.end());
    for (const std::string& name : all) names += name + " ";
    return names;
  }

  COcxDlg* control = nullptr;
  std::string plan;
  std::string original;
  bool previousBackup = false;
  int previousVersion = Kv::defaultDwgVersion();
};

TEST_F(ControlSave, DxfAtTheAskedOrDefaultVersionKeepsEveryEntityAndPassesTheAudit) {
  const std::string before = Dump(plan);
  // Past the version line the rows are "type layer colour" of each entity of model space.
  const std::string rows = before.substr(before.find('\n'));
  struct Case {
    int version;
    int defaultVersion;
    const char* expected;
  } cases[] = {{31, 23, "AC1027"}, {23, 23, "AC1015"}, {409, 23, "AC1015"}, {409, 31, "AC1027"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Kv::setDefaultDwgVersion(c.defaultVersion);
    const std::string out = folder->File("out" + std::to_string(c.version) + ".dxf");
    ASSERT_EQ(KvDraw::SaveDwg(control, CString(out.c_str()), nullptr, c.version, nullptr, nullptr),
              1)
        << Utf8(Kv::ErrObj().Get());
    EXPECT_EQ(Dump(out), std::string(c.expected) + " audit 0" + rows);
  }
}

TEST_F(ControlSave, APdfHasOneLandscapePageOfTheDefaultSize) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "poppler-utils is missing";
  const std::string pdf = folder->File("plan.pdf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(pdf.c_str()), nullptr, 409, nullptr, nullptr), 1)
      << Utf8(Kv::ErrObj().Get());
  const auto pages = kvtest::PdfPageSizes(pdf);
  ASSERT_EQ(pages.size(), 1u);
  // The first size is the page's height: 2100 by 2970 lies on its side.
  EXPECT_NEAR(pages[0].first / pages[0].second, 2970.0 / 2100.0, 1e-3);
  // A size below 10 is the default; 10 is taken as given.
  const std::string small = folder->File("small.pdf");
  ASSERT_EQ(
      KvDraw::ExprotPdf(control, CString(small.c_str()), 5.0, 0.0, nullptr, 0, 0, nullptr, nullptr),
      1);
  const auto defaults = kvtest::PdfPageSizes(small);
  ASSERT_EQ(defaults.size(), 1u);
  EXPECT_NEAR(defaults[0].first / defaults[0].second, 2970.0 / 2100.0, 1e-3);
  const std::string square = folder->File("square.pdf");
  ASSERT_EQ(KvDraw::ExprotPdf(control, CString(square.c_str()), 10.0, 10.0, nullptr, 0, 0, nullptr,
                              nullptr),
            1);
  const auto given = kvtest::PdfPageSizes(square);
  ASSERT_EQ(given.size(), 1u);
  EXPECT_NEAR(given[0].first / given[0].second, 1.0, 1e-3);
}

TEST_F(ControlSave, BlackAndWhitePdfHasOnlyBlackInkAndTheColoursComeBack) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "poppler-utils is missing";
  const std::string colour = folder->File("colour.pdf");
  ASSERT_EQ(KvDraw::ExprotPdf(control, CString(colour.c_str()), 0.0, 0.0, nullptr, 0, 0, nullptr,
                              nullptr),
            1);
  // Without the flag the page shows the drawing's colours; with it only black ink, and the
  // drawing's colours must be back after the export.
  EXPECT_GT(savetest::CountInk(*folder, colour).coloured, 0);
  const std::string grey = folder->File("grey.pdf");
  ASSERT_EQ(
      KvDraw::ExprotPdf(control, CString(grey.c_str()), 0.0, 0.0, nullptr, 0, 1, nullptr, nullptr),
      1);
  const savetest::InkCount ink = savetest::CountInk(*folder, grey);
  EXPECT_EQ(ink.coloured, 0);
  EXPECT_GT(ink.black, 0);
  // Afterwards the drawing saves as it was read.
  const std::string after = folder->File("after.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(after.c_str()), nullptr, 31, nullptr, nullptr), 1);
  const std::string rows = Dump(plan);
  const std::string saved = Dump(after);
  EXPECT_EQ(saved.substr(saved.find('\n')), rows.substr(rows.find('\n')));
}

TEST_F(ControlSave, WithoutAControlTheExportsAnswerZero) {
  const std::string pdf = folder->File("none.pdf");
  EXPECT_EQ(
      KvDraw::ExprotPdf(nullptr, CString(pdf.c_str()), 0.0, 0.0, nullptr, 0, 1, nullptr, nullptr),
      0);
  EXPECT_EQ(KvDraw::ExprotDwf(nullptr, CString(folder->File("none.dwf").c_str())), 0);
  EXPECT_EQ(KvDraw::SaveDwg(nullptr, CString(plan.c_str()), nullptr, 31, nullptr, nullptr), 0);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(ControlSave, SavingBackTwiceKeepsBothEarlierFilesAsHiddenNumberedBackups) {
  KvDraw::SetIsAutoBakFile(true);
  ASSERT_EQ(SaveBack(), 1) << Utf8(Kv::ErrObj().Get());
  const std::string first = kvtest::ReadFile(plan);
  ASSERT_EQ(SaveBack(), 1);
  EXPECT_EQ(kvtest::ReadFile(plan + "1.bak"), original);
  EXPECT_EQ(kvtest::ReadFile(plan + "2.bak"), first);
  EXPECT_TRUE(Hidden(plan + "1.bak"));
  EXPECT_TRUE(Hidden(plan + "2.bak"));
  EXPECT_FALSE(Hidden(plan));
  EXPECT_EQ(Listing(), "plan.dxf plan.dxf1.bak plan.dxf2.bak ");
}

TEST_F(ControlSave, WithThreeBackupsTheOldFileBecomesTheFourth) {
  for (const char* n : {"1", "2", "3"}) kvtest::WriteFile(plan + n + ".bak", n);
  KvDraw::SetIsAutoBakFile(true);
  ASSERT_EQ(SaveBack(), 1);
  EXPECT_EQ(kvtest::ReadFile(plan + "4.bak"), original);
  EXPECT_TRUE(Hidden(plan + "4.bak"));
  for (const char* n : {"1", "2", "3"}) EXPECT_EQ(kvtest::ReadFile(plan + n + ".bak"), n);
  EXPECT_NE(kvtest::ReadFile(plan), original);
}

TEST_F(ControlSave, WithBackupsOffTheFileIsReplacedAndNothingElseIsLeft) {
  // Saved back, the drawing is written at the writer's default version whatever was asked.
  ASSERT_EQ(KvDraw::SaveDwg(control, L"", nullptr, 31, nullptr, nullptr), 1);
  EXPECT_NE(kvtest::ReadFile(plan), original);
  EXPECT_EQ(Dump(plan).rfind("AC1015 audit 0\n", 0), 0u);
  EXPECT_EQ(Listing(), "plan.dxf ");
}

// The own-format and DXF stand-in modules are built with the whole tree, not with a test program
// alone: a case whose writer is there expects the save, one whose writer is missing the failure.
TEST_F(ControlSave, AFailedSaveBackLeavesThePreviousFileUnderItsName) {
  KvDraw::SetIsAutoBakFile(true);
  struct Case {
    const char* what;
    bool fails;
    int (*save)(COcxDlg*);
  } cases[] = {
      // Without the own-format module the writer fails.
      {"own format", !HaveModule("fileio52(2017)x64"),
       [](COcxDlg* c) { return KvDraw::SaveKvg(c, L"", nullptr, 0, 1, nullptr, nullptr); }},
      // A drawing read with a password is written with it, which the DWG module refuses.
      {"password", true,
       [](COcxDlg* c) {
         c->GetDocument()->ReadPassword() = L"secret";
         return KvDraw::SaveDwg(c, L"", nullptr, 409, nullptr, nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.fails) continue;
    EXPECT_EQ(c.save(control), 0);
    EXPECT_EQ(kvtest::ReadFile(plan), original);
    EXPECT_EQ(Listing(), "plan.dxf ");
  }
}

TEST_F(ControlSave, ADwgSaveFailsWithTheModulesTextAndLeavesTheTargetAlone) {
  const std::string dwg = folder->Write("keep.dwg", "the drawing before");
  EXPECT_EQ(KvDraw::SaveDwg(control, CString(dwg.c_str()), nullptr, 409, nullptr, nullptr), 0);
  const std::string text = Utf8(Kv::ErrObj().Get());
  EXPECT_EQ(text.rfind(Utf8(Kv::GetBulidName()) + "错误:保存文件" + dwg + "失败", 0), 0u) << text;
  EXPECT_EQ(kvtest::ReadFile(dwg), "the drawing before");
}

TEST_F(ControlSave, NoFileNameOrAWebAddressIsNotSavedBack) {
  const char* names[] = {"", "https://example.com/plan.dxf", "HTTP://example.com/plan.dxf",
                         "ftp://example.com/plan.dxf"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    Database()->imp()->SetDocumentFileName(CString(name).GetString());
    EXPECT_EQ(SaveBack(), 0);
    EXPECT_EQ(KvDraw::MyWriteDxfFile(control, L""), 0);
  }
  EXPECT_EQ(kvtest::ReadFile(plan), original);
}

TEST_F(ControlSave, IntoMemoryTheDocumentsFileIsNeitherWrittenNorRenamed) {
  unsigned char* data = nullptr;
  int32_t length = 0;
  // The path only picks the format.
  const std::string named = folder->File("named.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(named.c_str()), nullptr, 31, &data, &length), 1);
  EXPECT_FALSE(std::filesystem::exists(named));
  ASSERT_NE(data, nullptr);
  const std::string memory = folder->Write(
      "memory.dxf", std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(length)));
  std::free(data);
  EXPECT_EQ(Dump(memory).rfind("AC1027 audit 0\n", 0), 0u);
  EXPECT_EQ(Utf8(Database()->imp()->GetDocumentFileName()), plan);
  EXPECT_EQ(kvtest::ReadFile(plan), original);
}

// A picture writer that records the size it is asked to draw at and paints the DC red.
class RecordingWriter : public KvPictureWriters {
 public:
  bool DrawToDc(KvDocArx*, CDC* dc, int x, int y, int width, int height, const QyGePoint2d&,
                const QyGePoint2d&, COLORREF background) override {
    sizes.emplace_back(width, height);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(background, 0xFFFFFFu);
    if (!draws) return false;
    dc->FillSolidRect(0, 0, width, height, RGB(255, 0, 0));
    return true;
  }
  std::vector<std::pair<int, int>> sizes;
  bool draws = true;
};

TEST_F(ControlSave, ThePreviewIsTheViewFittedIntoTwoHundredSquare) {
  RecordingWriter writer;
  KvScopedService<KvPictureWriters> installed(&writer);
  // New controls with their views' display data; a view higher than wide is fitted by its
  // height instead of growing past 200 pixels.
  COcxDlg* wide = Make();
  COcxDlg* tall = Make(RECT{0, 0, 300, 1400});
  ASSERT_TRUE(wide != nullptr && tall != nullptr);
  for (COcxDlg* c : {wide, tall}) {
    writer.sizes.clear();
    std::unique_ptr<CBitmap> preview(COcxDlg::GetPreviewBitmap(c));
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(writer.sizes.size(), 1u);
    EXPECT_EQ(preview->Width(), writer.sizes[0].first);
    EXPECT_EQ(preview->Height(), writer.sizes[0].second);
    EXPECT_EQ(std::max(preview->Width(), preview->Height()), 200);
    EXPECT_EQ(preview->ToImage().At(0, 0) & 0xFFFFFFu, 0xFF0000u);
  }
  EXPECT_GT(writer.sizes[0].second, writer.sizes[0].first);
  writer.draws = false;
  EXPECT_EQ(COcxDlg::GetPreviewBitmap(wide), nullptr);
  EXPECT_EQ(COcxDlg::GetPreviewBitmap(nullptr), nullptr);
}

TEST_F(ControlSave, ADwgSaveStoresThePreviewThatTheFileGivesBack) {
  RecordingWriter writer;
  KvScopedService<KvPictureWriters> installed(&writer);
  COcxDlg* wide = Make();
  ASSERT_NE(wide, nullptr);
  // The DWG write fails here, after the preview was stored; the DXF written next carries it.
  EXPECT_EQ(
      KvDraw::SaveDwg(wide, CString(folder->File("x.dwg").c_str()), nullptr, 409, nullptr, nullptr),
      0);
  ASSERT_EQ(writer.sizes.size(), 1u);
  const std::string dxf = folder->File("withpreview.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(wide, CString(dxf.c_str()), nullptr, 31, nullptr, nullptr), 1);
  EXPECT_NE(kvtest::ReadFile(dxf).find("THUMBNAILIMAGE"), std::string::npos);
  // A DXF save draws no new preview.
  EXPECT_EQ(writer.sizes.size(), 1u);
  EXPECT_EQ(KvDraw::GetPreviewBmp(CString(dxf.c_str())), nullptr);
  // The DWG module reads the preview of a file named as a DWG by its content.
  const std::string dwg = folder->File("withpreview.dwg");
  std::filesystem::rename(dxf, dwg);
  std::unique_ptr<CBitmap> preview(KvDraw::GetPreviewBmp(CString(dwg.c_str())));
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Width(), writer.sizes[0].first);
  EXPECT_EQ(preview->Height(), writer.sizes[0].second);
  const uint32_t middle = preview->ToImage().At(preview->Width() / 2, preview->Height() / 2);
  EXPECT_GT((middle >> 16) & 0xFF, 200u);
  EXPECT_LT(middle & 0xFF, 60u);
  // Without the own-format module no own-format file has a preview.
  EXPECT_EQ(KvDraw::GetPreviewBmp(CString(folder->Write("plan.kvg", "KvDraw").c_str())), nullptr);
}

TEST_F(ControlSave, IntoMemoryAPictureExtensionWritesOnlyTheFile) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "poppler-utils is missing";
  unsigned char* data = reinterpret_cast<unsigned char*>(this);
  int32_t length = 7;
  const std::string pdf = folder->File("memory.pdf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(pdf.c_str()), nullptr, 409, &data, &length), 1);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(kvtest::PdfPageSizes(pdf).size(), 1u);
}

TEST_F(ControlSave, TheModifiedFlagAndTheDxfModule) {
  KvDraw::SetIsModifyed(true, control);
  EXPECT_TRUE(KvDraw::IsModifyed(control));
  KvDraw::SetIsModifyed(false, control);
  EXPECT_FALSE(KvDraw::IsModifyed(control));
  EXPECT_FALSE(KvDraw::IsModifyed(nullptr) && KvDraw::GetCurOcxHandle() == nullptr);
  // Without the DXF module the write fails and leaves the file as it was, and the backup it
  // made is put back; with it the drawing is written back beside its backup.
  KvDraw::SetIsAutoBakFile(true);
  EXPECT_EQ(KvDraw::MyWriteDxfFile(nullptr, L""), 0);
  if (HaveModule("dxfio52(2017)x64")) {
    EXPECT_EQ(KvDraw::MyWriteDxfFile(control, L""), 1);
    EXPECT_EQ(Listing(), "plan.dxf plan.dxf1.bak ");
    return;
  }
  EXPECT_EQ(KvDraw::MyWriteDxfFile(control, L""), 0);
  EXPECT_EQ(kvtest::ReadFile(plan), original);
  EXPECT_EQ(Listing(), "plan.dxf ");
}

}  // namespace
