// Printing to a CUPS queue of a private scheduler: the queue is in the printer table, a job's
// pages reach the queue's file as one PDF, and a queue that refuses jobs fails the document's end
// with `lp`'s reason. Skipped where cupsd is not installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/CupsServer.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/UiPrinterDC.h"
#include "platform/ui/UiPrinterTable.h"
#include "platform/ui/WinSpool.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

namespace {

class CupsPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kvtest::HaveCups()) GTEST_SKIP() << "cupsd is not installed";
    if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo is missing";
    WinSetProfilePath(m_folder.File("profile.ini"));
    m_cups = std::make_unique<kvtest::CupsServer>();
    ASSERT_TRUE(m_cups->Running()) << m_cups->Error();
  }
  void TearDown() override {
    m_cups.reset();
    WinSetProfilePath("");
  }
  // A document of `pages` pages to the printer: EndDoc's answer.
  static int Print(const wchar_t* printer, const wchar_t* title, int pages) {
    HDC dc = CreateDCW(nullptr, printer, nullptr, nullptr);
    if (dc == nullptr) return 0;
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = title;
    int result = StartDocW(dc, &info);
    for (int i = 0; i < pages && result > 0; ++i) {
      result = StartPage(dc);
      if (result > 0) CDC::FromHandle(dc)->FillSolidRect(100 * i, 100, 400, 400, RGB(0, 0, 0));
      if (result > 0) result = EndPage(dc);
    }
    if (result > 0) result = EndDoc(dc);
    DeleteDC(dc);
    return result;
  }

  kvtest::TempFolder m_folder{"kvcupsprint"};
  std::unique_ptr<kvtest::CupsServer> m_cups;
};

TEST_F(CupsPrinting, JobToAQueueOfTheTableWritesOnePdfOfItsPages) {
  const std::string file = m_cups->AddQueue("plotter");
  ASSERT_FALSE(file.empty()) << m_cups->Error();
  UiPrinter printer;
  ASSERT_TRUE(UiFindPrinter(L"plotter", &printer));
  EXPECT_EQ(printer.kind, UiPrinterKind::Cups);
  EXPECT_EQ(printer.dpiX, 600);
  EXPECT_EQ(printer.offsetX, 0);
  // The title is a drawing's name: it reaches the queue as it is.
  EXPECT_GT(Print(L"plotter", L"a plan; $(rm) 'x'", 3), 0)
      << WinWideToMultiByte(UiLastPrintError(), CP_UTF8);
  ASSERT_TRUE(m_cups->WaitForJobs("plotter")) << m_cups->Error();
  EXPECT_EQ(kvtest::PdfInfo(file)["Pages"], "3");
  const auto sizes = kvtest::PdfPageSizes(file);
  ASSERT_FALSE(sizes.empty());
  EXPECT_NEAR(sizes[0].first, 595.2, 0.5);
}

TEST_F(CupsPrinting, RefusedJobFailsWithLpsReason) {
  ASSERT_FALSE(m_cups->AddQueue("closed").empty()) << m_cups->Error();
  ASSERT_TRUE(m_cups->Reject("closed", "out of paper")) << m_cups->Error();
  EXPECT_EQ(Print(L"closed", L"plan", 1), SP_ERROR);
  EXPECT_NE(UiLastPrintError().find(L"not accepting jobs"), std::wstring::npos);
  EXPECT_NE(UiLastPrintError().find(L"closed"), std::wstring::npos);
}

}  // namespace
