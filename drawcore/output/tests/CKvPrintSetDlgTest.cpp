// The print settings dialog over a test's PDF printer: the scale texts it refuses and takes, the
// zoom buttons, the print's result and reason, the choices it keeps, and the view it gives back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/core/KvError.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/tests/CommandsTestSupport.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "drawcore/output/CKvPrintData.h"
#include "drawcore/output/CKvPrintSetDlg.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "kernel/desktop/KvLanguage.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CPageSetupDialog.h"
#include "platform/ui/UiPrinterDC.h"
#include "platform/ui/UiPrinterTable.h"
#include "platform/ui/WinSpool.h"
#include "platform/win/CodePage.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

// Faults that make the printer answer the document's start with the code.
UiPrintFaults StartRefused(int code) {
  UiPrintFaults faults;
  faults.startDocResult = code;
  return faults;
}

// A drawing with a line from (0, 0) to (100, 50), a PDF printer of A4 paper writing into a
// folder of the test, and a window standing in for the frame dialog.
class PrintSettings : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    out = folder->MakeFolder("out");
    UiPrinter fake;
    fake.name = L"Office Laser";
    fake.driver = L"Laser Driver";
    fake.port = L"LPT1:";
    fake.kind = UiPrinterKind::PdfFolder;
    fake.papers = {UiStandardPapers()[0], UiStandardPapers()[1]};  // A4, A3
    fake.folder = out;
    table = std::make_unique<UiPrinterTableScope>(std::vector<UiPrinter>{fake}, fake.name);
    {
      QyDbObjectPointer<QyDbBlockTableRecord> space(doc->DataBase()->modelSpace(), QyDb::kForWrite);
      auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(100, 50, 0));
      QyDbObjectId id;
      ASSERT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
      line->close();
    }
    Kv::Regen(doc->QyApDoc(), QyDbObjectId());
    data.m_marginLeft = data.m_marginTop = data.m_marginRight = data.m_marginBottom = 1000;
    data.m_marginsLoaded = true;
    ASSERT_TRUE(
        frame.CreateEx(0, _T("KvHost"), nullptr, WS_VISIBLE, RECT{0, 0, 900, 700}, nullptr, 0));
    lineWidth = Kv::GetPrintLineWidthScale();
    blackWhite = Kv::IsUseBlackAndWhitePrint();
  }
  void TearDown() override {
    holder.m_setDialog.reset();
    frame.DestroyWindow();
    table.reset();
    Kv::SetPrintLineWidthScale(lineWidth);
    Kv::SetIsUseBlackAndWhitePrint(blackWhite);
    CommandsTest::TearDown();
  }
  CKvPrintSetDlg& Open(bool allowRegionSelection = false) {
    KvPrintSetTarget target;
    target.document = doc;
    target.controlWindow = &host;
    target.allowRegionSelection = allowRegionSelection;
    CRect placed;
    EXPECT_TRUE(CreatePrintSetDlg(holder, POINT{0, 0}, &frame, &data, target, placed));
    return *holder.m_setDialog;
  }
  static void Type(CKvPrintSetDlg& dialog, UINT id, const wchar_t* text) {
    dialog.GetDlgItem(static_cast<int>(id))->SetWindowText(text);
  }
  static void Click(CKvPrintSetDlg& dialog, UINT id) {
    dialog.GetDlgItem(static_cast<int>(id))->SendMessage(BM_CLICK);
  }
  static CString Text(CKvPrintSetDlg& dialog, UINT id) {
    return dialog.GetDlgItem(static_cast<int>(id))->GetWindowText();
  }
  // The view's record holds the window with one of its sides as asked.
  bool ShowsAtLeast(double width, double height) const {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(),
                                                          QyDb::kForRead);
    const bool one = std::abs(record->width() - width) < 1e-6 * width ||
                     std::abs(record->height() - height) < 1e-6 * height;
    return one && record->width() >= width * (1 - 1e-9) && record->height() >= height * (1 - 1e-9);
  }
  size_t Printed() const {
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out))
      if (entry.path().extension() == ".pdf") ++files;
    return files;
  }

  std::string out;
  std::unique_ptr<UiPrinterTableScope> table;
  CKvPrintData data;
  CKvPrintPreView holder;
  CWnd frame;
  double lineWidth = 1.0;
  bool blackWhite = false;
};

TEST_F(PrintSettings, ScalesOutsideTheRangeOrNotNumbersAreRefusedBeforeAnythingPrints) {
  struct Case {
    const wchar_t* millimetres;
    const wchar_t* units;
    const wchar_t* message;  // null: printed
  };
  const Case cases[] = {
      {L"1", L"0.000001", L"打印比例参数超出范围!"},
      {L"1", L"abc", L"打印比例参数必须输入一个数值!"},
      {L"", L"1", L"打印比例参数必须输入一个数值!"},
      {L"0", L"1", L"打印比例参数超出范围!"},
      {L"1", L"100000", nullptr},
  };
  CKvPrintSetDlg& dialog = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.millimetres) + L" mm = " + c.units);
    WinMessageBoxScript boxes;
    boxes.Answer(IDOK);
    Type(dialog, CKvPrintSetDlg::kMillimetres, c.millimetres);
    Type(dialog, CKvPrintSetDlg::kUnits, c.units);
    const size_t before = Printed();
    const int result = dialog.DoPrint();
    if (c.message != nullptr) {
      EXPECT_EQ(result, 0);
      ASSERT_EQ(boxes.Shown().size(), 1u);
      EXPECT_NE(boxes.Shown()[0].text.find(WinWideToMultiByte(c.message, CP_UTF8)),
                std::string::npos);
      EXPECT_EQ(Printed(), before);
    } else {
      EXPECT_EQ(result, 1) << Kv::ErrObj().Get().GetString();
      EXPECT_EQ(Printed(), before + 1);
    }
  }
}

TEST_F(PrintSettings, ARefusedScaleHasAlreadyKeptTheBlackAndWhiteAndBoldChoices) {
  CKvPrintSetDlg& dialog = Open();
  Kv::SetIsUseBlackAndWhitePrint(false);
  Click(dialog, CKvPrintSetDlg::kBlackWhite);
  Click(dialog, CKvPrintSetDlg::kBold);
  Type(dialog, CKvPrintSetDlg::kUnits, L"x");
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK);
  EXPECT_EQ(dialog.DoPrint(), 0);
  EXPECT_TRUE(Kv::IsUseBlackAndWhitePrint());
  EXPECT_EQ(WinGetProfileInt(L"CKvPrintSetDlg", L"BlackWhitePrint", 0), 1);
  EXPECT_EQ(WinGetProfileInt(L"CKvPrintSetDlg", L"IsBold", 0), 1);
  EXPECT_EQ(WinGetProfileString(L"CKvPrintSetDlg", L"BlodXs", L""), L"2.5");
  // A bold factor that is no number is not kept, and stops the print with its own message.
  Type(dialog, CKvPrintSetDlg::kUnits, L"1");
  Type(dialog, CKvPrintSetDlg::kBoldFactor, L"thick");
  EXPECT_EQ(dialog.DoPrint(), 0);
  EXPECT_EQ(WinGetProfileString(L"CKvPrintSetDlg", L"BlodXs", L""), L"2.5");
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_NE(boxes.Shown()[1].text.find("打印加粗系数必须输入一个数值!"), std::string::npos);
}

TEST_F(PrintSettings, TwentyZoomInClicksAfterApplyingAHundredUnitsGiveEighty) {
  CKvPrintSetDlg& dialog = Open();
  EXPECT_FALSE(dialog.GetDlgItem(CKvPrintSetDlg::kApplyScale)->IsWindowEnabled());
  Type(dialog, CKvPrintSetDlg::kMillimetres, L"1");
  Type(dialog, CKvPrintSetDlg::kUnits, L"100");
  EXPECT_TRUE(dialog.GetDlgItem(CKvPrintSetDlg::kApplyScale)->IsWindowEnabled());
  Click(dialog, CKvPrintSetDlg::kApplyScale);
  EXPECT_FALSE(dialog.GetDlgItem(CKvPrintSetDlg::kApplyScale)->IsWindowEnabled());
  // The view now shows the printable 190 x 277 mm at 100 units a millimetre (its record widens
  // one side to the view window's proportions).
  EXPECT_TRUE(ShowsAtLeast(19000, 27700));
  for (int i = 0; i < 20; ++i) Click(dialog, CKvPrintSetDlg::kZoomIn);
  EXPECT_EQ(Text(dialog, CKvPrintSetDlg::kUnits), CString(L"80.000000"));
  EXPECT_NEAR(dialog.ZoomFactor(), 0.8, 1e-12);
  EXPECT_TRUE(ShowsAtLeast(15200, 22160));
  Click(dialog, CKvPrintSetDlg::kZoomOut);
  EXPECT_EQ(Text(dialog, CKvPrintSetDlg::kUnits), CString(L"81.000000"));
}

TEST_F(PrintSettings, TheScaleTextsFollowAViewTheUserChanged) {
  CKvPrintSetDlg& dialog = Open();
  {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(),
                                                          QyDb::kForWrite);
    record->setWidth(380);
  }
  const double width = doc->ViewData()->VlongToDlong(doc->ViewData()->GetVxlong());
  CString units;
  units.Format(L"%.5lf", width / 190);
  EXPECT_EQ(Text(dialog, CKvPrintSetDlg::kMillimetres), CString(L"1.0"));
  EXPECT_EQ(Text(dialog, CKvPrintSetDlg::kUnits), units);
  EXPECT_FALSE(dialog.GetDlgItem(CKvPrintSetDlg::kApplyScale)->IsWindowEnabled());
}

// A job that did not print is no success: its reason stays, and a cancel without one says so.
TEST_F(PrintSettings, APrintAnswersTheJobsResultAndKeepsItsReason) {
  CKvPrintSetDlg& dialog = Open();
  {
    UiPrintFaultScope faults(StartRefused(SP_USERABORT));
    EXPECT_EQ(dialog.DoPrint(), -1);
  }
  EXPECT_EQ(Kv::ErrObj().Get(), CString(L"打印取消..."));
  std::filesystem::remove_all(out);
  EXPECT_EQ(dialog.DoPrint(), -1);
  EXPECT_NE(Kv::ErrObj().Get().Find(L"does not exist"), -1);
  EXPECT_TRUE(frame.IsWindowEnabled());
}

TEST_F(PrintSettings, ATinyBoldFactorPrintsAtTheFactorAndTheFactorComesBack) {
  Kv::SetPrintLineWidthScale(1.5);
  CKvPrintSetDlg& dialog = Open();
  // A factor above 1.2 starts the dialog bold, its factor open for typing.
  EXPECT_EQ(static_cast<CButton*>(dialog.GetDlgItem(CKvPrintSetDlg::kBold))->GetCheck(),
            BST_CHECKED);
  EXPECT_TRUE(dialog.GetDlgItem(CKvPrintSetDlg::kBoldFactor)->IsWindowEnabled());
  Type(dialog, CKvPrintSetDlg::kBoldFactor, L"0.005");
  EXPECT_EQ(dialog.DoPrint(), 1) << Kv::ErrObj().Get().GetString();
  EXPECT_DOUBLE_EQ(Kv::GetPrintLineWidthScale(), 1.5);
  EXPECT_EQ(Printed(), 1u);
  // The view's window is kept for the last-range button.
  EXPECT_FALSE(WinGetProfileString(L"KvPrintSetDlgData", L"PrintWidth", L"").empty());
}

TEST_F(PrintSettings, TheViewComesBackWhenTheDialogGoes) {
  {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(doc->GetAcitveViewportId(),
                                                          QyDb::kForWrite);
    record->setCenterPoint(QyGePoint2d(50, 40));
    record->setWidth(400);
    record->setHeight(300);
  }
  const KvViewData* view = doc->ViewData();
  const double width = view->VlongToDlong(view->GetVxlong());
  CWnd* viewWindow = CWnd::FromHandlePermanent(doc->GetViewWindow());
  CKvPrintSetDlg& dialog = Open(true);
  EXPECT_EQ(viewWindow->GetParent(), &dialog);
  EXPECT_TRUE(dialog.GetDlgItem(CKvPrintSetDlg::kFreeSelect)->IsWindowEnabled());
  Click(dialog, CKvPrintSetDlg::kDisplayRadio);
  Click(dialog, CKvPrintSetDlg::kExtentsRadio);
  holder.m_setDialog.reset();
  EXPECT_EQ(viewWindow->GetParent(), &host);
  EXPECT_NEAR(view->VlongToDlong(view->GetVxlong()), width, 1e-9 * width);
}

TEST_F(PrintSettings, TextsComeFromTheLanguageAndTheTipNamesTheBuildButInEnglish) {
  {
    CKvPrintSetDlg& dialog = Open();
    EXPECT_EQ(Text(dialog, CKvPrintSetDlg::kTip), Kv::GetBulidName() + L":");
    EXPECT_EQ(Text(dialog, CKvPrintSetDlg::kBold), CString(L"加粗打印"));
    holder.m_setDialog.reset();
  }
  const std::string json = R"({"en": {"IDC_BOLD_CHECK": "Bold", "IDC_ADD_BUTTON": ""}})";
  ASSERT_TRUE(KvDrawLanguage::Instance()->Load(folder->Write("language.json", json).c_str(), "en"));
  // The kernel's language, which the tip asks, is the host's.
  struct English : IKvLanguageSource {
    bool GetLanguageString(const char*, CStringW&) override { return false; }
    CStringW GetLanguage() override { return L"en"; }
  } english;
  Kv::SetLanguageSource(&english);
  // Both go with the test, also when it stops early.
  struct Restore {
    CKvPrintPreView& holder;
    ~Restore() {
      holder.m_setDialog.reset();
      Kv::SetLanguageSource(nullptr);
      KvDrawLanguage::Free();
    }
  } restore{holder};
  CKvPrintSetDlg& dialog = Open();
  EXPECT_EQ(Text(dialog, CKvPrintSetDlg::kBold), CString(L"Bold"));
  EXPECT_EQ(Text(dialog, CKvPrintSetDlg::kZoomIn), CString(L"放大"));  // an empty text keeps it
  EXPECT_EQ(Text(dialog, CKvPrintSetDlg::kTip), CString());
}

TEST_F(PrintSettings, ANewPageFromThePageSetUpResetsTheScaleAndThePrintableArea) {
  CKvPrintSetDlg& dialog = Open();
  EXPECT_EQ(Text(dialog, CKvPrintSetDlg::kPrintableArea), CString(L"190.0 x 277.0 毫米"));
  EXPECT_EQ(Text(dialog, CKvPrintSetDlg::kPrinterName), CString(L"Office Laser"));
  data.m_fitArea = true;
  {
    // Cancelled: the printer and its blocks stay.
    const HGLOBAL held = data.m_hDevMode;
    UiDialogScript script;
    script.End(IDCANCEL);
    Click(dialog, CKvPrintSetDlg::kSelectPrinter);
    EXPECT_EQ(data.m_hDevMode, held);
    EXPECT_EQ(script.Dialogs().size(), 1u);
  }
  UiDialogScript script;
  script.Then([](CDialog& d) {
    auto& page = dynamic_cast<CPageSetupDialog&>(d);
    EXPECT_EQ(page.UiShownMargins().left, 1000);
    EXPECT_TRUE(page.UiChoosePaper(CString(L"A3")));
    page.UiChooseMargins(RECT{2000, 2000, 2000, 2000});
  });
  script.End(IDOK);
  Click(dialog, CKvPrintSetDlg::kPageSetup);
  EXPECT_EQ(data.m_marginLeft, 2000);
  EXPECT_FALSE(data.m_fitArea);
  EXPECT_EQ(Text(dialog, CKvPrintSetDlg::kPaperName), CString(L"A3"));
  EXPECT_EQ(Text(dialog, CKvPrintSetDlg::kPrintableArea), CString(L"257.0 x 380.0 毫米"));
  EXPECT_EQ(Text(dialog, CKvPrintSetDlg::kMillimetres), CString(L"1.0"));
  EXPECT_DOUBLE_EQ(dialog.Preview().PaperHeight(), 420);
}

}  // namespace
