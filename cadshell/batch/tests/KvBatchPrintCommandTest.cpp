// The batch print command readies the printer settings, the margins once per process from the
// profile, and shows the batch print dialog with a printer held.
#include <gtest/gtest.h>

#include "cadshell/batch/CKvPrintData.h"
#include "cadshell/batch/KvBatchPrintCommand.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

namespace {

int g_shown = 0;
void CountDialog(CWnd*) { ++g_shown; }

using BatchPrintCommand = ControlTest;

TEST_F(BatchPrintCommand, TheDialogShowsWithTheDefaultPrinterAndTheProfilesMargins) {
  KvCADBatch::CKvPrintData data;
  ASSERT_EQ(&KvCADBatch::CKvPrintData::Instance(), &data);
  WinWriteProfileInt(L"KV_PRINTDATA_SECTION", L"KV_PRINTDATA_Margin_Left", 500);
  g_shown = 0;
  KvBatchPrintCommand::SetDialogRunner(&CountDialog);
  WinMessageBoxScript boxes;
  KvBatchPrintCommand::Run(nullptr);
  ASSERT_NE(data.m_hDevMode, nullptr) << "the stand-in printers give a default one";
  ASSERT_NE(data.m_hDevNames, nullptr);
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(g_shown, 1);
  EXPECT_EQ(data.m_marginLeft, 500);
  EXPECT_EQ(data.m_marginTop, 1440);
  EXPECT_EQ(data.m_marginRight, 1800);
  const HDC dc = data.CreatePrinterDC();
  EXPECT_NE(dc, nullptr);
  if (dc != nullptr) DeleteDC(dc);
  // Read once per process: a changed profile value is not taken again.
  WinWriteProfileInt(L"KV_PRINTDATA_SECTION", L"KV_PRINTDATA_Margin_Left", 900);
  KvBatchPrintCommand::Run(nullptr);
  EXPECT_EQ(data.m_marginLeft, 500);
  EXPECT_EQ(g_shown, 2);
  KvBatchPrintCommand::SetDialogRunner(nullptr);
}

}  // namespace
