// The file output loop of the batch print: the PDF page sizes read from the dialog's texts,
// the automatic height, and runs over a drawing read into a control with the cut function in
// place of the sample plug-in's, which sees the two helper points the run adds and tells what
// it was handed. The drawing stays unmodified and without undo records.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadshell/batch/CKvPrintData.h"
#include "cadshell/batch/CNewBatchPrintOutput.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/UiPrinterTable.h"
#include "platform/win/MessageBox.h"

namespace {

// What one call of the cut function was handed, sorted by value type. The order within a type is
// kept, the order between types is lost.
struct Call {
  std::vector<double> reals;
  std::vector<CString> texts;
  std::vector<int32_t> longs;
  std::vector<QyGePoint3d> points;  // the points in the drawing during the call
};
// Global because the cut function is registered as a plain function pointer and has no object to
// write to. The fixture clears it before and after each test.
std::vector<Call> g_calls;
int g_failAt = -1;  // the call (0-based) that fails; -1 none

// Positions of the points of colour 7, which is how the helper points of a run are told from
// others. Called from inside the cut it shows them present; called after the run it has to come
// back empty.
std::vector<QyGePoint3d> DrawingPoints() {
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("POINT"), 0);
  KplDbgSelSet selection;
  selection.allSelect(filter);
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  std::vector<QyGePoint3d> points;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbPoint> point(ids[i], QyDb::kForRead);
    if (point.openStatus() == Qycore::eOk && point->colorIndex() == 7) {
      points.push_back(point->position());
    }
  }
  return points;
}

// Stands in for the plug-in's cut. Each entry goes to the first accessor that accepts it: real,
// then long, then text.
bool FakeCut(const KvResbuf* input, KvResbuf*) {
  Call call;
  for (int32_t i = 0; i < input->GetCount(); ++i) {
    double real = 0;
    int32_t number = 0;
    CString text;
    if (input->AtDouble(i, real)) {
      call.reals.push_back(real);
    } else if (input->AtLong(i, number)) {
      call.longs.push_back(number);
    } else if (input->AtString(i, text)) {
      call.texts.push_back(text);
    }
  }
  // Has to be read here, during the call, because the run takes the helper points out again.
  call.points = DrawingPoints();
  g_calls.push_back(call);
  // The call is already stored, so its index is the size less one: 0 for the first. That is never
  // negative, so a g_failAt of -1 lets each call succeed.
  return static_cast<int>(g_calls.size()) - 1 != g_failAt;
}

// Takes the corners as given, reversed ones included, which the fixture's third frame makes use
// of.
BatchPrintFrame Frame(int32_t number, double x1, double y1, double x2, double y2) {
  return BatchPrintFrame{number, QyGePoint3d(x1, y1, 0), QyGePoint3d(x2, y2, 0)};
}

// The limit of 100 is inclusive: 99 is refused, 100 taken. With the automatic height on, the text
// "abc" for the height is not complained about and the height comes out as the width, 2610. The
// zeros in the refused rows are not compared.
TEST(BatchPrintPdfSize, TheTextsGiveTheSizesOrTheFirstComplaint) {
  const struct Case {
    const char* width;
    const char* height;
    bool autoHeight;
    int wantWidth, wantHeight;
    const char* message;  // UTF-8; null when the sizes are taken
  } cases[] = {
      {"2610", "3912", false, 2610, 3912, nullptr},
      {"99", "3912", false, 0, 0, "输入的Pdf宽度不能小于100"},
      {"abc", "3912", false, 0, 0, "输入的Pdf宽度无效"},
      {"2610", "abc", true, 2610, 2610, nullptr},
      {"2610", "abc", false, 0, 0, "输入的Pdf高度无效"},
      {"2610", "50", false, 0, 0, "输入的Pdf高度不能小于100"},
      {"100", "100", false, 100, 100, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " " + c.height);
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK);
    CNewBatchPrintOutput output;
    output.pdfWidthText = CString(c.width);
    output.pdfHeightText = CString(c.height);
    output.autoPdfHeight = c.autoHeight;
    CNewBatchPrintOutput::PdfSize size;
    EXPECT_EQ(output.ReadPdfSize(size), c.message == nullptr);
    const std::vector<WinMessageBoxRecord> shown = boxes.Shown();
    if (c.message == nullptr) {
      EXPECT_EQ(size.width, c.wantWidth);
      EXPECT_EQ(size.height, c.wantHeight);
      EXPECT_TRUE(shown.empty());
    } else {
      // Exactly one box: the first complaint ends the reading.
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, c.message);
    }
  }
}

// The height keeps the window's proportions: 2610 wide for a window of 200 by 100 gives 2610 * 100
// / 200 = 1305. A window of 5220 by 1 would come to half a unit, and the width is used instead.
// The last row, at exactly 2610 to 1, expects the width too.
TEST(BatchPrintPdfSize, TheAutomaticHeightFollowsTheWindow) {
  const struct {
    int width;
    double windowWidth, windowHeight;
    int height;
  } cases[] = {
      {2610, 200, 100, 1305},
      {2610, 100, 200, 5220},
      // More than W times as wide as high: the width itself.
      {2610, 5220, 1, 2610},
      {2610, 2610, 1, 2610},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CNewBatchPrintOutput::AutoHeight(c.width, c.windowWidth, c.windowHeight), c.height)
        << c.windowWidth << " by " << c.windowHeight;
  }
}

// Reads a drawing of two sheets, puts FakeCut in place of the cut function and prepares a run with
// three frames, of which the middle one has no area.
class BatchPrintRun : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    control = Make();
    ASSERT_NE(control, nullptr);
    KvDraw::SetCurOcxHandle(control);
    zoomAll = KvDraw::IsAutoZoomAll();
    KvDraw::SetIsAutoZoomAll(true);
    // The two rectangles are the sheets of frames 1 and 3. The base name "sheets" comes back in
    // the names of the output files.
    const std::string script = folder->Write("sheets.py", R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
m.add_lwpolyline([(0, 0), (2000, 0), (2000, 1000), (0, 1000)], close=True)
m.add_lwpolyline([(3000, 0), (4000, 0), (4000, 2000), (3000, 2000)], close=True)
d.saveas(sys.argv[1])
)PY");
    const std::string path = folder->File("sheets.dxf");
    kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path);
    ASSERT_EQ(KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              1);
    // The control's start-up loads the sample plug-in when it is built; its cut gives way.
    (void)Kv::RemoveCustomFunction(_T("Samplesampleapp"), _T("sampleapp_CutDwg"));
    // Registered under the name the output loop calls; the earlier entry has to be gone first.
    ASSERT_EQ(Kv::AddCustomFunction(_T("batchtest"), _T("sampleapp_CutDwg"), &FakeCut, 0),
              Qycore::eOk);
    g_calls.clear();
    g_failAt = -1;
    out = CString(folder->Path().c_str());
    run.frames.push_back(Frame(1, 0, 0, 2000, 1000));
    // Degenerate: skipped, but its place in the list is used up.
    run.frames.push_back(Frame(2, 5000, 0, 5000, 0));
    // The corners are given the wrong way round. The PDF test expects an ordered window for it,
    // from (2970,-60) to (4030,2060).
    run.frames.push_back(Frame(3, 4000, 2000, 3000, 0));
    // Captures this, so out is read when the folder is asked for. A test that empties out later
    // thereby plays a cancelled folder dialog.
    run.chooseFolder = [this] { return out; };
  }
  void TearDown() override {
    (void)Kv::RemoveCustomFunction(_T("batchtest"), nullptr);
    g_calls.clear();
    KvDraw::SetIsAutoZoomAll(zoomAll);
    ControlTest::TearDown();
  }
  COcxDlg* control = nullptr;
  bool zoomAll = false;
  CString out;
  CNewBatchPrintOutput run;
};

TEST_F(BatchPrintRun, APdfRunCutsEachFrameAndLeavesTheDrawingAsItWas) {
  // Runs with the flag off and on, since a run that just cleared it at the end would pass the
  // first round and lose the user's unsaved state in the second.
  for (const bool modifiedBefore : {false, true}) {
    SCOPED_TRACE(modifiedBefore ? "modified before" : "unmodified before");
    g_calls.clear();
    KvDraw::SetIsModifyed(modifiedBefore, control);
    const bool undoBefore = KvDraw::HasUndo(control);
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK);
    run.autoPdfHeight = true;
    run.blackWhite = true;
    EXPECT_EQ(run.ExportPdf(), CNewBatchPrintOutput::Result::kClose);
    ASSERT_EQ(g_calls.size(), 2u);
    // Each window is the frame widened by 3 % of its size on every side: 60 in x and 30 in y for
    // 2000 by 1000. The heights follow from the widened window: 2120 by 1060 gives 2610 / 2 =
    // 1305, 1060 by 2120 gives 5220.
    const struct {
      double x1, y1, x2, y2, height;
      const TCHAR* name;
    } want[] = {{-60, -30, 2060, 1030, 1305, _T("sheets(1)")},
                {2970, -60, 4030, 2060, 5220, _T("sheets(3)")}};
    for (size_t k = 0; k < 2; ++k) {
      const Call& call = g_calls[k];
      ASSERT_EQ(call.reals.size(), 6u);
      EXPECT_DOUBLE_EQ(call.reals[0], want[k].x1);
      EXPECT_DOUBLE_EQ(call.reals[1], want[k].y1);
      EXPECT_DOUBLE_EQ(call.reals[2], want[k].x2);
      EXPECT_DOUBLE_EQ(call.reals[3], want[k].y2);
      // The test sets no width text, so this is the width the output object starts with.
      EXPECT_EQ(call.reals[4], 2610);
      EXPECT_EQ(call.reals[5], want[k].height);
      EXPECT_EQ(call.longs, std::vector<int32_t>{1});
      ASSERT_EQ(call.texts.size(), 2u);
      EXPECT_EQ(call.texts[0], out + _T("\\") + want[k].name + _T(".pdf"));
      EXPECT_EQ(call.texts[1], CString(want[k].name));
      // The two helper points lie 1 % inside the window's corners while the cut runs.
      ASSERT_EQ(call.points.size(), 2u);
      const double ix = 0.01 * (want[k].x2 - want[k].x1), iy = 0.01 * (want[k].y2 - want[k].y1);
      std::vector<QyGePoint3d> corners = call.points;
      // The selection promises no order, so the points are put left to right first. For the first
      // window the inset is 21.2 in x, which puts the left point at -38.8.
      if (corners[0].x > corners[1].x) std::swap(corners[0], corners[1]);
      EXPECT_NEAR(corners[0].x, want[k].x1 + ix, 1e-9);
      EXPECT_NEAR(corners[0].y, want[k].y1 + iy, 1e-9);
      EXPECT_NEAR(corners[1].x, want[k].x2 - ix, 1e-9);
      EXPECT_NEAR(corners[1].y, want[k].y2 - iy, 1e-9);
    }
    // Checked before the flags: the helper points must be gone, not just unreported.
    EXPECT_TRUE(DrawingPoints().empty());
    EXPECT_EQ(KvDraw::IsModifyed(control), modifiedBefore);
    EXPECT_EQ(KvDraw::HasUndo(control), undoBefore);
    const std::vector<WinMessageBoxRecord> shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 1u);
    // The count takes in the skipped frame.
    EXPECT_EQ(shown[0].text, "导出pdf成功，共完成3张图纸");
  }
}

TEST_F(BatchPrintRun, AFailedCutEndsTheRunAndACancelledFolderKeepsTheDialog) {
  WinMessageBoxScript boxes;
  // Two answers are ready but one box is expected in the whole test, so an unwanted box from a
  // cancelled run shows up in the count at the end.
  boxes.Answer(IDOK).Answer(IDOK);
  g_failAt = 0;
  EXPECT_EQ(run.ExportPdf(), CNewBatchPrintOutput::Result::kClose);
  // The third frame is not tried after the first has failed.
  EXPECT_EQ(g_calls.size(), 1u);
  EXPECT_TRUE(DrawingPoints().empty());
  EXPECT_FALSE(KvDraw::IsModifyed(control));
  std::vector<WinMessageBoxRecord> shown = boxes.Shown();
  ASSERT_EQ(shown.size(), 1u);
  // rfind with position 0 tests for a prefix; what follows the fixed text is left open.
  EXPECT_EQ(shown[0].text.rfind("导出Pdf文件失败!", 0), 0u) << shown[0].text;

  g_calls.clear();
  g_failAt = -1;
  // From here on the folder choice returns an empty path, which counts as cancelled: nothing is
  // cut and the dialog stays open.
  out.Empty();
  EXPECT_EQ(run.ExportPdf(), CNewBatchPrintOutput::Result::kStay);
  EXPECT_EQ(run.ExportDwg(), CNewBatchPrintOutput::Result::kStay);
  EXPECT_TRUE(g_calls.empty());
  // Still the one box of the failed run; cancelling adds none.
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(BatchPrintRun, ADwgRunNamesTheFilesByListPosition) {
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  EXPECT_EQ(run.ExportDwg(), CNewBatchPrintOutput::Result::kClose);
  ASSERT_EQ(g_calls.size(), 2u);
  // Four window corners and no page size, unlike the six reals of a PDF run.
  EXPECT_EQ(g_calls[0].reals.size(), 4u);
  ASSERT_EQ(g_calls[1].texts.size(), 1u);
  // The second call belongs to the third list entry, so the file is sheets(3) and no sheets(2) is
  // written.
  EXPECT_EQ(g_calls[1].texts[0], out + _T("\\sheets(3).dwg"));
  EXPECT_FALSE(KvDraw::HasUndo(control));
  const std::vector<WinMessageBoxRecord> shown = boxes.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "导出DWG成功，共完成3张图纸");
}

// Prints on a printer that writes each job as a PDF into a folder.
class BatchPrintOnPrinter : public BatchPrintRun {
 protected:
  void SetUp() override {
    BatchPrintRun::SetUp();
    // A GTEST_SKIP in the base SetUp returns from that function alone, so it has to be asked for
    // here before folder and control are used.
    if (IsSkipped()) return;
    if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo is missing";
    pages = folder->MakeFolder("pages");
    UiPrinter printer;
    printer.name = L"Batch PDF";
    printer.driver = L"PDF Driver";
    printer.port = L"FILE:";
    printer.kind = UiPrinterKind::PdfFolder;
    printer.papers = {UiStandardPapers()[0]};
    printer.folder = pages;
    // Replaces the printer table for as long as the object lives and makes this printer the
    // default.
    table = std::make_unique<UiPrinterTableScope>(std::vector<UiPrinter>{printer}, L"Batch PDF");
    // The print data is a single shared instance, so it has to load the default again after the
    // table has changed.
    KvCADBatch::CKvPrintData::Instance().LoadDefaultPrinter();
  }
  void TearDown() override {
    // The order matters: with the table still in place, the reload would pick up the test printer
    // again and leave it to later tests.
    table.reset();
    KvCADBatch::CKvPrintData::Instance().LoadDefaultPrinter();
    BatchPrintRun::TearDown();
  }
  // In directory order, which is not fixed; the tests use the count or a sum over the files.
  std::vector<std::string> Pages() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(pages))
      files.push_back(entry.path().string());
    return files;
  }
  std::string pages;
  std::unique_ptr<UiPrinterTableScope> table;
};

TEST_F(BatchPrintOnPrinter, OnePagePerFrameAndThePrintSettingsComeBack) {
  // Replaces the fixture's list, whose frame without area would end a print run.
  run.frames = {Frame(1, 0, 0, 2000, 1000), Frame(2, 3000, 0, 4000, 2000),
                Frame(3, 0, 0, 4000, 2000)};
  run.boldPrint = true;
  run.blackWhite = true;
  // Values unlike those the run needs with bold and black-and-white printing on, so a setting that
  // is not restored can be told.
  KvDraw::SetPrintLineWidthScale(1.7);
  KvDraw::SetBlackAndWhitePrint(false);
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  EXPECT_EQ(run.Print(), CNewBatchPrintOutput::Result::kClose);
  // The setter returns the value it replaces. One call thus reads what the run left behind and
  // resets it to 1.0 for the tests that follow.
  EXPECT_EQ(KvDraw::SetPrintLineWidthScale(1.0), 1.7);
  EXPECT_FALSE(KvDraw::SetBlackAndWhitePrint(false));
  const std::vector<WinMessageBoxRecord> shown = boxes.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "打印成功，打印完成3张图纸");
  // Each frame is a job of one page; this printer names its files by the job's name, so the
  // run's jobs share one file and the last one stays.
  const std::vector<std::string> files = Pages();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(kvtest::PdfInfo(files[0])["Pages"], "1");
}

TEST_F(BatchPrintOnPrinter, AFrameThatCannotPrintEndsTheRunWithItsReason) {
  // The degenerate second frame is printed as it is (only the file outputs skip it).
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  EXPECT_EQ(run.Print(), CNewBatchPrintOutput::Result::kClose);
  const std::vector<WinMessageBoxRecord> shown = boxes.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text.rfind("打印失败!", 0), 0u) << shown[0].text;
  int total = 0;
  // At most the first frame's page may exist; a larger sum would mean the run went on past the
  // frame that failed.
  for (const std::string& file : Pages()) total += std::stoi(kvtest::PdfInfo(file)["Pages"]);
  EXPECT_LE(total, 1);
}

TEST_F(BatchPrintRun, WithoutAPrinterThePrintRunKeepsTheDialog) {
  // An empty table stands for a computer without printers. The print data is reloaded so that it
  // no longer holds an earlier default.
  UiPrinterTableScope none(std::vector<UiPrinter>{});
  KvCADBatch::CKvPrintData::Instance().LoadDefaultPrinter();
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  // The refusal comes before any frame is printed, so the dialog stays; a run that fails midway
  // closes it.
  EXPECT_EQ(run.Print(), CNewBatchPrintOutput::Result::kStay);
  const std::vector<WinMessageBoxRecord> shown = boxes.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "当前电脑没有相关打印设备!");
}

}  // namespace
