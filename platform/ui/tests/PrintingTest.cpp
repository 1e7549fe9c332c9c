// Printing over the printer table: the settings and names blocks in their real layouts, a test's
// printer (A4 and A3 at 600 dpi with physical offsets) whose pages become PDF pages, the PDF
// driver's folder and file name from its registry values, the hand-over to `lp`, and the print
// dialog as the dialog script answers it. pdfinfo and pdftoppm check the files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CPageSetupDialog.h"
#include "platform/ui/CPrintDialog.h"
#include "platform/ui/CRgn.h"
#include "platform/ui/UiPrintDelivery.h"
#include "platform/ui/UiPrinterDC.h"
#include "platform/ui/UiPrinterTable.h"
#include "platform/ui/WinSpool.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"
#include "platform/win/Registry.h"

namespace {

constexpr wchar_t kFake[] = L"Office Laser";

class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    WinSetProfilePath(m_folder.File("profile.ini"));
    m_out = m_folder.MakeFolder("out");
    // The resolution is left at the default of UiPrinter, which the tests read back as 600 dpi.
    // The two offsets differ, so a mix-up of the axes shows once the paper is turned.
    UiPrinter fake;
    fake.name = kFake;
    fake.driver = L"Laser Driver";
    fake.port = L"LPT1:";
    fake.kind = UiPrinterKind::PdfFolder;
    fake.papers = {UiStandardPapers()[0], UiStandardPapers()[1]};  // A4, A3
    fake.offsetX = 100;
    fake.offsetY = 120;
    fake.folder = m_out;
    UiPrinter pdf;
    pdf.name = kUiPdfPrinterName;
    pdf.driver = L"Foxit PDF Printer Driver";
    pdf.port = L"FOXIT_PDF:";
    pdf.kind = UiPrinterKind::PdfDriver;
    pdf.dpiX = pdf.dpiY = 150;
    // The scope replaces the printer table for as long as it lives and makes the laser the default
    // printer.
    m_table = std::make_unique<UiPrinterTableScope>(std::vector<UiPrinter>{fake, pdf}, kFake);
  }
  void TearDown() override {
    // The table goes first, while the profile path and the folder that its printer writes to are
    // still in place.
    m_table.reset();
    WinSetProfilePath("");
  }

  // A settings block of the printer with the paper and orientation.
  static HGLOBAL Mode(const wchar_t* printer, short paper, short orientation) {
    HGLOBAL block = UiMakeDevMode(printer);
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(block));
    mode->dmPaperSize = paper;
    mode->dmOrientation = orientation;
    // The field bits say which members count. Without them a driver may ignore the paper and
    // orientation set above.
    mode->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
    GlobalUnlock(block);
    return block;
  }
  static HDC MakeDC(const wchar_t* printer, short paper, short orientation) {
    HGLOBAL block = Mode(printer, paper, orientation);
    const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(block));
    HDC dc = CreateDCW(nullptr, printer, nullptr, mode);
    // The block can go once the device context exists. There is no GlobalUnlock here because
    // UiReleaseGlobal undoes the outstanding lock itself.
    UiReleaseGlobal(block);
    return dc;
  }
  // One document of `pages` pages, each with a black block at (x, y) of the printable area.
  static bool PrintBlocks(HDC dc, const wchar_t* title, int pages, int x, int y) {
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = title;
    if (StartDocW(dc, &info) <= 0) return false;
    for (int i = 0; i < pages; ++i) {
      if (StartPage(dc) <= 0) return false;
      CDC::FromHandle(dc)->FillSolidRect(x, y, 300, 300, RGB(0, 0, 0));
      if (EndPage(dc) <= 0) return false;
    }
    return EndDoc(dc) > 0;
  }
  // Returns void because ASSERT_EQ leaves the function with a bare return, so a failure here ends
  // this helper and not the calling test.
  static void SetDriverValue(const wchar_t* name, const std::wstring& value) {
    HKEY key = nullptr;
    const std::wstring path = UiPrinterDriverDataKey(kUiPdfPrinterName);
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size is in bytes and counts the terminating null: a value of three characters is written
    // as four wchar_t.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }

  static void SetDriverNumber(const wchar_t* name, DWORD value) {
    HKEY key = nullptr;
    const std::wstring path = UiPrinterDriverDataKey(kUiPdfPrinterName);
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
  }

  kvtest::TempFolder m_folder{"kvprint"};
  std::string m_out;
  std::unique_ptr<UiPrinterTableScope> m_table;
};

TEST_F(Printing, SettingsAndNamesBlocksKeepTheirRealLayouts) {
  // The device name takes 32 characters of two bytes, and four WORDs follow it: 64 + 8 = 72. The
  // thirteen shorts from dmOrientation on then put the form name at 76 + 26 = 102. The last member
  // ends at 216 + 4 = 220, the public size checked below.
  EXPECT_EQ(offsetof(DEVMODEW, dmFields), 72u);
  EXPECT_EQ(offsetof(DEVMODEW, dmOrientation), 76u);
  EXPECT_EQ(offsetof(DEVMODEW, dmFormName), 102u);
  EXPECT_EQ(offsetof(DEVMODEW, dmPanningHeight), 216u);
  HANDLE printer = nullptr;
  std::wstring name = kFake;
  ASSERT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
  // With no buffers and mode 0 the call just returns the size needed: the 220 public bytes and the
  // driver's private ones behind them.
  const LONG size = DocumentPropertiesW(nullptr, printer, name.data(), nullptr, nullptr, 0);
  ASSERT_GT(size, 220);
  std::vector<BYTE> bytes(static_cast<size_t>(size));
  auto* mode = reinterpret_cast<DEVMODEW*>(bytes.data());
  ASSERT_EQ(DocumentPropertiesW(nullptr, printer, name.data(), mode, nullptr, DM_OUT_BUFFER), IDOK);
  // dmSize covers the public part alone, so the whole block is dmSize + dmDriverExtra bytes.
  EXPECT_EQ(mode->dmSize, 220);
  EXPECT_EQ(220 + mode->dmDriverExtra, size);
  EXPECT_EQ(UiDevModeDeviceName(*mode), kFake);
  EXPECT_EQ(UiDevModeFormName(*mode), L"A4");
  // An unknown paper and orientation are made valid by the driver.
  DEVMODEW in = *mode;
  in.dmPaperSize = 77;
  in.dmOrientation = 9;
  ASSERT_EQ(
      DocumentPropertiesW(nullptr, printer, name.data(), mode, &in, DM_IN_BUFFER | DM_OUT_BUFFER),
      IDOK);
  EXPECT_EQ(mode->dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(mode->dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_TRUE(ClosePrinter(printer));

  HGLOBAL names = UiMakeDevNames(L"drv", L"Office Laser", L"LPT1:", false);
  auto* header = static_cast<DEVNAMES*>(GlobalLock(names));
  ASSERT_NE(header, nullptr);
  // A second lock raises the count to 2, so the release below has more than one lock to undo.
  GlobalLock(names);
  // Offsets count characters of two bytes, not bytes. The header's four WORDs fill 0 to 3, "drv"
  // and its null reach 8, and "Office Laser" with its null takes 13 more, up to 21.
  EXPECT_EQ(header->wDriverOffset, 4);
  EXPECT_EQ(header->wDeviceOffset, 8);
  EXPECT_EQ(header->wOutputOffset, 21);
  // Eight header bytes, then 3 + 12 + 5 characters and three nulls at two bytes each: 8 + 46 = 54.
  EXPECT_EQ(GlobalSize(names), 8u + (3 + 12 + 5 + 3) * 2u);
  EXPECT_EQ(reinterpret_cast<const char16_t*>(header)[8], u'O');
  EXPECT_EQ(UiGlobalLockCount(names), 2);
  // Released with its locks still counted: every lock is undone before the block goes.
  UiReleaseGlobal(names);
  EXPECT_EQ(GlobalLock(names), nullptr);
}

TEST_F(Printing, PrinterDeviceContextAnswersItsPaperResolutionAndOffsets) {
  struct Case {
    short paper, orientation;
    int physicalWidth, physicalHeight, offsetX, offsetY;
  };
  // Paper sizes in pixels are cut, not rounded: 210 mm * 600 / 25.4 is 4960.6 and gives 4960.
  // Landscape swaps the offsets along with the width and height.
  const Case cases[] = {{DMPAPER_A4, 1, 4960, 7015, 100, 120},
                        {DMPAPER_A3, 1, 7015, 9921, 100, 120},
                        {DMPAPER_A3, 2, 9921, 7015, 120, 100}};
  for (const Case& c : cases) {
    // Packs both values into one number for the trace: A3 is paper 8, so A3 landscape shows as 82.
    SCOPED_TRACE(c.paper * 10 + c.orientation);
    HDC dc = MakeDC(kFake, c.paper, c.orientation);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.physicalWidth);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.physicalHeight);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), c.offsetX);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), c.offsetY);
    // The offset is taken off on both sides: A4 upright leaves 4960 - 200 = 4760 pixels across and
    // 7015 - 240 = 6775 down.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.physicalWidth - 2 * c.offsetX);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.physicalHeight - 2 * c.offsetY);
    // The size in millimetres is that of the printable area, and it is rounded: 4760 * 25.4 / 600
    // is 201.5 and gives 202.
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE),
              static_cast<int>(std::lround((c.physicalWidth - 2 * c.offsetX) * 25.4 / 600)));
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_TRUE(DeleteDC(dc));
  }
  EXPECT_EQ(CreateDCW(nullptr, L"No Such Printer", nullptr, nullptr), nullptr);
  // A1 at 600 dpi would be 280 million pixels: it is drawn at 300 dpi, offsets with it.
  UiPrinter big;
  big.name = L"Big";
  big.offsetX = 100;
  // This inner scope hides the fixture's table until the test ends, so the laser can't be found
  // while it lives.
  UiPrinterTableScope table({big}, L"");
  HDC a1 = MakeDC(L"Big", DMPAPER_USER + 1, 1);
  ASSERT_NE(a1, nullptr);
  EXPECT_EQ(GetDeviceCaps(a1, LOGPIXELSX), 300);
  // The width is 5940 tenths of a millimetre: 5940 * 300 / 254 is cut to 7015. The offset of 100
  // pixels at 600 dpi becomes 50 at 300 dpi, the same distance on paper.
  EXPECT_EQ(GetDeviceCaps(a1, PHYSICALWIDTH), 5940 * 300 / 254);
  EXPECT_EQ(GetDeviceCaps(a1, PHYSICALOFFSETX), 50);
  EXPECT_EQ(GetDeviceCaps(a1, HORZSIZE), 585);  // (7015 - 100) pixels at 300 dpi
  EXPECT_TRUE(DeleteDC(a1));
}

TEST_F(Printing, PagesBecomePdfPagesOfThePaperWithInkOnlyInsideTheClip) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo and pdftoppm are missing";
  HDC dc = MakeDC(kFake, DMPAPER_A4, 1);
  ASSERT_NE(dc, nullptr);
  DOCINFOW info{};
  info.cbSize = sizeof info;
  info.lpszDocName = L"plan";
  ASSERT_GT(StartDocW(dc, &info), 0);
  CDC* page = CDC::FromHandle(dc);
  for (int i = 0; i < 3; ++i) {
    ASSERT_GT(StartPage(dc), 0);
    CRgn clip;
    // The clip covers 1000 to 2000 both ways and the block 500 to 1500, so the square from 1000 to
    // 1500 is what remains.
    clip.CreateRectRgn(1000, 1000, 2000, 2000);
    page->SelectClipRgn(&clip);
    // A block across the clip's edge: only its part inside is kept.
    page->FillSolidRect(500, 500, 1000, 1000, RGB(0, 0, 0));
    page->SelectClipRgn(nullptr);
    // Outside the clip once it is gone (as a page header is drawn).
    page->FillSolidRect(3000, 6000, 200, 200, RGB(0, 0, 0));
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_GT(EndDoc(dc), 0);
  const std::string file = m_out + "/plan.pdf";
  EXPECT_EQ(kvtest::PdfInfo(file)["Pages"], "3");
  const auto sizes = kvtest::PdfPageSizes(file);
  ASSERT_EQ(sizes.size(), 3u);
  // PDF sizes are in points of 1/72 inch: 210 mm / 25.4 * 72 is about 595.3 and 297 mm about
  // 841.9. The tolerance takes up the cut to whole pixels.
  EXPECT_NEAR(sizes[0].first, 595.2, 0.5);
  EXPECT_NEAR(sizes[0].second, 841.8, 0.5);
  // At 100 dpi a device pixel is 1/6 of a picture pixel; the offsets move everything.
  const kvtest::GreyPicture picture = kvtest::RenderPdfPage(file, 2, 100);
  // Turns a position in the printable area into one in the picture: (1200 + 100) / 6 = 216 across
  // and (1200 + 120) / 6 = 220 down.
  const auto at = [](int device, int offset) { return (device + offset) / 6; };
  EXPECT_TRUE(picture.darkNear(at(1200, 100), at(1200, 120), 1));
  // Device point (700, 700) lies in the block but outside the clip, so it must stay white.
  EXPECT_FALSE(picture.darkNear(at(700, 100), at(700, 120), 3));
  EXPECT_TRUE(picture.darkNear(at(3100, 100), at(6100, 120), 1));
  // The block inside the clip is 500 x 500 device pixels, the late one 200 x 200.
  EXPECT_NEAR(picture.darkCount(), (500 * 500 + 200 * 200) / 36, 200);
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(ClipRegion, WhatIsDrawnOutsideTheRegionIsPutBackWhenItGoes) {
  struct Case {
    const char* what;
    std::vector<POINT> outline;
    POINT inside, outside;
  };
  // The third outline reaches past the 40 x 40 bitmap on three sides, so saving and putting back
  // must cope with positions that have no pixel.
  const Case cases[] = {
      {"rectangle", {{10, 10}, {30, 10}, {30, 30}, {10, 30}}, {12, 28}, {31, 20}},
      {"triangle", {{0, 0}, {39, 0}, {0, 39}}, {5, 5}, {30, 30}},
      {"rectangle past the picture", {{-5, -5}, {20, -5}, {20, 50}, {-5, 50}}, {0, 39}, {25, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDC dc;
    CBitmap bitmap;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 40, 40));
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
    dc.SetPixel(c.outside.x, c.outside.y, RGB(0, 0, 255));  // there before the clip
    CRgn region;
    region.CreatePolygonRgn(c.outline.data(), static_cast<int>(c.outline.size()), ALTERNATE);
    EXPECT_NE(dc.SelectClipRgn(&region), 0);
    dc.FillSolidRect(0, 0, 40, 40, RGB(255, 0, 0));
    // Pixels outside the region are put back when the region is taken away, so the two reads have
    // to come after this call. NULLREGION says that no clip is left.
    EXPECT_EQ(dc.SelectClipRgn(nullptr), NULLREGION);
    EXPECT_EQ(dc.GetPixel(c.inside.x, c.inside.y), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(c.outside.x, c.outside.y), RGB(0, 0, 255));
    // Without a region everything drawn stays.
    dc.FillSolidRect(0, 0, 40, 40, RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(c.outside.x, c.outside.y), RGB(0, 255, 0));
  }
}

TEST_F(Printing, FailedOrAbortedDocumentsWriteNothing) {
  HDC dc = MakeDC(kFake, DMPAPER_A4, 1);
  ASSERT_NE(dc, nullptr);
  DOCINFOW info{};
  info.cbSize = sizeof info;
  info.lpszDocName = L"gone";
  ASSERT_GT(StartDocW(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_EQ(StartDocW(dc, &info), SP_ERROR);  // one document at a time
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(AbortDoc(dc), 0);
  // The abort closed the document, so there is nothing left to end.
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  // The faults hold while the scope lives. A refused StartDocW hands its code through unchanged
  // and opens no document, which is why StartPage fails as well.
  for (int result : {SP_ERROR, SP_USERABORT, SP_OUTOFDISK}) {
    UiPrintFaults faults;
    faults.startDocResult = result;
    UiPrintFaultScope scope(faults);
    EXPECT_EQ(StartDocW(dc, &info), result);
    EXPECT_EQ(StartPage(dc), SP_ERROR);
  }
  {
    UiPrintFaults faults;
    // The first page prints and the second StartPage fails. PrintBlocks then returns with the
    // document open, and the abort discards the page already drawn.
    faults.failStartPageAt = 2;
    UiPrintFaultScope scope(faults);
    EXPECT_FALSE(PrintBlocks(dc, L"gone", 3, 0, 0));
    EXPECT_GT(AbortDoc(dc), 0);
  }
  {
    UiPrintFaults faults;
    // The pages go through here and the refusal comes at EndDoc, so PrintBlocks fails on its last
    // call and the reason is kept as the last print error.
    faults.refuseAtEnd = L"paper jam";
    UiPrintFaultScope scope(faults);
    EXPECT_FALSE(PrintBlocks(dc, L"gone", 1, 0, 0));
    EXPECT_EQ(UiLastPrintError(), L"paper jam");
  }
  // The jobs above share the title "gone", so this one file name covers them together.
  EXPECT_TRUE(kvtest::ReadFile(m_out + "/gone.pdf").empty());
  // A document of no pages ends well and leaves no file either.
  EXPECT_TRUE(PrintBlocks(dc, L"gone", 0, 0, 0));
  EXPECT_TRUE(kvtest::ReadFile(m_out + "/gone.pdf").empty());
  // A memory DC is no printer.
  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  EXPECT_EQ(memory.StartDoc(&info), SP_ERROR);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
}

TEST_F(Printing, PdfDriverWritesTheJobNameIntoItsFolderAndKeepsEarlierFilesWhenAsked) {
  // The driver's key is there as an installed driver's is, with an empty folder.
  UiPrinters();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, UiPrinterDriverDataKey(kUiPdfPrinterName).c_str(), 0,
                          KEY_READ, &key),
            ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // Asks for type and size without fetching data. An empty string still takes one wchar_t for its
  // null.
  EXPECT_EQ(RegQueryValueExW(key, L"Folder", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, sizeof(wchar_t));
  RegCloseKey(key);
  const std::string folder = m_folder.MakeFolder("driver out");
  SetDriverValue(L"Folder", WinMultiByteToWide(folder, CP_UTF8));
  // With Overwrite at 0 a second job of the same name gets a number: the first file stays and the
  // next ends in " (2).pdf".
  SetDriverNumber(L"Overwrite", 0);
  HDC dc = MakeDC(kUiPdfPrinterName.data(), DMPAPER_A4, 1);
  ASSERT_NE(dc, nullptr);
  // A job name from a drawing's path stays one file name inside the folder.
  ASSERT_TRUE(PrintBlocks(dc, L"KV-打印,文档名：../../plans/a.dwg", 1, 0, 0));
  ASSERT_TRUE(PrintBlocks(dc, L"KV-打印,文档名：../../plans/a.dwg", 2, 0, 0));
  // Slashes in the job name become underscores while its dots stay, so "../../plans/a.dwg" can't
  // lead out of the folder.
  const std::string first = folder + "/KV-打印,文档名：.._.._plans_a.dwg.pdf";
  const std::string second = folder + "/KV-打印,文档名：.._.._plans_a.dwg (2).pdf";
  // OutputFile gives the file of the last finished document. The cast holds because the handle
  // came from CreateDCW for a printer.
  EXPECT_EQ(static_cast<UiPrinterDC*>(CDC::FromHandle(dc))->OutputFile(), second);
  if (kvtest::HavePoppler()) {
    EXPECT_EQ(kvtest::PdfInfo(first)["Pages"], "1");
    EXPECT_EQ(kvtest::PdfInfo(second)["Pages"], "2");
  } else {
    EXPECT_FALSE(kvtest::ReadFile(first).empty());
    EXPECT_FALSE(kvtest::ReadFile(second).empty());
  }
  // A folder that is not there fails the document's end with the reason.
  SetDriverValue(L"Folder", WinMultiByteToWide(folder + "/missing", CP_UTF8));
  EXPECT_FALSE(PrintBlocks(dc, L"b", 1, 0, 0));
  EXPECT_NE(UiLastPrintError().find(L"does not exist"), std::wstring::npos);
  EXPECT_TRUE(DeleteDC(dc));
}

TEST_F(Printing, PngPrinterWritesEachPageAsAPictureIntoItsFolder) {
  UiPrinter png;
  png.name = kUiPngPrinterName;
  png.kind = UiPrinterKind::PngRaster;
  png.dpiX = png.dpiY = 100;
  UiPrinterTableScope table({png}, L"");
  const std::string folder = m_folder.MakeFolder("pictures");
  HKEY key = nullptr;
  // The key is written here by hand because SetDriverValue writes to the PDF printer's key.
  const std::wstring path = UiPrinterDriverDataKey(kUiPngPrinterName);
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::wstring value = WinMultiByteToWide(folder, CP_UTF8);
  RegSetValueExW(key, L"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  HDC dc = CreateDCW(nullptr, kUiPngPrinterName.data(), nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  ASSERT_TRUE(PrintBlocks(dc, L"sheet", 2, 10, 10));
  ASSERT_TRUE(PrintBlocks(dc, L"single", 1, 10, 10));
  // A job of several pages numbers its files from 1, and a job of one page uses the plain title.
  for (const char* name : {"sheet-1.png", "sheet-2.png", "single.png"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(kvtest::ReadFile(folder + "/" + name).substr(0, 4), "\x89PNG");
  }
  EXPECT_TRUE(DeleteDC(dc));
}

TEST_F(Printing, CupsJobHandsTitleAsOneArgumentAndFailsWithLpsReason) {
  // A stand-in `lp` that records its arguments, one a line, and refuses the title "refuse".
  const std::string bin = m_folder.MakeFolder("bin");
  const std::string log = m_folder.File("lp.log");
  // The script reads the title as its fourth argument, so it depends on the order -d, queue, -t,
  // title. The reason for a refusal goes to the error stream and the exit code is 1.
  kvtest::WriteFile(bin + "/lp",
                    "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + log +
                        "'\nif [ \"$4\" = refuse ]; then echo 'lp: Destination \"q\" is not "
                        "accepting jobs.' >&2; exit 1; fi\necho 'request id is q-1 (1 file(s))'\n");
  ASSERT_EQ(std::system(("chmod 755 '" + bin + "/lp'").c_str()), 0);
  const char* path = std::getenv("PATH");
  // The script's folder stands first in PATH, so this `lp` is found before an installed one. The
  // former path stays behind it for other commands.
  kvtest::EnvironmentScope searchPath("PATH", bin + ":" + (path != nullptr ? path : ""));
  UiPrinter queue;
  queue.name = L"q";
  queue.kind = UiPrinterKind::Cups;
  UiPrintJobFiles files;
  files.pdf = m_folder.Write("job.pdf", "%PDF-1.4\n");
  files.pages = 1;
  // The title is full of characters that a shell would split, expand or take as quotes. It has to
  // reach `lp` as one argument, which the log shows as one unbroken line.
  files.title = L"a; rm -rf ~ $(x) 'b\"";
  std::string written;
  std::wstring error;
  ASSERT_TRUE(UiDeliverPrintJob(queue, files, &written, &error))
      << WinWideToMultiByte(error, CP_UTF8);
  EXPECT_EQ(kvtest::ReadFile(log), "-d\nq\n-t\na; rm -rf ~ $(x) 'b\"\n--\n" + files.pdf + "\n");
  files.title = L"refuse";
  EXPECT_FALSE(UiDeliverPrintJob(queue, files, &written, &error));
  // The error is the text `lp` printed, without its line end.
  EXPECT_EQ(error, L"lp: Destination \"q\" is not accepting jobs.");
}

TEST_F(Printing, EnumerationAndDefaultPrinterFollowTheTable) {
  DWORD needed = 0, returned = 0;
  // The first call has no buffer and fails by design, but it sets `needed` to the bytes that the
  // second call must be given.
  EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0,
                             &needed, &returned));
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4,
                            buffer.data(), needed, &needed, &returned));
  ASSERT_EQ(returned, 2u);
  // The strings of these entries lie in the same buffer, so they have to be read before the buffer
  // is filled again below.
  const auto* infos = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  EXPECT_STREQ(infos[0].pPrinterName, kFake);
  EXPECT_STREQ(infos[1].pPrinterName, kUiPdfPrinterName.data());
  ASSERT_FALSE(EnumPrintersW(PRINTER_ENUM_DEFAULT, nullptr, 2, nullptr, 0, &needed, &returned));
  buffer.assign(needed, 0);
  ASSERT_TRUE(
      EnumPrintersW(PRINTER_ENUM_DEFAULT, nullptr, 2, buffer.data(), needed, &needed, &returned));
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  EXPECT_STREQ(info->pPrinterName, kFake);
  EXPECT_STREQ(info->pPortName, L"LPT1:");
  ASSERT_NE(info->pDevMode, nullptr);
  EXPECT_EQ(info->pDevMode->dmDriverExtra + 220,
            static_cast<int>(
                DocumentPropertiesW(nullptr, nullptr, info->pPrinterName, nullptr, nullptr, 0)));
  wchar_t name[4];
  DWORD size = 4;
  EXPECT_FALSE(GetDefaultPrinterW(name, &size));
  // Four characters are too few, so the call fails and reports the size required: the 12
  // characters of "Office Laser" and the null.
  EXPECT_EQ(size, 13u);
  wchar_t paperNames[2][kPaperNameSize];
  // Paper names come in slots of fixed width, kPaperNameSize characters apart, and the return
  // value is the number of papers, not of bytes.
  EXPECT_EQ(DeviceCapabilitiesW(kFake, nullptr, DC_PAPERNAMES, &paperNames[0][0], nullptr), 2);
  EXPECT_STREQ(paperNames[1], L"A3");
}

TEST_F(Printing, PrintDialogGivesDefaultsAndThePrinterAndPaperTheScriptChooses) {
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  // Asking for the defaults requires both handles to be null, as the zeroed structure has them.
  // The call fills them in, which is why the same request is refused the second time.
  pd.Flags = PD_RETURNDEFAULT | PD_PRINTSETUP;
  ASSERT_TRUE(PrintDlgW(&pd));
  std::wstring device;
  ASSERT_TRUE(UiReadDevNames(pd.hDevNames, nullptr, &device, nullptr));
  EXPECT_EQ(device, kFake);
  // Asked for the defaults again with blocks held: refused.
  EXPECT_FALSE(PrintDlgW(&pd));
  EXPECT_EQ(CommDlgExtendedError(), PDERR_RETDEFFAILURE);

  // The blocks from the first call stay in place, so the dialog opens on the printer and settings
  // they name.
  pd.Flags = PD_PRINTSETUP;
  {
    UiDialogScript script;
    // The script has to be complete before PrintDlgW is called: the steps run while the dialog is
    // up, and End then closes it with the given answer.
    script.Then([](CDialog& d) {
      auto& dialog = dynamic_cast<CPrintDialog&>(d);
      EXPECT_EQ(dialog.UiChosenPrinter(), CString(kFake));
      // Printer names match without regard to case, whereas the paper must be spelled as the
      // driver gives it.
      EXPECT_TRUE(dialog.UiChoosePrinter(CString(L"foxit pdf printer")));
      EXPECT_FALSE(dialog.UiChoosePaper(CString(L"a3")));  // names as the driver gives them
      EXPECT_TRUE(dialog.UiChoosePaper(CString(L"A3")));
      dialog.UiChooseOrientation(2);
    });
    script.End(IDOK);
    ASSERT_TRUE(PrintDlgW(&pd));
  }
  // The handles are read from the structure again, because the dialog may have replaced the blocks
  // it was given.
  ASSERT_TRUE(UiReadDevNames(pd.hDevNames, nullptr, &device, nullptr));
  EXPECT_EQ(device, kUiPdfPrinterName);
  auto* mode = static_cast<DEVMODEW*>(GlobalLock(pd.hDevMode));
  EXPECT_EQ(mode->dmPaperSize, DMPAPER_A3);
  EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(UiDevModeFormName(*mode), L"A3");
  GlobalUnlock(pd.hDevMode);
  // Cancel keeps the blocks; names of a printer that went are refused.
  {
    UiDialogScript script;
    script.End(IDCANCEL);
    HGLOBAL before = pd.hDevMode;
    EXPECT_FALSE(PrintDlgW(&pd));
    // An extended error of 0 is what tells a cancelled dialog from one that failed.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(pd.hDevMode, before);
  }
  // The blocks belong to the caller, so the old one is released before its handle is overwritten.
  UiReleaseGlobal(pd.hDevNames);
  pd.hDevNames = UiMakeDevNames(L"x", L"Gone Printer", L"x:", false);
  EXPECT_FALSE(PrintDlgW(&pd));
  EXPECT_EQ(CommDlgExtendedError(), PDERR_PRINTERNOTFOUND);
  UiReleaseGlobal(pd.hDevNames);
  // The laser exists, so the names alone would pass. The settings block still comes from the PDF
  // printer, and the two must agree.
  pd.hDevNames = UiMakeDevNames(L"x", kFake, L"x:", false);
  EXPECT_FALSE(PrintDlgW(&pd));  // the settings name the PDF printer
  EXPECT_EQ(CommDlgExtendedError(), PDERR_DNDMMISMATCH);
  UiReleaseGlobal(pd.hDevNames);
  UiReleaseGlobal(pd.hDevMode);
}

TEST_F(Printing, PageSetupGivesThePaperAsItLiesAndMarginsNotBelowThePrintersEdges) {
  PAGESETUPDLGW psd{};
  psd.lStructSize = sizeof psd;
  // Margins and sizes are in hundredths of a millimetre, so 1800 is 18 mm. PSD_MARGINS makes the
  // dialog start from rtMargin instead of margins of its own.
  psd.Flags = PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS;
  psd.rtMargin = RECT{1800, 1440, 1800, 1440};
  {
    UiDialogScript script;
    script.Then([](CDialog& d) {
      auto& dialog = dynamic_cast<CPageSetupDialog&>(d);
      EXPECT_EQ(dialog.UiShownMargins().top, 1440);  // starts at the given margins
      EXPECT_TRUE(dialog.UiChoosePaper(CString(L"A3")));
      dialog.UiChooseOrientation(2);
      // 500 is 5 mm, chosen to lie between the two minimum margins: too small at the sides and
      // large enough at the top.
      dialog.UiChooseMargins(RECT{500, 500, 500, 500});
    });
    script.End(IDOK);
    ASSERT_TRUE(PageSetupDlgW(&psd));
  }
  // A3 in landscape is 420 mm across and 297 mm down.
  EXPECT_EQ(psd.ptPaperSize.x, 42000);
  EXPECT_EQ(psd.ptPaperSize.y, 29700);
  // 120 and 100 pixels at 600 dpi, across and down once the paper lies.
  EXPECT_EQ(psd.rtMinMargin.left, 508);
  // 100 pixels * 2540 / 600 is 423.3 and gives 423, while 120 pixels give exactly 508.
  EXPECT_EQ(psd.rtMinMargin.top, 423);
  // The chosen 500 is raised to the minimum of 508 at the sides and kept at the top, where 423
  // would do.
  EXPECT_EQ(psd.rtMargin.left, 508);
  EXPECT_EQ(psd.rtMargin.top, 500);
  EXPECT_EQ(psd.rtMargin.right, 508);
  auto* mode = static_cast<DEVMODEW*>(GlobalLock(psd.hDevMode));
  EXPECT_EQ(mode->dmPaperSize, DMPAPER_A3);
  EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
  GlobalUnlock(psd.hDevMode);
  {
    UiDialogScript script;
    script.End(IDCANCEL);
    // Four different small values, below the minimum margins, show that a cancelled dialog neither
    // writes to the rectangle nor raises it.
    psd.rtMargin = RECT{1, 2, 3, 4};
    EXPECT_FALSE(PageSetupDlgW(&psd));
    EXPECT_EQ(psd.rtMargin.right, 3);
  }
  // The dialog made both blocks and the caller has to release them. Cancelling did not free them.
  UiReleaseGlobal(psd.hDevMode);
  UiReleaseGlobal(psd.hDevNames);
}

}  // namespace
