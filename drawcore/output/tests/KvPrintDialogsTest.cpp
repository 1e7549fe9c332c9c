// The main and batch print dialogs over a test's PDF printer, answered by dialog scripts: the
// fixed ratio of the printable paper, no printer, a batch whose middle job the printer refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/grid/CMyListCtrl.h"
#include "drawcore/output/CBatchPrintDialog.h"
#include "drawcore/output/CKvPrintData.h"
#include "drawcore/output/CMainPrintDialog.h"
#include "drawcore/output/KvPrintDialogs.h"
#include "platform/ui/CButton.h"
#include "platform/ui/UiPrinterDC.h"
#include "platform/ui/UiPrinterTable.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

// Faults that make the printer answer the document's start with the code.
UiPrintFaults StartRefused(int code) {
  UiPrintFaults faults;
  faults.startDocResult = code;
  return faults;
}

TEST(PrintDialogRatio, ThePrintablePaperKeepsWholeMillimetreMargins) {
  struct Case {
    double width, height;
    int32_t margin;
    double ratio;
  };
  const Case cases[] = {
      {297, 210, 1050, 277.0 / 190},  // 10.5 mm margins count as 10 mm
      {210, 297, 0, 210.0 / 297},
      {297, 210, 10500, 0},  // nothing left across
      {297, 20, 1000, 0},    // nothing left up and down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " " << c.margin);
    EXPECT_DOUBLE_EQ(
        CMainPrintDialog::FixedRatio(c.width, c.height, c.margin, c.margin, c.margin, c.margin),
        c.ratio);
  }
}

// The dialogs' own print data on an A4 PDF printer writing into the test's folder.
class PrintDialogs : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    out = folder->MakeFolder("out");
    UiPrinter fake;
    fake.name = L"Office Laser";
    fake.driver = L"Laser Driver";
    fake.port = L"LPT1:";
    fake.kind = UiPrinterKind::PdfFolder;
    fake.papers = {UiStandardPapers()[0]};
    fake.folder = out;
    table = std::make_unique<UiPrinterTableScope>(std::vector<UiPrinter>{fake}, fake.name);
    ForgetPrinter();
    CKvPrintData& data = CKvPrintData::DialogData();
    data.m_marginLeft = data.m_marginTop = data.m_marginRight = data.m_marginBottom = 1050;
    data.m_marginsLoaded = true;
  }
  void TearDown() override {
    ForgetPrinter();
    table.reset();
    CommandsTest::TearDown();
  }
  // The process's dialog data holds no printer of an earlier test.
  static void ForgetPrinter() {
    CKvPrintData& data = CKvPrintData::DialogData();
    KvReleasePrintBlock(data.m_hDevMode);
    KvReleasePrintBlock(data.m_hDevNames);
    data.m_fitArea = false;
  }
  static CKvPrintSetDlg& Settings(CDialog& dialog) {
    return *static_cast<CPrintDialogBase&>(dialog).SetDialog();
  }
  std::vector<std::filesystem::path> Pdfs() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(out))
      if (entry.path().extension() == ".pdf") found.push_back(entry.path());
    return found;
  }

  std::string out;
  std::unique_ptr<UiPrinterTableScope> table;
};

TEST_F(PrintDialogs, AFixedRatioPickOnA4LandscapeKeepsTheProportionsOfThePrintablePaper) {
  ASSERT_TRUE(CKvPrintData::DialogData().SetOrientation(2));
  UiDialogScript script;
  script.Then([](CDialog& d) {
    Settings(d).GetDlgItem(CKvPrintSetDlg::kFixedRatioSelect)->SendMessage(BM_CLICK);
  });
  int mode = 0;
  double ratio = 0;
  const QyGePoint2d centre(50, 25);
  EXPECT_EQ(ShowMainPrintDialog(doc, &host, true, &centre, 100, 50, &mode, 1, &ratio), IDOK);
  EXPECT_EQ(mode, 1);
  EXPECT_DOUBLE_EQ(ratio, 277.0 / 190);
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Dialogs()[0].templateId, CMainPrintDialog::kTemplateId);
  EXPECT_EQ(script.Unexpected(), 0u);
  // The view came back to the control window with the dialog.
  EXPECT_EQ(CWnd::FromHandlePermanent(doc->GetViewWindow())->GetParent(), &host);
}

TEST_F(PrintDialogs, PrintingFromTheMainDialogClosesItAndWritesThePage) {
  UiDialogScript script;
  script.Then([](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
  int mode = 7;
  EXPECT_EQ(ShowMainPrintDialog(doc, &host, false, nullptr, 10, 10, &mode, 0, nullptr), IDOK);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(Pdfs().size(), 1u);
}

TEST_F(PrintDialogs, WithMarginCorrectionAGivenAreaIsFittedToThePaper) {
  struct Case {
    bool correction;
    const wchar_t* printable;
  };
  // A4 portrait less 10.5 mm on each side leaves 189 x 276 mm; an area twice as wide as high
  // fitted into it keeps the width.
  const Case cases[] = {{false, L"189.0 x 276.0 毫米"}, {true, L"189.0 x 94.5 毫米"}};
  const bool saved = KvDrawData::Get().correctPrintPageMargin;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.correction);
    KvDrawData::Get().correctPrintPageMargin = c.correction;
    CKvPrintData::DialogData().m_fitArea = false;
    UiDialogScript script;
    CString printable;
    script.Then([&](CDialog& d) {
      printable = Settings(d).GetDlgItem(CKvPrintSetDlg::kPrintableArea)->GetWindowText();
      d.EndDialog(IDCANCEL);
    });
    const QyGePoint2d centre(50, 25);
    EXPECT_EQ(ShowMainPrintDialog(doc, &host, true, &centre, 100, 50, nullptr, 0, nullptr),
              IDCANCEL);
    EXPECT_EQ(printable, CString(c.printable));
    // The dialog data keeps its own margins.
    EXPECT_EQ(CKvPrintData::DialogData().m_marginTop, 1050);
  }
  KvDrawData::Get().correctPrintPageMargin = saved;
}

// With the choice kept on, the paper turns to the area the dialog opens on.
TEST_F(PrintDialogs, AutomaticPaperDirectionTurnsThePaperToTheArea) {
  WinWriteProfileInt(L"CKvPrintSetDlg", L"IsAutoPapaerDir", 1);
  struct Case {
    double width, height;
    short orientation;
  };
  const Case cases[] = {{100, 50, DMORIENT_LANDSCAPE}, {50, 100, DMORIENT_PORTRAIT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    UiDialogScript script;
    script.End(IDCANCEL);
    const QyGePoint2d centre(0, 0);
    ShowMainPrintDialog(doc, &host, true, &centre, c.width, c.height, nullptr, 0, nullptr);
    HGLOBAL block = CKvPrintData::DialogData().m_hDevMode;
    ASSERT_NE(block, nullptr);
    const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(block));
    EXPECT_EQ(mode->dmOrientation, c.orientation);
    GlobalUnlock(block);
  }
}

TEST_F(PrintDialogs, WithoutAPrinterNeitherDialogOpens) {
  // The scopes restore in turn: the test's printer goes before the empty table comes.
  table.reset();
  table = std::make_unique<UiPrinterTableScope>(std::vector<UiPrinter>{}, L"");
  ForgetPrinter();
  UiDialogScript script;
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK).Answer(IDOK);
  EXPECT_EQ(ShowMainPrintDialog(doc, &host, false, nullptr, 10, 10, nullptr, 0, nullptr), IDCANCEL);
  EXPECT_EQ(ShowBatchPrintDialog(doc, &host, {}), 0);
  EXPECT_TRUE(script.Dialogs().empty());
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_NE(boxes.Shown()[0].text.find("当前电脑没有相关打印设备!"), std::string::npos);
}

// Makes the printer refuse to start the documents printed while the view shows the middle area
// of the batch, and takes away the page the first job left, so that the last job's is its own.
class RefuseWhileShown : public QyDbObjectReactor {
 public:
  RefuseWhileShown(const QyGePoint2d& centre, std::string pdfFolder)
      : m_centre(centre), m_out(std::move(pdfFolder)) {}
  void objectClose(const QyDbObject* object) override {
    const auto* record = dynamic_cast<const QyDbAbstractViewTableRecord*>(object);
    if (record == nullptr || !object->isWriteEnabled()) return;
    const bool middle = record->centerPoint().distanceTo(m_centre) < 1e-6;
    if (middle && m_faults == nullptr) {
      m_faults = std::make_unique<UiPrintFaultScope>(StartRefused(SP_ERROR));
      std::filesystem::remove_all(m_out);
      std::filesystem::create_directories(m_out);
    } else if (!middle) {
      m_faults.reset();
    }
  }

 private:
  QyGePoint2d m_centre;
  std::string m_out;
  std::unique_ptr<UiPrintFaultScope> m_faults;
};

TEST_F(PrintDialogs, ABatchPrintsPastARefusedJobAndReportsTheFailure) {
  std::vector<stuBatchPrintData> areas(3);
  for (int i = 0; i < 3; ++i) {
    areas[i].lowerLeft = QyGePoint3d(100.0 * i, 0, 0);
    areas[i].upperRight = QyGePoint3d(100.0 * i + 80, 60, 0);
  }
  RefuseWhileShown refuse(QyGePoint2d(140, 30), out);
  {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(),
                                                          QyDb::kForWrite);
    record->addReactor(&refuse);
  }
  UiDialogScript script;
  CString firstRow;
  script.Then([&](CDialog& d) {
    firstRow = static_cast<CBatchPrintDialog&>(d).List()->GetItemText(0, 0);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  EXPECT_EQ(ShowBatchPrintDialog(doc, &host, areas), 0);
  {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(),
                                                          QyDb::kForWrite);
    record->removeReactor(&refuse);
  }
  EXPECT_EQ(firstRow, CString(L"左下:0.0000,0.0000,右上:80.0000,60.0000"));
  // The dialog closed by itself after the last area, whose page was printed.
  EXPECT_EQ(script.Unexpected(), 0u);
  EXPECT_EQ(Pdfs().size(), 1u);
  EXPECT_EQ(Kv::ErrObj().Get(), CString(L"启动打印机失败..."));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_NE(boxes.Shown()[0].text.find("无法启动打印作业"), std::string::npos);
}

TEST_F(PrintDialogs, ABatchShowsItsFirstAreaAndTheOneClickedInTheList) {
  std::vector<stuBatchPrintData> areas(2);
  areas[0].upperRight = QyGePoint3d(80, 60, 0);
  areas[1].lowerLeft = QyGePoint3d(100, 0, 0);
  areas[1].upperRight = QyGePoint3d(180, 60, 0);
  std::vector<QyGePoint2d> centres;
  const auto centre = [&] {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(),
                                                          QyDb::kForRead);
    centres.push_back(record->centerPoint());
  };
  UiDialogScript script;
  script.Then([&](CDialog& d) {
    centre();
    MyListEvent click;
    click.kind = MyListEvent::kLButtonDown;
    click.clickItem = 1;
    d.SendMessage(kListEventMessage, reinterpret_cast<WPARAM>(&click), 0);
    centre();
    click.clickItem = 5;  // no such row: nothing moves
    d.SendMessage(kListEventMessage, reinterpret_cast<WPARAM>(&click), 0);
    centre();
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(ShowBatchPrintDialog(doc, &host, areas), 0);
  ASSERT_EQ(centres.size(), 3u);
  EXPECT_NEAR(centres[0].x, 40, 1e-6);
  EXPECT_NEAR(centres[1].x, 140, 1e-6);
  EXPECT_NEAR(centres[2].x, 140, 1e-6);
  EXPECT_NEAR(centres[1].y, 30, 1e-6);
}

// Showing each area resets the scale texts to what the view shows, so a settings error that
// stays is the bold factor's.
TEST_F(PrintDialogs, AnInputErrorStopsTheBatchWithTheDialogOpen) {
  std::vector<stuBatchPrintData> areas(3);
  for (int i = 0; i < 3; ++i) areas[i].upperRight = QyGePoint3d(80, 60, 0);
  UiDialogScript script;
  bool stillOpen = false;
  script
      .Then([](CDialog& d) {
        CKvPrintSetDlg& settings = Settings(d);
        auto* bold = static_cast<CButton*>(settings.GetDlgItem(CKvPrintSetDlg::kBold));
        if (bold->GetCheck() != BST_CHECKED) bold->SendMessage(BM_CLICK);
        settings.GetDlgItem(CKvPrintSetDlg::kBoldFactor)->SetWindowText(L"thick");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      })
      .Then([&](CDialog& d) {
        stillOpen = true;
        d.EndDialog(IDCANCEL);
      });
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK).Answer(IDOK);
  EXPECT_EQ(ShowBatchPrintDialog(doc, &host, areas), 0);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(Pdfs().empty());
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_NE(boxes.Shown()[0].text.find("打印加粗系数必须输入一个数值!"), std::string::npos);
  EXPECT_NE(boxes.Shown()[1].text.find("打印取消..."), std::string::npos);
}

}  // namespace
