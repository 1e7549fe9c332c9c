// The batch print dialog shown by its command and answered by dialog scripts: its controls
// follow the choices, the choices are kept, the frame list is reviewed, deleted and viewed as
// marks, and the runs print or write the frames through the sample plug-in's cut.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadshell/batch/CKvPrintData.h"
#include "cadshell/batch/CNewBatchPrintDialog.h"
#include "cadshell/batch/KvBatchPrintCommand.h"
#include "cadshell/batch/KvBatchPrintMarks.h"
#include "cadshell/batch/NewBatchPrintDataContainer.h"
#include "cadshell/batch/QyDbNewBatchPrintMark.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/grid/CMyListCtrl.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/UiFolderBrowser.h"
#include "platform/ui/UiPrinterTable.h"
#include "platform/win/MessageBox.h"

namespace {

using Dialog = CNewBatchPrintDialog;

BatchPrintFrame Frame(int32_t number, double x1, double y1, double x2, double y2) {
  return BatchPrintFrame{number, QyGePoint3d(x1, y1, 0), QyGePoint3d(x2, y2, 0)};
}

Dialog& Batch(CDialog& d) { return dynamic_cast<Dialog&>(d); }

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

std::vector<std::string> Texts(const WinMessageBoxScript& boxes) {
  std::vector<std::string> texts;
  for (const WinMessageBoxRecord& box : boxes.Shown()) texts.push_back(box.text);
  return texts;
}

// Three frames of different proportions, each a closed polyline with a circle inside.
class BatchPrintDialog : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    // The profile is the host application's; the marks are the program's registered class.
    app = std::make_unique<CWinApp>();
    ASSERT_NE(QyDbNewBatchPrintMark::RegisterClass(), nullptr);
    control = Make();
    ASSERT_NE(control, nullptr);
    KvDraw::SetCurOcxHandle(control);
    const std::string script = folder->Write("sheets.py", R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
for (x1, y1, x2, y2) in [(0, 0, 2000, 1000), (3000, 0, 4000, 2000), (5000, 0, 6000, 1000)]:
    m.add_lwpolyline([(x1, y1), (x2, y1), (x2, y2), (x1, y2)], close=True)
    m.add_circle(((x1 + x2) / 2, (y1 + y2) / 2), (y2 - y1) / 4)
d.saveas(sys.argv[1])
)PY");
    const std::string path = folder->File("sheets.dxf");
    kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path);
    ASSERT_EQ(KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              1);
    // Every case starts from the first run's choices.
    KvDraw::SetProfileInt(_T("iTkStyle"), 0);
    KvDraw::SetProfileInt(_T("iOutType"), 0);
    KvDraw::SetProfileBOOL(_T("isBoldPrint"), FALSE);
    KvDraw::SetProfileBOOL(_T("isBlackWhite"), FALSE);
    KvDraw::SetProfileBOOL(_T("isAutoPDFCalcHeight"), FALSE);
    KvDraw::SetProfileString(_T("strPdfWidth"), _T("2610"));
    KvDraw::SetProfileString(_T("strPdfHeight"), _T("3912"));
    CNewBatchPrintDialog::Install();
  }
  void TearDown() override {
    KvBatchPrintCommand::SetDialogRunner(nullptr);
    container.reset();
    app.reset();
    ControlTest::TearDown();
  }
  // The frames as marks in the drawing, where the dialog finds them when it opens.
  void MarkFrames(const BatchPrintFrameList& frames) {
    KvBatchPrintMarks::MakeMarks(frames, control);
    KvDraw::SetIsModifyed(false, control);
  }
  static BatchPrintFrameList Marked() {
    BatchPrintFrameList frames;
    KvBatchPrintMarks::ReadMarks(frames);
    return frames;
  }
  static BatchPrintFrameList Three() {
    return {Frame(1, 0, 0, 2000, 1000), Frame(2, 3000, 0, 4000, 2000),
            Frame(3, 5000, 0, 6000, 1000)};
  }
  COcxDlg* control = nullptr;
  std::unique_ptr<CWinApp> app;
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
    SetText(d, Dialog::kPdfWidth, _T("1200"));
    Click(d, IDCANCEL);
  });
  KvBatchPrintCommand::Run(nullptr);
  EXPECT_EQ(script.Pending(), 0u);
  ASSERT_FALSE(script.Dialogs().empty());
  EXPECT_EQ(script.Dialogs()[0].templateId, static_cast<UINT>(Dialog::IDD));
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
  for (int i = 0; i < 6; ++i) boxes.Answer(IDOK);
  UiDialogScript script;
  script.Then([](CDialog& d) {
    Click(d, IDOK);
    Click(d, Dialog::kViewFrames);
    // Frames for the size checks, without marks in the drawing.
    Batch(d).frames = Three();
    Batch(d).chooseFolder = [] {
      ADD_FAILURE() << "no folder is asked for after a refused size";
      return CString();
    };
    Click(d, Dialog::kPdfOutput);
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
    for (const BatchPrintFrame& mark : marks) EXPECT_NE(mark.number, 3);
    // A middle row keeps its place selected.
    list.SetCurSel(0);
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
    Click(d, Dialog::kViewFrames);
  });
  KvBatchPrintCommand::Run(nullptr);
  EXPECT_EQ(script.Pending(), 0u);
  EXPECT_EQ(Texts(boxes),
            std::vector<std::string>{"提示:在图上查看修改图框数据,然后再运行批量打印命令打印"});
  EXPECT_EQ(Marked().size(), 2u);
  NewBatchPrintData* data = NewBatchPrintDataContainer::Instance()->DataForCurrentDocument();
  ASSERT_NE(data, nullptr);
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
  EXPECT_FALSE(data->pending);
}

}  // namespace
