// A folder of ezdxf drawings turned into PDF files through the PDF printer driver of the
// printing stand-in: one PDF per drawing in the target folder (pdfinfo), the driver's registry
// values put back, the callbacks steering and hearing the run, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "drawcore/control/CKvConvertPdfParam.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/KvDrawConvertPdf.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/UiPrinterTable.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileApi.h"
#include "platform/win/Profile.h"
#include "platform/win/Registry.h"
#include "platform/win/WinPath.h"

namespace {

namespace fs = std::filesystem;

constexpr wchar_t kDriverKey[] =
    L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Printers\\Foxit PDF "
    L"Printer\\PrinterDriverData";
constexpr double kPointsPerMm = 72.0 / 25.4;

// argv[2]: "lines" a 400 x 100 drawing of lines, "empty" a drawing without entities.
constexpr const char* kDrawing = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
if sys.argv[2] == 'lines':
    m.add_line((0, 0), (400, 100), dxfattribs={'color': 1})
    m.add_line((0, 100), (400, 0), dxfattribs={'color': 1})
d.saveas(sys.argv[1])
)PY";

CString Wide(const std::string& text) { return CString(WinMultiByteToWide(text, CP_UTF8).c_str()); }

// Records what the run told and answers as the test asks.
class RecordingParam : public CKvConvertPdfParam {
 public:
  void ReoprtOpenFileFailed(const CString& file) override { openFailed.push_back(file); }
  void ReoprtConvertFileFailed(const CString& file, const CString& error) override {
    convertFailed.push_back(file + _T(": ") + error);
  }
  void Begin(int count) override { begun = count; }
  void End() override {
    ++ended;
    if (onEnd) onEnd();
  }
  void Step(int index, const CString& file, bool& process) override {
    steps.push_back(file);
    process = index >= skipBelow;
  }
  int begun = -1, ended = 0, skipBelow = 0;
  std::vector<CString> steps, openFailed, convertFailed;
  std::function<void()> onEnd;
};

class FolderToPdf : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo and pdftoppm are missing";
    profile = folder->File("profile.ini");
    WinSetProfilePath(profile);
    source = folder->MakeFolder("source");
    target = folder->File("target");
    UiPrinter driver;
    driver.name = std::wstring(kUiPdfPrinterName);
    driver.driver = L"PDF Driver";
    driver.port = L"FOXIT:";
    driver.kind = UiPrinterKind::PdfDriver;
    table = std::make_unique<UiPrinterTableScope>(std::vector<UiPrinter>{driver});
    UiPrinters();  // the driver's registry key is made with the table
    script = folder->Write("drawing.py", kDrawing);
  }
  void TearDown() override {
    table.reset();
    WinSetProfilePath("");
    ControlTest::TearDown();
  }
  void MakeDrawing(const std::string& name, const char* kind) {
    const std::string path = source + "/" + name;
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + path + " " + kind).c_str()), 0);
  }
  CString DriverFolder() const {
    CString folderValue;
    bool a = false, b = false, c = false;
    EXPECT_TRUE(KvDrawConvertPdf::ReadDriverSettings(kDriverKey, folderValue, a, b, c));
    return folderValue;
  }
  std::vector<std::string> TargetFiles() const {
    std::vector<std::string> names;
    if (!fs::exists(target)) return names;
    for (const auto& entry : fs::directory_iterator(target))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string profile, source, target, script;
  std::unique_ptr<UiPrinterTableScope> table;
};

TEST_F(FolderToPdf, EveryDrawingOfTheFolderBecomesOnePdfAndTheDriverFolderComesBack) {
  MakeDrawing("a.dxf", "lines");
  MakeDrawing("b.DXF", "lines");
  MakeDrawing(".hidden.dxf", "lines");
  MakeDrawing("marked.dxf", "lines");
  const bool marked =
      SetFileAttributesW(Wide(source + "/marked.dxf").GetString(), FILE_ATTRIBUTE_HIDDEN) != 0;
  if (!marked) std::filesystem::remove(source + "/marked.dxf");  // no extended attributes here
  fs::create_directory(source + "/sub");
  ASSERT_EQ(std::system(("cp " + source + "/a.dxf " + source + "/sub/c.dxf").c_str()), 0);
  ASSERT_TRUE(KvDrawConvertPdf::WriteDriverSettings(kDriverKey, CString(), false, false, true));
  RecordingParam param;
  ASSERT_EQ(KvDraw::MultiDwgConvertPdf(Wide(source), Wide(target), &param), 1)
      << Kv::ErrObj().Get().GetString();
  EXPECT_EQ(param.begun, 2);
  EXPECT_EQ(param.ended, 1);
  EXPECT_TRUE(param.openFailed.empty());
  EXPECT_TRUE(param.convertFailed.empty());
  EXPECT_EQ(TargetFiles(), (std::vector<std::string>{"a.pdf", "b.pdf"}));
  for (const char* name : {"a.pdf", "b.pdf"}) {
    const std::string file = target + "/" + name;
    EXPECT_EQ(kvtest::PdfInfo(file)["Pages"], "1");
    const auto sizes = kvtest::PdfPageSizes(file);
    ASSERT_EQ(sizes.size(), 1u);
    // A 400 x 100 window: A2 lying.
    EXPECT_NEAR(sizes[0].first, 594 * kPointsPerMm, 2.0);
    EXPECT_NEAR(sizes[0].second, 420 * kPointsPerMm, 2.0);
  }
  // The empty "Folder" and the switches as they were.
  CString folderValue;
  bool useDefault = true, overwrite = true, openFile = false;
  ASSERT_TRUE(KvDrawConvertPdf::ReadDriverSettings(kDriverKey, folderValue, useDefault, overwrite,
                                                   openFile));
  EXPECT_TRUE(folderValue.IsEmpty());
  EXPECT_FALSE(useDefault);
  EXPECT_FALSE(overwrite);
  EXPECT_TRUE(openFile);
}

TEST_F(FolderToPdf, ADrawingWithoutExtentsPrintsItsSquareOnA2Portrait) {
  MakeDrawing("blank.dxf", "empty");
  ASSERT_EQ(KvDraw::MultiDwgConvertPdf(Wide(source), Wide(target), nullptr), 1)
      << Kv::ErrObj().Get().GetString();
  const auto sizes = kvtest::PdfPageSizes(target + "/blank.pdf");
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_NEAR(sizes[0].first, 420 * kPointsPerMm, 2.0);
  EXPECT_NEAR(sizes[0].second, 594 * kPointsPerMm, 2.0);
}

TEST_F(FolderToPdf, DwgFilesAreTakenButFailUnreadableAndSkippedFilesPrintNothing) {
  for (const char* name : {"a.DWG", "b.dwg"})
    kvtest::WriteFile(source + "/" + name, "not a drawing");
  MakeDrawing("c.dxf", "lines");
  MakeDrawing("d.dxf", "lines");
  RecordingParam param;
  param.skipBelow = 3;  // d.dxf only
  ASSERT_EQ(KvDraw::MultiDwgConvertPdf(Wide(source), Wide(target), &param), 1);
  ASSERT_EQ(param.steps.size(), 4u);
  EXPECT_EQ(TargetFiles(), (std::vector<std::string>{"d.pdf"}));
  RecordingParam all;
  ASSERT_EQ(KvDraw::MultiDwgConvertPdf(Wide(source), Wide(target), &all), 1);
  EXPECT_EQ(all.openFailed.size(), 2u);
  EXPECT_EQ(TargetFiles(), (std::vector<std::string>{"c.pdf", "d.pdf"}));
}

TEST_F(FolderToPdf, TwoConversionsAtOnceGetTwoTemporaryFolders) {
  const CString first = KvDrawConvertPdf::MakeTempPdfFolder();
  const CString second = KvDrawConvertPdf::MakeTempPdfFolder();
  ASSERT_FALSE(first.IsEmpty());
  ASSERT_FALSE(second.IsEmpty());
  EXPECT_NE(first, second);
  EXPECT_TRUE(fs::is_directory(WinNativePath(first.GetString())));
  EXPECT_TRUE(KvDrawConvertPdf::DeleteFolder(first));
  EXPECT_TRUE(KvDrawConvertPdf::DeleteFolder(second));
  EXPECT_FALSE(fs::exists(WinNativePath(first.GetString())));
}

TEST_F(FolderToPdf, AFailedRestoreOfTheDriverValuesFailsTheRun) {
  MakeDrawing("a.dxf", "lines");
  RecordingParam param;
  // The driver's key is gone by the time the run puts its values back.
  param.onEnd = [this] { WinSetProfilePath(folder->File("elsewhere.ini")); };
  EXPECT_EQ(KvDraw::MultiDwgConvertPdf(Wide(source), Wide(target), &param), 0);
  EXPECT_EQ(CString(Kv::ErrObj().Get()),
            CString(_T("设置Foxit PDF 打印机数据失败，如果是Win7系统，请用管理员身份运行该程序")));
  EXPECT_EQ(TargetFiles(), (std::vector<std::string>{"a.pdf"}));
}

TEST_F(FolderToPdf, FilesThatCannotBeCopiedStayInTheTemporaryFolderAndFailTheRun) {
  MakeDrawing("a.dxf", "lines");
  kvtest::WriteFile(target, "a file where the target folder should be");
  EXPECT_EQ(KvDraw::MultiDwgConvertPdf(Wide(source), Wide(target), nullptr), 0);
  const CString error = Kv::ErrObj().Get();
  const int colon = error.Find(_T(": "));
  ASSERT_GT(colon, 0);
  const std::string kept = WinNativePath(error.Mid(colon + 2).GetString());
  EXPECT_TRUE(fs::exists(kept + "/a.pdf"));
  fs::remove_all(kept);
  // The driver's values came back all the same.
  EXPECT_TRUE(DriverFolder().IsEmpty());
}

TEST_F(FolderToPdf, WithoutTheDriverNothingIsConverted) {
  MakeDrawing("a.dxf", "lines");
  table.reset();
  table = std::make_unique<UiPrinterTableScope>(std::vector<UiPrinter>{});
  EXPECT_EQ(KvDraw::MultiDwgConvertPdf(Wide(source), Wide(target), nullptr), 0);
  EXPECT_EQ(CString(Kv::ErrObj().Get()), CString(_T("系统中没有安装Foxit Pdf 2.0 打印机")));
  EXPECT_TRUE(TargetFiles().empty());
}

}  // namespace
