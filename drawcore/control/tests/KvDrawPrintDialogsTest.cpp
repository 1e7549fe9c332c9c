// The static face's print dialogs over a control: the main dialog the control installs at start,
// around the drawing rather than a default 10 by 10 window, and the batch dialog's answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/output/CKvPrintData.h"
#include "drawcore/output/CMainPrintDialog.h"
#include "drawcore/output/CBatchPrintDialog.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/UiPrinterTable.h"

namespace {

class ControlPrintDialogs : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    out = folder->MakeFolder("out");
    UiPrinter fake;
    fake.name = L"Office Laser";
    fake.driver = L"Laser Driver";
    fake.port = L"LPT1:";
    fake.kind = UiPrinterKind::PdfFolder;
    fake.papers = {UiStandardPapers()[0]};
    fake.folder = out;
    table = std::make_unique<UiPrinterTableScope>(std::vector<UiPrinter>{fake}, fake.name);
    Forget();
    control = Make();
    ASSERT_NE(control, nullptr);
  }
  void TearDown() override {
    Forget();
    table.reset();
    ControlTest::TearDown();
  }
  static void Forget() {
    KvReleasePrintBlock(CKvPrintData::DialogData().m_hDevMode);
    KvReleasePrintBlock(CKvPrintData::DialogData().m_hDevNames);
  }
  size_t Pdfs() const {
    size_t found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out))
      if (entry.path().extension() == ".pdf") ++found;
    return found;
  }

  std::string out;
  std::unique_ptr<UiPrinterTableScope> table;
  COcxDlg* control = nullptr;
};

TEST_F(ControlPrintDialogs, ThePrintDialogWithoutAPointShowsTheDrawingNotATinyWindow) {
  UiDialogScript script;
  double shownWidth = 0;
  COcxDoc* document = control->GetDocument();
  script.Then([&](CDialog& d) {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(document->GetAcitveViewportId(),
                                                          QyDb::kForRead);
    shownWidth = record->width();
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(KvDraw::PrintDialog(control, nullptr, 30, 20), 1);
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Dialogs()[0].templateId, CMainPrintDialog::kTemplateId);
  EXPECT_GT(shownWidth, 10 + 1e-6);
  // The view is back in the control window.
  EXPECT_EQ(CWnd::FromHandlePermanent(document->GetViewWindow())->GetParent(), control);
}

TEST_F(ControlPrintDialogs, TheBatchDialogAnswersOneOnlyWhenItsJobsPrinted) {
  std::vector<KvDraw::stuBatchPrintData> areas(2);
  areas[0].upperRight = QyGePoint3d(80, 60, 0);
  areas[1].lowerLeft = QyGePoint3d(100, 0, 0);
  areas[1].upperRight = QyGePoint3d(180, 60, 0);
  {
    UiDialogScript script;
    script.Then([](CDialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); });
    EXPECT_EQ(KvDraw::BatchPrintDialog(control, areas), 1);
    ASSERT_EQ(script.Dialogs().size(), 1u);
    EXPECT_EQ(script.Dialogs()[0].templateId, CBatchPrintDialog::kTemplateId);
  }
  EXPECT_EQ(Pdfs(), 1u);
  {
    UiDialogScript script;
    script.End(IDCANCEL);
    EXPECT_EQ(KvDraw::BatchPrintDialog(control, areas), 0);
  }
}

}  // namespace
