// The batch print's choices through the control's profile, their hand-over from a frame
// viewing to the next run, and the start button's text.
#include <gtest/gtest.h>

#include "cadshell/batch/CNewBatchPrintSettings.h"
#include "cadshell/batch/NewBatchPrintData.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/ui/CWinApp.h"

namespace {

// The empty class gives the profile test its own suite on ControlTest's set-up; the hand-over
// tests below use plain TEST, as they only pass values between objects.
class BatchPrintSettings : public ControlTest {};

TEST_F(BatchPrintSettings, DefaultsThenWhatWasSaved) {
  // The profile is the host application's.
  CWinApp app;
  CNewBatchPrintSettings fresh;
  // Load runs before anything is saved here, so these expectations need a profile that does not
  // hold the keys yet.
  fresh.Load();
  EXPECT_EQ(fresh.frameStyle, 0);
  EXPECT_EQ(fresh.outputType, 0);
  EXPECT_FALSE(fresh.boldPrint);
  EXPECT_FALSE(fresh.blackWhite);
  EXPECT_FALSE(fresh.autoPdfHeight);
  EXPECT_EQ(fresh.pdfWidthText, CString(_T("2610")));
  EXPECT_EQ(fresh.pdfHeightText, CString(_T("3912")));

  CNewBatchPrintSettings saved;
  saved.frameStyle = 2;
  saved.outputType = 1;
  saved.boldPrint = true;
  saved.blackWhite = true;
  saved.autoPdfHeight = true;
  saved.pdfWidthText = _T("1200");
  // The page size is kept as text: "abc" must come back unchanged, so neither Save nor Load may
  // parse or correct it.
  saved.pdfHeightText = _T("abc");
  saved.layerName = _T("TK");
  saved.Save();
  // Reading the keys directly pins their names, which a Save and Load pair renamed together would
  // not show. The fallback -1 differs from the saved 2 and the default 0, so a missing key is
  // noticed.
  EXPECT_EQ(KvDraw::GetProfileIntW(_T("iTkStyle"), -1), 2);
  EXPECT_EQ(KvDraw::GetProfileStringW(_T("strPdfHeight"), _T("")), CString(_T("abc")));
  // A separate object is loaded, so the values can only have come through the profile.
  CNewBatchPrintSettings read;
  read.Load();
  EXPECT_EQ(read.frameStyle, 2);
  EXPECT_EQ(read.outputType, 1);
  EXPECT_TRUE(read.boldPrint);
  EXPECT_TRUE(read.blackWhite);
  EXPECT_TRUE(read.autoPdfHeight);
  EXPECT_EQ(read.pdfWidthText, CString(_T("1200")));
  EXPECT_EQ(read.pdfHeightText, CString(_T("abc")));
  // The searched names belong to the drawing, not to the profile.
  EXPECT_TRUE(read.layerName.IsEmpty());
}

TEST(BatchPrintHandOver, AViewingsChoicesAreTakenOnceByTheNextRun) {
  CNewBatchPrintSettings viewed;
  viewed.frameStyle = 1;
  viewed.outputType = 2;
  viewed.blackWhite = true;
  viewed.layerName = _T("TK");
  viewed.blockName = _T("A1");
  viewed.pdfWidthText = _T("900");
  NewBatchPrintData data;
  viewed.LeaveWaiting(data);
  EXPECT_TRUE(data.pending);
  CNewBatchPrintSettings next;
  // Taking the choices also clears the pending flag, which is what makes the hand-over work once.
  EXPECT_TRUE(next.TakeWaiting(data));
  EXPECT_FALSE(data.pending);
  EXPECT_EQ(next.frameStyle, 1);
  EXPECT_EQ(next.outputType, 2);
  EXPECT_TRUE(next.blackWhite);
  EXPECT_EQ(next.layerName, CString(_T("TK")));
  EXPECT_EQ(next.blockName, CString(_T("A1")));
  EXPECT_EQ(next.pdfWidthText, CString(_T("900")));
  // A second run finds nothing waiting and keeps its own choices.
  CNewBatchPrintSettings later;
  // The waiting run had output type 2, so a take that ignored the cleared flag would show as a
  // changed 0.
  later.outputType = 0;
  EXPECT_FALSE(later.TakeWaiting(data));
  EXPECT_EQ(later.outputType, 0);
}

TEST(BatchPrintHandOver, TheStartButtonNamesTheOutput) {
  // Type 7 is outside the three outputs and must fall back to the printing text.
  const struct {
    int type;
    const TCHAR* text;
  } cases[] = {{0, _T("开始打印(&O)")},
               {1, _T("开始输出PDF(&O)")},
               {2, _T("开始输出DWG(&O)")},
               {7, _T("开始打印(&O)")}};
  for (const auto& c : cases) {
    EXPECT_EQ(CString(CNewBatchPrintSettings::StartButtonText(c.type)), CString(c.text)) << c.type;
  }
}

}  // namespace
