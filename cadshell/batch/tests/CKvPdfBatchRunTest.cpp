// The PDF batch run in a drawing control: drawings made with ezdxf are read and exported one
// step at a time, a file that cannot be read is reported and counted, and the export's page
// follows the drawing when asked. The page sizes are checked with pdfinfo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadshell/batch/CKvInPdfParamDialog.h"
#include "cadshell/batch/CKvPdfBatch.h"
#include "cadshell/batch/KvPdfImport.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PdfCheck.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinPath.h"

namespace {

class PdfBatchRun : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
  }

  // A DXF of the script's lines (given `msp`), written by ezdxf into the folder.
  CString Drawing(const std::string& name, const std::string& lines) {
    const std::string script = folder->Write(
        name + ".py", "import sys, ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n" +
                          lines + "\ndoc.saveas(sys.argv[1])\n");
    const std::string target = folder->File(name);
    const std::string command = "/usr/bin/python3 '" + script + "' '" + target + "'";
    if (std::system(command.c_str()) != 0) return CString();
    return Path(name);
  }
  CString Path(const std::string& name) const {
    return CString(WinWidePath(folder->File(name)).c_str());
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder->File(name)); }
  CString Output() { return control->GetDocument()->GetCmdFace()->GetOutput(); }

  // Runs every step of the batch over the files; the number of steps taken.
  int RunAll(const CKvPdfBatch& batch, const std::vector<CString>& files, std::int32_t& done,
             std::vector<CString>& titles) {
    std::int32_t index = 0;
    done = 0;
    int steps = 0;
    CString title;
    while (steps < 10 && batch.Step(control, files, index, done, title)) {
      titles.push_back(title);
      ++steps;
    }
    return steps + 1;
  }

  // The page's width over its height, from pdfinfo.
  double Ratio(const std::string& name) {
    const auto sizes = kvtest::PdfPageSizes(folder->File(name));
    if (sizes.size() != 1 || sizes[0].second <= 0) return 0;
    return sizes[0].first / sizes[0].second;
  }

  COcxDlg* control = nullptr;
};

constexpr const char* kWideDrawing =
    "msp.add_lwpolyline([(0, 0), (1000, 0), (1000, 500), (0, 500)], close=True)\n";

// A batch of a.dxf, b.dwg (which cannot be read) and c.dxf: b is reported on the command line
// and not exported, the others are, and the closing message counts them.
TEST_F(PdfBatchRun, AFileThatCannotBeReadIsCountedAndTheBatchGoesOn) {
  const std::string missing = MissingForDrawings();
  if (!missing.empty()) GTEST_SKIP() << missing;
  const CString a = Drawing("a.dxf", kWideDrawing);
  const CString c = Drawing("c.dxf", "msp.add_circle((0, 0), 50)\n");
  ASSERT_FALSE(a.IsEmpty());
  ASSERT_FALSE(c.IsEmpty());
  folder->Write("b.dwg", "not a drawing");
  const CString b = Path("b.dwg");
  CKvPdfBatch batch;
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  std::int32_t done = 0;
  std::vector<CString> titles;
  EXPECT_EQ(RunAll(batch, {a, b, c}, done, titles), 4);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(Exists("a.dxf.pdf"));
  EXPECT_TRUE(Exists("c.dxf.pdf"));
  // The control still held a.dxf when b failed: nothing may be written under b's name.
  EXPECT_FALSE(Exists("b.dwg.pdf"));
  const CString output = Output();
  EXPECT_NE(output.Find(L"正在打开文件" + a), -1) << CStringA(output).GetString();
  EXPECT_NE(output.Find(L"\n 打开文件" + b + L"失败"), -1) << CStringA(output).GetString();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "批量转PDF完成,成功:2个，失败:1个");
}

// The export's page: the batch's first size is the page height, the second its width.
TEST_F(PdfBatchRun, ThePageFollowsTheDrawingOnlyWhenFitIsAsked) {
  const std::string missing = MissingForDrawings();
  if (!missing.empty()) GTEST_SKIP() << missing;
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo and pdftoppm are missing";
  struct Case {
    const char* name;
    const char* lines;
    int height, width, fit;
    double ratio;  // page width over height
  };
  const Case cases[] = {
      {"wide.dxf", kWideDrawing, 2610, 3912, 1, 2610.0 / 1305.0},
      {"plain.dxf", kWideDrawing, 2610, 3912, 0, 2610.0 / 3912.0},
      {"small.dxf", "msp.add_line((0, 0), (0.5, 0.5))\n", 2610, 3912, 1, 2610.0 / 3912.0},
      {"zero.dxf", kWideDrawing, 0, 0, 0, 2970.0 / 2100.0},
  };
  for (const Case& c : cases) {
    const CString file = Drawing(c.name, c.lines);
    ASSERT_FALSE(file.IsEmpty()) << c.name;
    CKvPdfBatch batch;
    batch.height = c.height;
    batch.width = c.width;
    batch.fit = c.fit;
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK);
    std::int32_t done = 0;
    std::vector<CString> titles;
    RunAll(batch, {file}, done, titles);
    EXPECT_EQ(done, 1) << c.name;
    EXPECT_NEAR(Ratio(std::string(c.name) + ".pdf"), c.ratio, 0.01) << c.name;
  }
}

// The import refuses a file the PDF reader cannot examine, with its failure text; a one-page
// file offers only the page "1".
TEST_F(PdfBatchRun, ThePdfPageDialogOffersThePagesOfTheFile) {
  folder->Write("bad.pdf", "no pdf at all");
  {
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK);
    UiDialogScript dialogs;
    int page = 0;
    EXPECT_FALSE(KvPdfImport::AskPage(Path("bad.pdf"), nullptr, page));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "导入Pdf失败");
    EXPECT_TRUE(dialogs.Dialogs().empty());
  }
  CKvInPdfParamDialog::RegisterTemplate();
  std::vector<CString> entries;
  UiDialogScript script;
  script.Then([&entries](CDialog& dialog) {
    auto* list = dynamic_cast<CComboBox*>(dialog.GetDlgItem(CKvInPdfParamDialog::kPageList));
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->GetCount(); ++i) {
      CString entry;
      list->GetLBText(i, entry);
      entries.push_back(entry);
    }
    EXPECT_EQ(list->GetCurSel(), 0);
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
  });
  CKvInPdfParamDialog dialog(1);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(entries, std::vector<CString>{CString(L"1")});
  EXPECT_EQ(dialog.m_page, 1);
}

}  // namespace
