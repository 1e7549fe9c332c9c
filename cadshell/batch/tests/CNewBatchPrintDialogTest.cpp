// The batch print dialog shown by its command and answered by dialog scripts: its controls
// follow the choices, the choices are kept, the frame list is reviewed, deleted and viewed as
// marks, and the runs print or write the frames through the sample plug-in's cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadshell/batch/CKvPrintData.h"
#include "cadshell/batch/CNewBatchPrintDialog.h"
#include "cadshell/batch/KvBatchPrintCommand.h"
#include "cadshell/batch/KvBatchPrintMarks.h"
#include "cadshell/batch/NewBatchPrintDataContainer.h"
#include "cadshell/batch/QyDbNewBatchPrintMark.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/grid/CMyListCtrl.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CPageSetupDialog.h"
#include "platform/ui/CPrintDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/UiFolderBrowser.h"
#include "platform/ui/UiPrinterTable.h"
#include "platform/ui/UiResources.h"
#include "platform/win/Module.h"
#include "platform/win/MessageBox.h"

namespace {

using Dialog = CNewBatchPrintDialog;

// Both corners lie at z 0 and are passed on in the order given, so callers write the lower left
// corner first.
BatchPrintFrame Frame(int32_t number, double x1, double y1, double x2, double y2) {
  return BatchPrintFrame{number, QyGePoint3d(x1, y1, 0), QyGePoint3d(x2, y2, 0)};
}

// The cast to a reference throws when a step meets another kind of dialog, so a script out of step
// ends the test instead of reading the wrong object.
Dialog& Batch(CDialog& d) { return dynamic_cast<Dialog&>(d); }

// SendMessage returns after the button's handler has run, including any modal dialog the handler
// opens. Checks placed after a click therefore see its result, and the script steps for a nested
// dialog run inside the call. A missing button ends this helper only, not the step that called it.
void Click(CDialog& d, UINT id) {
  CWnd* button = d.GetDlgItem(static_cast<int>(id));
  ASSERT_NE(button, nullptr) << id;
  button->SendMessage(BM_CLICK);
}

bool Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled(); }

CString Text(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->GetWindowText(); }

void SetText(CDialog& d, UINT id, const TCHAR* text) {
  d.GetDlgItem(static_cast<int>(id))->SetWindowText(text);
}

// The texts in the order shown. Comparing the whole vector checks the number, the order and the
// wording of the boxes at once.
std::vector<std::string> Texts(const WinMessageBoxScript& boxes) {
  std::vector<std::string> texts;
  for (const WinMessageBoxRecord& box : boxes.Shown()) texts.push_back(box.text);
  return texts;
}

// Three frames of different proportions (2:1, 1:2, 3:1), each a closed polyline with a circle
// of a quarter of its height about its middle.
struct Sheet {
  double x1, y1, x2, y2;
};
// These must agree with the coordinates in the Python script of SetUp and with Three(); the ink
// checks compute from them where the drawn lines have to be.
constexpr Sheet kSheets[] = {{0, 0, 2000, 1000}, {3000, 0, 4000, 2000}, {5000, 0, 6500, 500}};

// Each case gets a fresh control holding the three sheets, a fresh profile object and a fresh data
// container. The container is made with the fixture, before SetUp, so it is in place when the
// first command runs. Cases put marks in the drawing, queue a dialog script and then call Run,
// which returns when the dialog is closed.
class BatchPrintDialog : public ControlTest {
 protected:
  // A skip or a failed assertion returns from this function only. A derived SetUp goes on after it
  // and has to ask IsSkipped itself.
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    // The profile is the host application's; the marks are the program's registered class.
    app = std::make_unique<CWinApp>();
    ASSERT_NE(QyDbNewBatchPrintMark::RegisterClass(), nullptr);
    control = Make();
    ASSERT_NE(control, nullptr);
    // Run, ReadMarks and DataForCurrentDocument are called below without a control, so this one is
    // made the current one first.
    KvDraw::SetCurOcxHandle(control);
    // The old value is read before it is overwritten, because TearDown has to put it back for the
    // tests that follow.
    zoomAll = KvDraw::IsAutoZoomAll();
    KvDraw::SetIsAutoZoomAll(true);
    const std::string script = folder->Write("sheets.py", R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
for (x1, y1, x2, y2) in [(0, 0, 2000, 1000), (3000, 0, 4000, 2000), (5000, 0, 6500, 500)]:
    m.add_lwpolyline([(x1, y1), (x2, y1), (x2, y2), (x1, y2)], close=True)
    m.add_circle(((x1 + x2) / 2, (y1 + y2) / 2), (y2 - y1) / 4)
d.saveas(sys.argv[1])
)PY");
    const std::string path = folder->File("sheets.dxf");
    // The script's output is not looked at here; if it writes no drawing, the read below is what
    // fails.
    kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path);
    ASSERT_EQ(KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              1);
    // Every case starts from the first run's choices.
    KvDraw::SetProfileInt(_T("iTkStyle"), 0);
    // The dialog stores its choices even when cancelled, so without these lines a case would open
    // with whatever the one before it left. 0 is the printing output; a PDF run is stored as 1.
    KvDraw::SetProfileInt(_T("iOutType"), 0);
    KvDraw::SetProfileBOOL(_T("isBoldPrint"), FALSE);
    KvDraw::SetProfileBOOL(_T("isBlackWhite"), FALSE);
    KvDraw::SetProfileBOOL(_T("isAutoPDFCalcHeight"), FALSE);
    KvDraw::SetProfileString(_T("strPdfWidth"), _T("2610"));
    KvDraw::SetProfileString(_T("strPdfHeight"), _T("3912"));
    CNewBatchPrintDialog::Install();
  }
  // Undoes SetUp while the control still exists: the runner goes first, then the container and the
  // application object, and the base class ends the control last.
  void TearDown() override {
    KvBatchPrintCommand::SetDialogRunner(nullptr);
    container.reset();
    app.reset();
    KvDraw::SetIsAutoZoomAll(zoomAll);
    ControlTest::TearDown();
  }
  // The frames as marks in the drawing, where the dialog finds them when it opens.
  void MarkFrames(const BatchPrintFrameList& frames) {
    KvBatchPrintMarks::MakeMarks(frames, control);
    // Making marks changes the drawing. The flag is cleared so that a later check of IsModifyed
    // speaks of the run alone and not of this preparation.
    KvDraw::SetIsModifyed(false, control);
  }
  // Reads the marks from the drawing and not from the dialog, so a test can tell whether a change
  // in the list has reached the drawing too.
  static BatchPrintFrameList Marked() {
    BatchPrintFrameList frames;
    KvBatchPrintMarks::ReadMarks(frames);
    return frames;
  }
  // The rectangles of kSheets, numbered from 1 in the same order.
  static BatchPrintFrameList Three() {
    return {Frame(1, 0, 0, 2000, 1000), Frame(2, 3000, 0, 4000, 2000),
            Frame(3, 5000, 0, 6500, 500)};
  }
  COcxDlg* control = nullptr;
  std::unique_ptr<CWinApp> app;
  bool zoomAll = false;
  // The program's container of the documents' batch print data.
  std::unique_ptr<NewBatchPrintDataContainer> container =
      std::make_unique<NewBatchPrintDataContainer>();
};

TEST_F(BatchPrintDialog, TheControlsFollowTheChoicesAndCancelKeepsThem) {
  UiDialogScript script;
  script.Then([](CDialog& d) {
    EXPECT_EQ(Text(d, IDOK), CString(_T("开始打印(&O)")));
    EXPECT_TRUE(Enabled(d, Dialog::kLayerName));
    EXPECT_FALSE(Enabled(d, Dialog::kBlockName));
    EXPECT_TRUE(Enabled(d, Dialog::kPdfHeight));
    EXPECT_EQ(Text(d, Dialog::kPdfWidth), CString(_T("2610")));
    EXPECT_EQ(Text(d, Dialog::kDeviceName).IsEmpty(), false) << "the default printer is shown";
    // The rows build on each other: a click acts on the state left by the rows above. The
    // automatic height is switched on in the fourth row and stays on, so the height field is
    // disabled from there to the end, also after the style and the output change again.
    const struct {
      UINT click;
      const TCHAR* start;
      bool block, pdfHeight;
    } steps[] = {
        {Dialog::kPdfOutput, _T("开始输出PDF(&O)"), false, true},
        {Dialog::kDwgOutput, _T("开始输出DWG(&O)"), false, true},
        {Dialog::kBlockStyle, _T("开始输出DWG(&O)"), true, true},
        {Dialog::kAutoPdfHeight, _T("开始输出DWG(&O)"), true, false},
        {Dialog::kLineStyle, _T("开始输出DWG(&O)"), false, false},
        {Dialog::kPdfOutput, _T("开始输出PDF(&O)"), false, false},
    };
    for (const auto& s : steps) {
      SCOPED_TRACE(s.click);
      Click(d, s.click);
      EXPECT_EQ(Text(d, IDOK), CString(s.start));
      EXPECT_EQ(Enabled(d, Dialog::kBlockName), s.block);
      EXPECT_EQ(Enabled(d, Dialog::kBlockLabel), s.block);
      EXPECT_EQ(Enabled(d, Dialog::kLayerName), !s.block);
      EXPECT_EQ(Enabled(d, Dialog::kPdfHeight), s.pdfHeight);
      EXPECT_EQ(Enabled(d, Dialog::kPdfHeightLabel), s.pdfHeight);
    }
    // The edit is made just before the cancel, so it is kept only if cancelling reads the fields
    // back.
    SetText(d, Dialog::kPdfWidth, _T("1200"));
    Click(d, IDCANCEL);
  });
  KvBatchPrintCommand::Run(nullptr);
  // The expectations stand inside the step, so a dialog that never opened would check nothing. A
  // pending count of 0 proves that the step was taken.
  EXPECT_EQ(script.Pending(), 0u);
  ASSERT_FALSE(script.Dialogs().empty());
  EXPECT_EQ(script.Dialogs()[0].templateId, static_cast<UINT>(Dialog::IDD));
  // The last style click was kLineStyle, stored as 2, and the last output click kPdfOutput, stored
  // as 1. The fallback of -1 tells an entry that was never written from one holding 0.
  EXPECT_EQ(KvDraw::GetProfileIntW(_T("iTkStyle"), -1), 2);
  EXPECT_EQ(KvDraw::GetProfileIntW(_T("iOutType"), -1), 1);
  EXPECT_NE(KvDraw::GetProfileBOOL(_T("isAutoPDFCalcHeight"), 0), 0);
  EXPECT_EQ(KvDraw::GetProfileStringW(_T("strPdfWidth"), _T("")), CString(_T("1200")));

  // The next run opens with the kept choices.
  UiDialogScript again;
  again.Then([](CDialog& d) {
    EXPECT_EQ(Text(d, IDOK), CString(_T("开始输出PDF(&O)")));
    EXPECT_FALSE(Enabled(d, Dialog::kPdfHeight));
    EXPECT_EQ(Text(d, Dialog::kPdfWidth), CString(_T("1200")));
    Click(d, IDCANCEL);
  });
  KvBatchPrintCommand::Run(nullptr);
  EXPECT_EQ(again.Pending(), 0u);
}

TEST_F(BatchPrintDialog, AnEmptyListOrABadSizeKeepsTheDialogOpen) {
  WinMessageBoxScript boxes;
  // One answer for each of the six texts expected below: two for the empty list and four for the
  // sizes.
  for (int i = 0; i < 6; ++i) boxes.Answer(IDOK);
  UiDialogScript script;
  script.Then([](CDialog& d) {
    // The drawing holds no marks yet, so both buttons find an empty list. Each shows its own text
    // and leaves the dialog open for the steps that follow.
    Click(d, IDOK);
    Click(d, Dialog::kViewFrames);
    // Frames for the size checks, without marks in the drawing.
    Batch(d).frames = Three();
    // Stands in for the folder choice and fails the test when called, which pins the order: the
    // sizes are checked before a folder is asked for.
    Batch(d).chooseFolder = [] {
      ADD_FAILURE() << "no folder is asked for after a refused size";
      return CString();
    };
    Click(d, Dialog::kPdfOutput);
    // Each row has one bad field. The rows with a bad width keep a valid height and the other way
    // round, so each message can be traced to its field; 99 and 50 are numbers, but below the
    // least size of 100.
    const struct {
      const TCHAR* width;
      const TCHAR* height;
      bool autoHeight;
    } sizes[] = {{_T("abc"), _T("3912"), false},
                 {_T("99"), _T("3912"), false},
                 {_T("2610"), _T("x"), false},
                 {_T("2610"), _T("50"), false}};
    for (const auto& s : sizes) {
      SetText(d, Dialog::kPdfWidth, s.width);
      SetText(d, Dialog::kPdfHeight, s.height);
      Click(d, IDOK);
    }
  });
  // No click above closes the dialog, so the script ends it here; otherwise Run would not return.
  script.End(IDCANCEL);
  KvBatchPrintCommand::Run(nullptr);
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_EQ(Texts(boxes),
            (std::vector<std::string>{"图框数据为空，不能打印", "图框数据为空", "输入的Pdf宽度无效",
                                      "输入的Pdf宽度不能小于100", "输入的Pdf高度无效",
                                      "输入的Pdf高度不能小于100"}));
}

TEST_F(BatchPrintDialog, RowsAreDeletedWithTheirMarks) {
  MarkFrames(Three());
  UiDialogScript script;
  script.Then([](CDialog& d) {
    CMyListCtrl& list = *Batch(d).frameList;
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(0, 0), CString(_T("1")));
    CString corner;
    // The expected text is made from the dialog's own frame and not from Three(), because a frame
    // read back from its mark need not have exactly the corners the mark was made from.
    const BatchPrintFrame& first = Batch(d).frames[0];
    corner.Format(L"(%.4lf,%.4lf)", first.minCorner.x, first.minCorner.y);
    EXPECT_EQ(list.GetItemText(0, 1), corner);
    corner.Format(L"(%.4lf,%.4lf)", first.maxCorner.x, first.maxCorner.y);
    EXPECT_EQ(list.GetItemText(0, 2), corner);
    EXPECT_EQ(list.GetItemText(2, 0), CString(_T("3")));
    // Deleting the last row selects the first.
    list.SetCurSel(2);
    Click(d, Dialog::kDeleteFrame);
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(Batch(d).frames.size(), 2u);
    BatchPrintFrameList marks = Marked();
    ASSERT_EQ(marks.size(), 2u);
    // The other marks keep their numbers: after row 2 is deleted, 1 and 2 are left and nothing is
    // renumbered.
    for (const BatchPrintFrame& mark : marks) EXPECT_NE(mark.number, 3);
    // A middle row keeps its place selected.
    list.SetCurSel(0);
    // Frame 2 moves up into row 0 with its number unchanged, so the selection stays at 0 but now
    // stands on another frame.
    Click(d, Dialog::kDeleteFrame);
    EXPECT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemText(0, 0), CString(_T("2")));
    EXPECT_EQ(list.GetCurSel(), 0);
    ASSERT_EQ(Marked().size(), 1u);
    EXPECT_EQ(Marked()[0].number, 2);
    Click(d, Dialog::kDeleteAll);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_TRUE(Batch(d).frames.empty());
    EXPECT_TRUE(Marked().empty());
    Click(d, IDCANCEL);
  });
  KvBatchPrintCommand::Run(nullptr);
  EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(BatchPrintDialog, ViewingLeavesMarksAndTheChoicesForTheNextRun) {
  MarkFrames({Frame(1, 0, 0, 2000, 1000), Frame(2, 3000, 0, 4000, 2000)});
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  UiDialogScript script;
  script.Then([](CDialog& d) {
    Click(d, Dialog::kDwgOutput);
    Click(d, Dialog::kBlackWhite);
    // Viewing closes the dialog by itself, so this step has no closing click and the script no
    // End.
    Click(d, Dialog::kViewFrames);
  });
  KvBatchPrintCommand::Run(nullptr);
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_EQ(Texts(boxes),
            std::vector<std::string>{"提示:在图上查看修改图框数据,然后再运行批量打印命令打印"});
  // Still two: the frames were read from marks, and viewing them must not leave a second set in
  // the drawing.
  EXPECT_EQ(Marked().size(), 2u);
  NewBatchPrintData* data = NewBatchPrintDataContainer::Instance()->DataForCurrentDocument();
  ASSERT_NE(data, nullptr);
  // Pending means that the choices wait in the document's data for the next run, which takes them
  // in place of the profile's.
  EXPECT_TRUE(data->pending);
  // The profile says otherwise; the waiting choices win once.
  KvDraw::SetProfileInt(_T("iOutType"), 0);
  KvDraw::SetProfileBOOL(_T("isBlackWhite"), FALSE);
  UiDialogScript again;
  again.Then([](CDialog& d) {
    EXPECT_EQ(Text(d, IDOK), CString(_T("开始输出DWG(&O)")));
    EXPECT_EQ(Batch(d).frames.size(), 2u);
    EXPECT_EQ(Batch(d).frameList->GetItemCount(), 2);
    EXPECT_TRUE(Batch(d).settings.blackWhite);
    Click(d, IDCANCEL);
  });
  KvBatchPrintCommand::Run(nullptr);
  EXPECT_EQ(again.Pending(), 0u);
  // Opening the dialog used the waiting choices up, although that run was cancelled; a third run
  // would read the profile again. The same data object is looked at before and after, so it has to
  // outlive the run.
  EXPECT_FALSE(data->pending);
}

// The file runs through the sample plug-in's real cut, which the control's start-up loads.
class BatchPrintDialogRun : public BatchPrintDialog {
 protected:
  // The skip in the base SetUp does not stop this one. Without the check, MarkFrames would work on
  // a control that was never made.
  void SetUp() override {
    BatchPrintDialog::SetUp();
    if (IsSkipped()) return;
    if (!HaveCut()) GTEST_SKIP() << "the sample plug-in is not built";
    MarkFrames(Three());
    out = folder->MakeFolder("out");
  }
  // A name already taken is refused, so a probe registration tells whether the cut is there.
  static bool HaveCut() {
    if (Kv::AddCustomFunction(_T("batchprobe"), _T("sampleapp_CutDwg"), &Probe, 0) != Qycore::eOk)
      return true;
    (void)Kv::RemoveCustomFunction(_T("batchprobe"), nullptr);
    return false;
  }
  // Registered for its address only; HaveCut takes it out again without calling it.
  static bool Probe(const KvResbuf*, KvResbuf*) { return false; }
  // Runs the dialog with the output chosen, then OK with the output folder.
  void RunTo(UINT output, bool autoHeight) {
    // The steps are queued in the order in which dialogs appear: the batch dialog, then the folder
    // browser that its OK opens, then the end of that browser. The batch dialog closes itself when
    // the run is over.
    UiDialogScript script;
    script.Then([=](CDialog& d) {
      Click(d, output);
      if (autoHeight) Click(d, Dialog::kAutoPdfHeight);
      Click(d, Dialog::kBlackWhite);
      Click(d, IDOK);
    });
    // Runs while the click on IDOK in the step above has not returned yet, since the browser is
    // opened from that click's handler.
    script.Then([this](CDialog& d) {
      dynamic_cast<UiFolderBrowser&>(d).UiSelectFolder(CString(out.c_str()));
    });
    script.End(IDOK);
    KvBatchPrintCommand::Run(nullptr);
    EXPECT_EQ(script.Pending(), 0u);
  }
  std::vector<std::string> Written() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(out))
      files.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted before tests
    // compare or index them.
    std::sort(files.begin(), files.end());
    return files;
  }
  std::string out;
};

// The page of a frame shows the frame's window: the frame as its mark holds it (the drawing's
// border grown by two pixels) grown by 3 % each side, of which the two points placed 1 % inside
// its corners span the page. So the mark lies 2 / 104 of the page in from each edge, the
// border and its circle where they are in the drawing, and no ink nearer to an edge than the
// mark, but for the two points' dots in the corners.
void ExpectInkInsideTheWindow(const kvtest::GreyPicture& page, const Sheet& sheet,
                              const BatchPrintFrame& marked) {
  const QyGePoint3d low = marked.minCorner, high = marked.maxCorner;
  // The page starts 0.02 of the mark's size before its low corner and is 1.04 of it long. On a
  // page 1040 pixels wide, low.x falls on column 0.02 / 1.04 * 1040 = 20 and high.x on column
  // 1020.
  const double w = high.x - low.x, h = high.y - low.y;
  const auto column = [&](double x) {
    return static_cast<int>((x - low.x + 0.02 * w) / (1.04 * w) * page.width);
  };
  // Picture rows count downwards while y grows upwards, hence the 1 minus the fraction.
  const auto row = [&](double y) {
    return static_cast<int>((1 - (y - low.y + 0.02 * h) / (1.04 * h)) * page.height);
  };
  // The circle as the script draws it: for the first sheet the centre is (1000, 500) and the
  // radius 1000 / 4 = 250.
  const double cx = (sheet.x1 + sheet.x2) / 2, cy = (sheet.y1 + sheet.y2) / 2;
  const double r = (sheet.y2 - sheet.y1) / 4;
  const struct {
    const char* what;
    double x, y;
  } inked[] = {{"left border", sheet.x1, cy},  {"right border", sheet.x2, cy},
               {"lower border", cx, sheet.y1}, {"upper border", cx, sheet.y2},
               {"circle's left", cx - r, cy},  {"circle's top", cx, cy + r},
               {"mark's left", low.x, cy},     {"mark's top", cx, high.y}};
  for (const auto& at : inked) EXPECT_TRUE(page.darkNear(column(at.x), row(at.y), 2)) << at.what;
  // The checks above ask only for dark pixels and would pass on a page that is black all over;
  // this one asks for a blank place.
  EXPECT_FALSE(page.darkNear(column(cx), row(cy), 2)) << "the circle's centre";
  // The outer 1 % of the page is the margin between the window and the points.
  const int bandX = page.width / 100, bandY = page.height / 100;
  int outside = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      const bool nearX = x < bandX || x >= page.width - bandX;
      const bool nearY = y < bandY || y >= page.height - bandY;
      const bool corner = (x < 2 * bandX || x >= page.width - 2 * bandX) &&
                          (y < 2 * bandY || y >= page.height - 2 * bandY);
      if ((nearX || nearY) && !corner && page.at(x, y) < 128) ++outside;
    }
  EXPECT_EQ(outside, 0) << "ink at the page's edge";
}

TEST_F(BatchPrintDialogRun, APdfPerFrameFollowsItsWindowAndLeavesTheDrawingAsItWas) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo or pdftoppm is missing";
  // The case compares with this value instead of expecting false, because reading the drawing and
  // making the marks come before the run and may have left undo steps.
  const bool undoBefore = KvDraw::HasUndo(control);
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  RunTo(Dialog::kPdfOutput, true);
  EXPECT_EQ(Texts(boxes), std::vector<std::string>{"导出pdf成功，共完成3张图纸"});
  ASSERT_EQ(Written(),
            (std::vector<std::string>{"sheets(1).pdf", "sheets(2).pdf", "sheets(3).pdf"}));
  // Read after the run, so the count also shows that the run put back or kept the marks.
  const BatchPrintFrameList marked = Marked();
  ASSERT_EQ(marked.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    const Sheet& sheet = kSheets[i];
    // The sorted names end in (1), (2) and (3), so index i is the file of sheet i.
    const std::string path = out + "/" + Written()[static_cast<size_t>(i)];
    const auto sizes = kvtest::PdfPageSizes(path);
    ASSERT_EQ(sizes.size(), 1u);
    const double ratio = (sheet.x2 - sheet.x1) / (sheet.y2 - sheet.y1);
    // The automatic height makes the page follow its frame: the ratios are 2, 0.5 and 3. The
    // tolerance is scaled by the ratio, which makes it 1 % for each sheet.
    EXPECT_NEAR(sizes[0].first / sizes[0].second, ratio, 0.01 * ratio);
    const kvtest::GreyPicture page = kvtest::RenderPdfPage(path, 1, 10);
    ASSERT_GT(page.width, 0);
    ExpectInkInsideTheWindow(page, sheet, marked[static_cast<size_t>(i)]);
  }
  EXPECT_FALSE(KvDraw::IsModifyed(control));
  EXPECT_EQ(KvDraw::HasUndo(control), undoBefore);
  EXPECT_EQ(Marked().size(), 3u);
}

TEST_F(BatchPrintDialogRun, ADwgRunFailsAtTheFirstFrame) {
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  RunTo(Dialog::kDwgOutput, false);
  const std::vector<std::string> texts = Texts(boxes);
  // One box for three frames: the run stops at the first failure and does not go on to fail for
  // each frame.
  ASSERT_EQ(texts.size(), 1u);
  // rfind with position 0 matches at the start only, so this tests the fixed beginning of the
  // text; the reason after it is searched for separately.
  EXPECT_EQ(texts[0].rfind("导出DWG文件失败!原因为：", 0), 0u) << texts[0];
  EXPECT_NE(texts[0].find("DWG format unavailable"), std::string::npos) << texts[0];
  EXPECT_TRUE(Written().empty());
  EXPECT_FALSE(KvDraw::IsModifyed(control));
}

TEST_F(BatchPrintDialog, APrintRunPrintsOnTheChosenPrinterAndRestoresItsSettings) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo is missing";
  MarkFrames(Three());
  const std::string pages = folder->MakeFolder("pages");
  UiPrinter printer;
  printer.name = L"Batch PDF";
  printer.driver = L"PDF Driver";
  printer.port = L"FILE:";
  printer.kind = UiPrinterKind::PdfFolder;
  printer.papers = {UiStandardPapers()[0]};
  printer.folder = pages;
  auto table = std::make_unique<UiPrinterTableScope>(std::vector<UiPrinter>{printer}, L"Batch PDF");
  // The print data are held by one object for the whole process, so they must be loaded again once
  // the test's printer table stands, or they would still name the printer from before.
  KvCADBatch::CKvPrintData::Instance().LoadDefaultPrinter();
  // Values that the dialog's bold and black-and-white choices differ from, so that a run which
  // fails to put them back is noticed below.
  KvDraw::SetPrintLineWidthScale(1.7);
  KvDraw::SetBlackAndWhitePrint(false);
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  UiDialogScript script;
  script.Then([](CDialog& d) {
    EXPECT_EQ(Text(d, Dialog::kDeviceName), CString(_T("Batch PDF")));
    EXPECT_FALSE(Text(d, Dialog::kPrintableArea).IsEmpty());
    Click(d, Dialog::kBoldPrint);
    Click(d, Dialog::kBlackWhite);
    Click(d, IDOK);
  });
  KvBatchPrintCommand::Run(nullptr);
  // The table goes first and the default is loaded after it, so the held data do not keep naming a
  // printer that existed for this test only.
  table.reset();
  KvCADBatch::CKvPrintData::Instance().LoadDefaultPrinter();
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_EQ(Texts(boxes), std::vector<std::string>{"打印成功，打印完成3张图纸"});
  // The setter returns the value it replaces. One call thus checks that the run restored 1.7 and
  // leaves 1.0 behind for later tests; the next line does the same for black and white.
  EXPECT_EQ(KvDraw::SetPrintLineWidthScale(1.0), 1.7);
  EXPECT_FALSE(KvDraw::SetBlackAndWhitePrint(false));
  // This printer names its files by the job's name, so the frames' one-page jobs share a file.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(pages)) {
    ++files;
    EXPECT_EQ(kvtest::PdfInfo(entry.path().string())["Pages"], "1");
  }
  EXPECT_EQ(files, 1);
}

TEST_F(BatchPrintDialog, ThePrinterAndPageChoicesAreHeldAndShown) {
  std::vector<UiPrinter> printers(2);
  for (UiPrinter& printer : printers) {
    printer.driver = L"PDF Driver";
    printer.port = L"FILE:";
    printer.folder = folder->MakeFolder("printed");
  }
  printers[0].name = L"First";
  printers[1].name = L"Second";
  auto table = std::make_unique<UiPrinterTableScope>(printers, L"First");
  KvCADBatch::CKvPrintData& data = KvCADBatch::CKvPrintData::Instance();
  data.LoadDefaultPrinter();
  // The margins are copied because the page setup below changes them in the process-wide object;
  // the end of the test writes them back one by one.
  const std::int32_t margins[] = {data.m_marginLeft, data.m_marginTop, data.m_marginRight,
                                  data.m_marginBottom};
  UiDialogScript script;
  script.Then([&data](CDialog& d) {
    EXPECT_EQ(Text(d, Dialog::kDeviceName), CString(_T("First")));
    EXPECT_EQ(Text(d, Dialog::kPaperName), CString(_T("A4")));
    // Taken before the printer and the margins change, to show later that the displayed area was
    // worked out anew.
    const CString area = Text(d, Dialog::kPrintableArea);
    Click(d, Dialog::kSelectPrinter);
    EXPECT_EQ(Text(d, Dialog::kDeviceName), CString(_T("Second")));
    EXPECT_EQ(Text(d, Dialog::kPaperName), CString(_T("A3")));
    Click(d, Dialog::kPageSetup);
    EXPECT_EQ(data.m_marginLeft, 1000);
    EXPECT_EQ(data.m_marginBottom, 1000);
    EXPECT_NE(Text(d, Dialog::kPrintableArea), area);
    // 297 - 20 by 420 - 20 millimetres on A3 with one centimetre each side.
    EXPECT_EQ(Text(d, Dialog::kPrintableArea), CString(_T("277.0 x 400.0 毫米")));
    Click(d, IDCANCEL);
  });
  // This step and the End after it belong to the printer dialog, and the next two to the page
  // setup. They run inside the two clicks of the first step, so their order must follow the order
  // of those clicks.
  script.Then([](CDialog& d) {
    auto& print = dynamic_cast<CPrintDialog&>(d);
    EXPECT_TRUE(print.UiChoosePrinter(_T("Second")));
    EXPECT_TRUE(print.UiChoosePaper(_T("A3")));
  });
  script.End(IDOK);
  script.Then([](CDialog& d) {
    // The margins are in hundredths of a millimetre, so 1000 takes 10 mm from each side and 20 mm
    // from each dimension of the paper.
    dynamic_cast<CPageSetupDialog&>(d).UiChooseMargins(RECT{1000, 1000, 1000, 1000});
  });
  script.End(IDOK);
  KvBatchPrintCommand::Run(nullptr);
  EXPECT_EQ(script.Pending(), 0u);
  table.reset();
  data.LoadDefaultPrinter();
  data.m_marginLeft = margins[0];
  data.m_marginTop = margins[1];
  data.m_marginRight = margins[2];
  data.m_marginBottom = margins[3];
}

// Printer data naming a printer that has gone since make the printer choice fail with "printer
// not found": the data are forgotten and the choice is shown again, from the default printer,
// and what the user takes there is held.
TEST_F(BatchPrintDialog, AChoiceOfAPrinterThatIsGoneIsAskedAgain) {
  std::vector<UiPrinter> printers(2);
  for (UiPrinter& printer : printers) {
    printer.driver = L"PDF Driver";
    printer.port = L"FILE:";
    printer.folder = folder->MakeFolder("printed");
  }
  printers[0].name = L"Gone";
  printers[1].name = L"Second";
  KvCADBatch::CKvPrintData& data = KvCADBatch::CKvPrintData::Instance();
  auto table = std::make_unique<UiPrinterTableScope>(printers, L"Gone");
  // Makes the held data name "Gone" while that printer still exists; the tables are changed only
  // after this.
  data.LoadDefaultPrinter();
  // The first table must end before the second begins. Assigning over it directly would construct
  // the new scope before the old one is destroyed.
  table.reset();
  table = std::make_unique<UiPrinterTableScope>(std::vector<UiPrinter>{printers[1]}, L"Second");
  int shown = 0;
  UiDialogScript script;
  script.Then([](CDialog& d) {
    Click(d, Dialog::kSelectPrinter);
    EXPECT_EQ(Text(d, Dialog::kDeviceName), CString(_T("Second")));
    Click(d, IDCANCEL);
  });
  script.Then([&shown](CDialog& d) {
    ++shown;
    EXPECT_TRUE(dynamic_cast<CPrintDialog&>(d).UiChoosePrinter(_T("Second")));
  });
  script.End(IDOK);
  KvBatchPrintCommand::Run(nullptr);
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_EQ(shown, 1) << "the failed choice shows nothing";
  // Only the device name is asked for. It is read from the held handle, not from the dialog's
  // text, to show that the second choice was stored.
  std::wstring device;
  EXPECT_TRUE(UiReadDevNames(data.m_hDevNames, nullptr, &device, nullptr));
  EXPECT_EQ(device, L"Second");
  table.reset();
  data.LoadDefaultPrinter();
}

// The icon is bitmap 339 of the program's resources, drawn where static 1040 marks its place,
// its white ground left transparent.
TEST_F(BatchPrintDialog, TheIconIsDrawnFromItsBitmap) {
  UiImage bitmap;
  ASSERT_TRUE(UiFindBitmapResource(AfxGetResourceHandle(), 339, &bitmap));
  EXPECT_EQ(bitmap.width, 16);
  EXPECT_EQ(bitmap.height, 16);
  UiDialogScript script;
  script.Then([&bitmap](CDialog& d) {
    Dialog& dialog = Batch(d);
    ASSERT_EQ(dialog.icons.GetImageCount(), 1);
    // Drawn at once, so that the picture taken below holds the icon.
    d.RedrawWindow();
    RECT place;
    d.GetDlgItem(Dialog::kIconPlace)->GetWindowRect(&place);
    // GetWindowRect gives screen coordinates, while the picture is addressed from the dialog's
    // client corner.
    d.ScreenToClient(&place);
    const UiImage picture = d.WindowPicture()->ToImage();
    // The icon's pixel at column 15 of the top row is taken as part of its white ground, so the
    // dialog's face must show there. It then serves as the reference for the other white pixels.
    const uint32_t ground = picture.At(place.left + 15, place.top);
    EXPECT_EQ(ground, 0xFFF0F0F0u) << "the dialog's face has the window colour";
    int same = 0, icon = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const uint32_t shown = picture.At(place.left + x, place.top + y);
        if (bitmap.At(x, y) == 0xFFFFFFFFu) {
          EXPECT_EQ(shown, ground) << x << "," << y << " lets the dialog through";
        } else {
          // Coloured pixels are counted and compared once after the loop, so a misplaced icon
          // gives one failure and not one for each pixel.
          ++icon;
          same += shown == bitmap.At(x, y) ? 1 : 0;
        }
      }
    // Of 256 pixels more than 50 must be coloured; with an all-white bitmap both counts would be 0
    // and the comparison below would prove nothing.
    EXPECT_GT(icon, 50);
    EXPECT_EQ(same, icon);
    Click(d, IDCANCEL);
  });
  KvBatchPrintCommand::Run(nullptr);
  EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(BatchPrintDialog, ACancelledSearchPickKeepsTheListAndBringsTheDialogBack) {
  auto input = std::make_unique<InputInjector>(control->GetViewWnd()->GetSafeHwnd(),
                                               control->GetDocument()->GetCmdFace()->GetWindow());
  input->SetExhaustedHandler([](const char*) {});
  MarkFrames({Frame(7, 0, 0, 10, 10)});
  WinMessageBoxScript boxes;
  UiDialogScript script;
  script.Then([&input](CDialog& d) {
    // The key is queued before the click, because the click does not return until the pick is over
    // and the pick takes its input from the queue.
    input->Esc();
    Click(d, Dialog::kSearch);
    ASSERT_EQ(Batch(d).frameList->GetItemCount(), 1);
    EXPECT_TRUE(d.IsWindowVisible());
    // The number 7 shows that this is the frame read from the mark when the dialog opened.
    EXPECT_EQ(Batch(d).frames[0].number, 7);
    Click(d, IDCANCEL);
  });
  KvBatchPrintCommand::Run(nullptr);
  EXPECT_EQ(script.Pending(), 0u);
  // The message after the check is evaluated only when it fails, so front() is not reached on an
  // empty vector.
  EXPECT_TRUE(Texts(boxes).empty()) << Texts(boxes).front();
}

// A click on the pixel where a frame's border is drawn picks it: the dialog hides, the pick
// takes the polyline, and every closed polyline of its layer is listed. The control gets the
// pick box the program's settings give every drawing (6 pixels); the drawing system's own
// default of 2 pixels reaches 0.6 pixels about the click, less than the up to one pixel between
// a drawn line and the point its pixel stands for, so that such a click may miss.
TEST_F(BatchPrintDialog, AClickOnAFramesBorderListsTheFramesOfItsLayer) {
  ASSERT_EQ(KvDraw::SetCursorPickRect(control, 6), 1);
  auto input = std::make_unique<InputInjector>(control->GetViewWnd()->GetSafeHwnd(),
                                               control->GetDocument()->GetCmdFace()->GetWindow());
  input->SetExhaustedHandler([](const char*) {});
  // Points on the borders: the middle of each of the first sheet's four sides, one on the lower
  // side of the second and one on the right side of the third.
  const struct {
    const char* what;
    QyGePoint3d at;
  } borders[] = {{"lower", {1000, 0, 0}},   {"left", {0, 500, 0}},    {"upper", {1000, 1000, 0}},
                 {"right", {2000, 500, 0}}, {"second", {3500, 0, 0}}, {"third", {6500, 250, 0}}};
  for (const auto& border : borders) {
    SCOPED_TRACE(border.what);
    const CPoint pixel = KvDraw::DocToViewCoord(control, border.at);
    WinMessageBoxScript boxes;
    UiDialogScript script;
    script.Then([&](CDialog& d) {
      // Queued ahead of the click, so it runs while the pick is waiting and the dialog should be
      // out of sight.
      input->Call([&d] { EXPECT_FALSE(d.IsWindowVisible()) << "the dialog hides for the pick"; });
      input->LClick(pixel.x, pixel.y);
      Click(d, Dialog::kSearch);
      EXPECT_TRUE(d.IsWindowVisible());
      EXPECT_EQ(Text(d, Dialog::kLayerName), CString(_T("0")));
      ASSERT_EQ(Batch(d).frameList->GetItemCount(), 3);
      // The third sheet's right side, compared exactly: these corners come from the polylines
      // found by the search, not from marks.
      EXPECT_EQ(Batch(d).frames[2].maxCorner.x, 6500);
      // Empties the list before the dialog closes, so that the three rows seen for the next border
      // come from its own click.
      Click(d, Dialog::kDeleteAll);
      Click(d, IDCANCEL);
    });
    KvBatchPrintCommand::Run(nullptr);
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_TRUE(Texts(boxes).empty()) << Texts(boxes).front();
  }
}

TEST_F(BatchPrintDialog, ClosingTheWindowKeepsTheChoices) {
  UiDialogScript script;
  script.Then([](CDialog& d) {
    Click(d, Dialog::kPdfOutput);
    // Closes the window by its frame and not by the cancel button; the choice clicked just before
    // must reach the profile on this way too.
    d.SendMessage(WM_CLOSE);
  });
  KvBatchPrintCommand::Run(nullptr);
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_EQ(script.Unexpected(), 0u) << "the window closed on its own";
  // SetUp stored 0, so a 1 here can only come from the closed dialog.
  EXPECT_EQ(KvDraw::GetProfileIntW(_T("iOutType"), -1), 1);
}

}  // namespace
