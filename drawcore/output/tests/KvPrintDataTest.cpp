// The print data and the print object over a test's printer table: margins from the profile
// once, the default printer's settings lent and kept, a named printer's own blocks in their
// layouts, paper names matched exactly, and the error texts of each failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "drawcore/output/CKvPrintData.h"
#include "drawcore/output/CKvPrintObject.h"
#include "drawcore/output/KvPrintManage.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/UiPrinterTable.h"
#include "platform/ui/WinSpool.h"
#include "platform/win/Debug.h"
#include "platform/win/Profile.h"

namespace {

constexpr wchar_t kLaser[] = L"Office Laser";
constexpr wchar_t kPlotter[] = L"Plotter";

// The two offsets differ on purpose, so that a swap of the axes when the paper turns shows up in a
// device context.
UiPrinter Printer(const wchar_t* name, const wchar_t* port) {
  UiPrinter printer;
  printer.name = name;
  printer.driver = std::wstring(name) + L" Driver";
  printer.port = port;
  printer.papers = {UiStandardPapers()[0], UiStandardPapers()[1], UiStandardPapers()[2]};
  printer.offsetX = 100;
  printer.offsetY = 120;
  return printer;
}

// Gives each test a profile file of its own and a table of two printers with the laser as default,
// then loads the process-wide print data from that table.
class PrintData : public ::testing::Test {
 protected:
  void SetUp() override {
    WinSetProfilePath(m_folder.File("profile.ini"));
    SetTable({Printer(kLaser, L"LPT1:"), Printer(kPlotter, L"USB001")}, kLaser);
  }
  void TearDown() override {
    // The process-wide data lets go of what the table of this test gave it.
    KvReleasePrintBlock(CKvPrintData::DefaultPrinterData().m_hDevMode);
    KvReleasePrintBlock(CKvPrintData::DefaultPrinterData().m_hDevNames);
    // The table goes only after the blocks loaded from it have been released.
    m_table.reset();
    WinSetProfilePath("");
  }
  void SetTable(std::vector<UiPrinter> printers, const wchar_t* standard) {
    // The old scope must end before the new one starts; assigning directly would build the new
    // scope first and then let the old one restore over it.
    m_table.reset();
    m_table = std::make_unique<UiPrinterTableScope>(std::move(printers), standard);
    CKvPrintData::DefaultPrinterData().LoadDefaultPrinter();
  }
  // Returns a copy, so no lock outlasts the call. A block that cannot be locked gives an all-zero
  // mode.
  static DEVMODEW Mode(HGLOBAL block) {
    DEVMODEW mode{};
    const auto* locked = static_cast<const DEVMODEW*>(GlobalLock(block));
    if (locked != nullptr) mode = *locked;
    GlobalUnlock(block);
    return mode;
  }

  kvtest::TempFolder m_folder{"kvprintdata"};
  std::unique_ptr<UiPrinterTableScope> m_table;
};

TEST_F(PrintData, MarginsComeFromTheProfileOnceAndGoBackWhenSaved) {
  CKvPrintData data;
  data.m_fitArea = true;
  data.LoadMargins();
  // The fresh profile holds no margins, so these are the built-in values. The first load also
  // clears the fit flag set above.
  EXPECT_EQ(data.m_marginLeft, 1800);
  EXPECT_EQ(data.m_marginTop, 1440);
  EXPECT_EQ(data.m_marginRight, 1800);
  EXPECT_EQ(data.m_marginBottom, 1440);
  EXPECT_FALSE(data.m_fitArea);
  // Another program's change is not seen; the data's own changes are kept and written back.
  WinWriteProfileInt(L"KV_PRINTDATA_SECTION", L"KV_PRINTDATA_Margin_Left", 500);
  data.m_marginTop = 1000;
  data.m_fitArea = true;
  data.LoadMargins();
  EXPECT_EQ(data.m_marginLeft, 1800);
  EXPECT_EQ(data.m_marginTop, 1000);
  EXPECT_TRUE(data.m_fitArea);
  // Saving writes the margins in memory, so the 500 put into the profile is overwritten by 1800,
  // which the later object then reads.
  data.SaveMargins();
  CKvPrintData later;
  later.LoadMargins();
  EXPECT_EQ(later.m_marginLeft, 1800);
  EXPECT_EQ(later.m_marginTop, 1000);
}

TEST_F(PrintData, DefaultPrinterAndOrientation) {
  CKvPrintData data;
  EXPECT_TRUE(data.SetOrientation(2));  // loads the default printer first
  ASSERT_NE(data.m_hDevNames, nullptr);
  std::wstring device;
  ASSERT_TRUE(UiReadDevNames(data.m_hDevNames, nullptr, &device, nullptr));
  EXPECT_EQ(device, kLaser);
  EXPECT_EQ(Mode(data.m_hDevMode).dmOrientation, 2);
  EXPECT_FALSE(data.SetOrientation(2));  // no change
  EXPECT_TRUE(data.SetOrientation(1));
  // Without printers there are no blocks and nothing to set.
  SetTable({}, L"");
  // Loading reports success even with no printer, so the handles, not the result, tell whether
  // there is one.
  EXPECT_TRUE(data.LoadDefaultPrinter());
  EXPECT_EQ(data.m_hDevMode, nullptr);
  EXPECT_FALSE(data.SetOrientation(1));
}

TEST_F(PrintData, NamedPrinterGetsBlocksOfItsOwnInTheirLayouts) {
  CKvPrintObject object;
  ASSERT_TRUE(object.Open(kPlotter)) << Kv::ErrObj().Get().GetString();
  EXPECT_TRUE(object.OwnsHandles());
  EXPECT_FALSE(object.UsesDefaultPrinter());
  const auto* names = static_cast<const DEVNAMES*>(GlobalLock(object.GetDevNames()));
  ASSERT_NE(names, nullptr);
  // Offsets count wide characters from the start of the block. The header's four 16-bit fields
  // fill 8 bytes, or 4 characters, so the driver name starts at 4, the device name at 19 and the
  // port at 27.
  EXPECT_EQ(names->wDriverOffset, 4);
  EXPECT_EQ(names->wDeviceOffset, 4 + 14 + 1);  // after "Plotter Driver"
  EXPECT_EQ(names->wOutputOffset, 4 + 14 + 1 + 7 + 1);
  EXPECT_EQ(names->wDefault, 0);
  const size_t bytes = GlobalSize(object.GetDevNames());
  // The 8 header bytes are followed by 14, 7 and 6 characters of text and three terminators: 8 +
  // 30 x 2 = 68 bytes.
  EXPECT_EQ(bytes, 8u + (14 + 7 + 6 + 3) * 2u);
  EXPECT_EQ(UiDevNamesText(names, bytes, names->wOutputOffset), L"USB001");
  GlobalUnlock(object.GetDevNames());
  // The 220 bytes are the public DEVMODEW structure; the driver's private data follows it and is
  // counted by dmDriverExtra.
  EXPECT_EQ(GlobalSize(object.GetDevMode()), 220u + Mode(object.GetDevMode()).dmDriverExtra);
  EXPECT_EQ(UiDevModeDeviceName(Mode(object.GetDevMode())), kPlotter);

  // A device context from the two blocks prints on that printer's paper.
  ASSERT_TRUE(object.SetPaper(L"A3", 2, true));
  HDC dc = CreatePrinterDC(object.GetDevNames(), object.GetDevMode());
  ASSERT_NE(dc, nullptr);
  // Landscape A3 is 420 mm across, which at 600 dots per inch is 420 / 25.4 x 600, cut to 9921.
  // The turn also brings the printer's vertical offset of 120 to the horizontal axis.
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 9921);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 120);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(CreatePrinterDC(nullptr, object.GetDevMode()), nullptr);

  // Its blocks go with it, locks and all.
  HGLOBAL mode = object.GetDevMode();
  // This lock is left held on purpose: Reset must free the block all the same, and the failing
  // lock afterwards shows that the handle is dead.
  GlobalLock(mode);
  object.Reset();
  EXPECT_EQ(GlobalLock(mode), nullptr);
  EXPECT_EQ(object.GetDevMode(), nullptr);
}

TEST_F(PrintData, OpeningAgainLetsGoOfTheBlocksOpenedBefore) {
  CKvPrintObject object;
  ASSERT_TRUE(object.Open(kPlotter));
  HGLOBAL first = object.GetDevMode();
  ASSERT_TRUE(object.Open(kLaser));
  EXPECT_EQ(GlobalLock(first), nullptr);
  // Borrowed blocks are never let go by the object.
  ASSERT_TRUE(object.Open(L""));
  ASSERT_TRUE(object.Open(kPlotter));
  // Moving from the default printer to a named one replaces the borrowed handles, yet the shared
  // block must still lock.
  EXPECT_NE(GlobalLock(CKvPrintData::DefaultPrinterData().m_hDevMode), nullptr);
  GlobalUnlock(CKvPrintData::DefaultPrinterData().m_hDevMode);
}

TEST_F(PrintData, OpeningFailuresLeaveTheirTexts) {
  CKvPrintObject object;
  EXPECT_FALSE(object.Open(L"No Such Printer"));
  EXPECT_EQ(Kv::ErrObj().Get(), CString(L"连接打印机通信失败..."));
  SetTable({}, L"");
  // An empty name asks for the default printer, which the empty table cannot supply, so the text
  // differs from that of an unknown name.
  EXPECT_FALSE(object.Open(L""));
  EXPECT_EQ(Kv::ErrObj().Get(), CString(L"取系统默认打印机名失败... ..."));
  EXPECT_FALSE(object.Open(nullptr));
  // No open has succeeded, so there is no mode block to put a paper into.
  EXPECT_FALSE(object.SetPaper(L"A4", 1, true));
}

TEST_F(PrintData, PaperNamesMustMatchExactly) {
  struct Case {
    const wchar_t* paper;
    short expected;
    // Whether SetPaper writes a debug message about the paper it did not find.
    bool traced;
  };
  const Case cases[] = {{L"A3", DMPAPER_A3, false},
                        {L"a3", DMPAPER_A4, true},
                        {L"A3 ", DMPAPER_A4, true},
                        {L"", DMPAPER_A4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.paper, c.paper + std::wcslen(c.paper)));
    CKvPrintObject object;
    ASSERT_TRUE(object.Open(kPlotter));
    // Capturing starts after Open, so only SetPaper's messages count.
    WinDebugCapture debug;
    // An unmatched name is not a failure: the call returns true and the paper stays A4. An empty
    // name does the same without a message.
    EXPECT_TRUE(object.SetPaper(c.paper, 1, false));
    EXPECT_EQ(Mode(object.GetDevMode()).dmPaperSize, c.expected);
    EXPECT_EQ(debug.Contains("图纸失败，使用默认打印图纸大小"), c.traced) << debug.Text();
    EXPECT_EQ(debug.Contains("(File:CKvPrintObject.cpp"), c.traced);
  }
  EXPECT_EQ(FindPaperByName(kPlotter, L"USB001", L"A2"), DMPAPER_A2);
  // 0xFFFF means not found, for a paper the printer lacks as well as for an unknown printer.
  EXPECT_EQ(FindPaperByName(kPlotter, L"USB001", L"Legal"), 0xFFFF);
  EXPECT_EQ(FindPaperByName(L"No Such Printer", L"", L"A4"), 0xFFFF);
}

TEST_F(PrintData, DefaultPrinterKeepsItsPaperAndTheOrientationStaysForLaterJobs) {
  {
    CKvPrintObject object;
    ASSERT_TRUE(object.Open(L""));
    EXPECT_TRUE(object.UsesDefaultPrinter());
    EXPECT_FALSE(object.OwnsHandles());
    EXPECT_EQ(object.GetPrinterName(), CString(kLaser));
    // The very same handle, not a copy, so a change made through the object reaches the
    // process-wide data.
    EXPECT_EQ(object.GetDevMode(), CKvPrintData::DefaultPrinterData().m_hDevMode);
    WinDebugCapture debug;
    // Without the force flag, the default printer ignores the paper name but still takes the
    // orientation, and the call succeeds.
    EXPECT_TRUE(object.SetPaper(L"A3", 2, false));
    EXPECT_TRUE(debug.Contains("使用系统缺省的打机设置，用户转入图纸大小不被使用"));
  }
  // The borrowed blocks outlive the object, with the change in them.
  HGLOBAL kept = CKvPrintData::DefaultPrinterData().m_hDevMode;
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(Mode(kept).dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(Mode(kept).dmOrientation, 2);
  CKvPrintObject later;
  ASSERT_TRUE(later.Open(L""));
  // The second object borrows the same block and so starts in the landscape the first one left.
  EXPECT_EQ(Mode(later.GetDevMode()).dmOrientation, 2);
  // Forced, the default printer's paper is looked up as well.
  EXPECT_TRUE(later.SetPaper(L"A3", 1, true));
  // Read through the shared handle, which shows that a forced paper also stays for later jobs.
  EXPECT_EQ(Mode(kept).dmPaperSize, DMPAPER_A3);
}

}  // namespace
