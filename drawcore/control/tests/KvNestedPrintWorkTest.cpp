// Windows of two controls' drawings printed onto one page of a test printer (A4 at 600 dpi with
// unprintable edges), read back with pdfinfo and pdftoppm: each window goes where its margins
// put it, the layers that are not plotted print here (though not in an ordinary print), and a
// job shared by copies of its work object is finished once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/database/KvFileModules.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/KvNestedPrintWork.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/testing/CupsServer.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/UiPrinterDC.h"
#include "platform/ui/UiPrinterTable.h"
#include "platform/ui/WinSpool.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

namespace {

constexpr wchar_t kPrinter[] = L"Office Laser";
constexpr int kOffset = 120;  // device pixels of unprintable edge on each side
constexpr int kShrink = 6;    // printer pixels in a picture pixel at 100 dpi

// A filled square from (0, 0) to (100, 100): on layer "0", or on a layer that is not plotted.
constexpr const char* kDrawing = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
layer = '0'
if sys.argv[2] == 'hidden':
    d.layers.add('NOPLOT', color=1).dxf.plot = 0
    layer = 'NOPLOT'
a = {'color': 1, 'layer': layer}
m.add_lwpolyline([(0, 0), (100, 0), (100, 100), (0, 100)], close=True, dxfattribs=a)
for i in range(0, 101, 5):
    m.add_line((i, 0), (i, 100), dxfattribs=a)
d.saveas(sys.argv[1])
)PY";

bool Inked(const kvtest::GreyPicture& page, int x, int y) { return page.at(x, y) < 250; }

// The ink of a page at 100 dpi in its left and right halves.
struct Halves {
  int left = 0, right = 0;
};
Halves InkHalves(const kvtest::GreyPicture& page) {
  Halves ink;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (Inked(page, x, y)) ++(x < page.width / 2 ? ink.left : ink.right);
  return ink;
}

class NestedPrinting : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo and pdftoppm are missing";
    WinSetProfilePath(folder->File("profile.ini"));
    out = folder->MakeFolder("out");
    UiPrinter fake;
    fake.name = kPrinter;
    fake.driver = L"Laser Driver";
    fake.port = L"LPT1:";
    fake.kind = UiPrinterKind::PdfFolder;
    fake.papers = {UiStandardPapers()[0]};  // A4
    fake.offsetX = kOffset;
    fake.offsetY = kOffset;
    fake.folder = out;
    table = std::make_unique<UiPrinterTableScope>(std::vector<UiPrinter>{fake}, kPrinter);
    const std::string script = folder->Write("drawing.py", kDrawing);
    for (const char* kind : {"plain", "hidden"}) {
      const std::string path = folder->File(std::string(kind) + ".dxf");
      ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + path + " " + kind).c_str()), 0);
      COcxDlg* control = Make();
      ASSERT_NE(control, nullptr);
      ASSERT_NE(KvDraw::OpenWebDwg(control, CString(WinMultiByteToWide(path, CP_UTF8).c_str()),
                                   Qycore::kReadAll, nullptr, false),
                0);
      controls.push_back(control);
    }
  }
  void TearDown() override {
    table.reset();
    WinSetProfilePath("");
    ControlTest::TearDown();
  }
  std::string Output(const std::string& name) const { return out + "/" + name + ".pdf"; }
  // The window of a control printed into the left (0) or right (1) half of A4 landscape.
  static int PrintHalf(KvNestedPrintWork& work, COcxDlg* control, int half) {
    CRect area(half == 0 ? 10 : 158, 10, half == 0 ? 138 : 287, 200);
    return work.Print(control, QyGePoint3d(0, 0, 0), QyGePoint3d(100, 100, 0), &area, nullptr, 1,
                      nullptr, 1.0);
  }

  std::string out;
  std::unique_ptr<UiPrinterTableScope> table;
  std::vector<COcxDlg*> controls;
};

TEST_F(NestedPrinting, TwoControlsWindowsGoOntoOnePageWhereTheirMarginsPutThem) {
  KvNestedPrintWork work;
  ASSERT_EQ(work.BeginPrint(kPrinter, L"A4", 2, L"", L"both"), 1) << Kv::ErrObj().Get().GetString();
  ASSERT_EQ(PrintHalf(work, controls[0], 0), 1);
  // The second drawing's layer is not plotted: nested printing shows it all the same.
  ASSERT_EQ(PrintHalf(work, controls[1], 1), 1);
  ASSERT_EQ(work.EndPrint(), 1) << Kv::ErrObj().Get().GetString();
  EXPECT_EQ(kvtest::PdfInfo(Output("both"))["Pages"], "1");
  const auto sizes = kvtest::PdfPageSizes(Output("both"));
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_GT(sizes[0].first, sizes[0].second);  // landscape
  const Halves ink = InkHalves(kvtest::RenderPdfPage(Output("both"), 1, 100));
  EXPECT_GT(ink.left, 1000);
  EXPECT_GT(ink.right, 1000);
  // Without a job there is nothing to end.
  EXPECT_EQ(work.EndPrint(), 0);
}

TEST_F(NestedPrinting, AnOrdinaryPrintLeavesOutTheLayerThatIsNotPlotted) {
  CRect margins(10, 10, 10, 10);
  ASSERT_EQ(
      KvDraw::Print(controls[1], QyGePoint3d(0, 0, 0), QyGePoint3d(100, 100, 0), kPrinter, L"A4", 1,
                    &margins, nullptr, nullptr, L"ordinary", 0, 0, nullptr, 1.0, nullptr, false),
      1);
  const Halves ink = InkHalves(kvtest::RenderPdfPage(Output("ordinary"), 1, 100));
  EXPECT_EQ(ink.left + ink.right, 0);
}

TEST_F(NestedPrinting, CopiesShareOneJobFinishedOnce) {
  {
    KvNestedPrintWork work;
    ASSERT_EQ(work.BeginPrint(kPrinter, L"A4", 2, L"", L"shared"), 1);
    KvNestedPrintWork copy(work);
    KvNestedPrintWork assigned;
    assigned = work;
    ASSERT_EQ(copy.Print(controls[0], QyGePoint3d(0, 0, 0), QyGePoint3d(100, 100, 0), nullptr,
                         nullptr, 0, nullptr, 1.0),
              1);
    EXPECT_EQ(assigned.EndPrint(), 1);
    // The job is ended: a copy draws nothing more onto it, and ending it again answers as the
    // first end did.
    EXPECT_EQ(copy.Print(controls[1], QyGePoint3d(0, 0, 0), QyGePoint3d(100, 100, 0), nullptr,
                         nullptr, 0, nullptr, 1.0),
              0);
    EXPECT_EQ(work.EndPrint(), 1);
  }
  EXPECT_EQ(kvtest::PdfInfo(Output("shared"))["Pages"], "1");
  // A copy left holding an open job finishes it when the last holder goes.
  {
    KvNestedPrintWork work;
    ASSERT_EQ(work.BeginPrint(kPrinter, L"A4", 1, L"", L"dropped"), 1);
    KvNestedPrintWork copy(work);
    ASSERT_EQ(PrintHalf(copy, controls[0], 0), 1);
  }
  EXPECT_EQ(kvtest::PdfInfo(Output("dropped"))["Pages"], "1");
}

TEST_F(NestedPrinting, BeginEndsAnOpenJobAndAnEmptyJobWritesNothing) {
  KvNestedPrintWork work;
  ASSERT_EQ(work.BeginPrint(kPrinter, L"A4", 2, L"", L"first"), 1);
  ASSERT_EQ(PrintHalf(work, controls[0], 0), 1);
  EXPECT_FALSE(std::filesystem::exists(Output("first")));
  ASSERT_EQ(work.BeginPrint(kPrinter, L"A4", 2, L"", L"second"), 1);
  EXPECT_EQ(kvtest::PdfInfo(Output("first"))["Pages"], "1");
  // Ended before any window: no document was started.
  EXPECT_EQ(work.EndPrint(), 1);
  EXPECT_FALSE(std::filesystem::exists(Output("second")));
}

TEST_F(NestedPrinting, AnUnknownPrinterOrATooSmallWindowIsRefusedWithItsReason) {
  KvNestedPrintWork work;
  EXPECT_EQ(work.BeginPrint(L"No Such Printer", L"A4", 1, L"", L"none"), 0);
  EXPECT_FALSE(Kv::ErrObj().Get().IsEmpty());
  EXPECT_EQ(PrintHalf(work, controls[0], 0), 0);
  ASSERT_EQ(work.BeginPrint(kPrinter, L"A4", 1, L"", L"thin"), 1);
  EXPECT_EQ(work.Print(controls[0], QyGePoint3d(0, 0, 0), QyGePoint3d(0, 100, 0), nullptr, nullptr,
                       0, nullptr, 1.0),
            0);
  EXPECT_EQ(CString(Kv::ErrObj().Get()), CString(_T("打印的范围太小,不能进行打印")));
  EXPECT_EQ(work.EndPrint(), 1);
  EXPECT_FALSE(std::filesystem::exists(Output("thin")));
}

TEST_F(NestedPrinting, APrinterFaultFailsTheJobWithItsReasonAndWritesNothing) {
  struct Case {
    const char* name;
    UiPrintFaults faults;
    int firstPrint;        // the first window's answer
    int secondPrint;       // a later window's
    const wchar_t* error;  // after EndPrint
  };
  const auto faults = [](int start, int endPage, const wchar_t* refuse) {
    UiPrintFaults f;
    f.startDocResult = start;
    f.failEndPageAt = endPage;
    f.refuseAtEnd = refuse;
    return f;
  };
  const Case cases[] = {
      {"nostart", faults(SP_ERROR, 0, L""), 0, 0, L"启动打印机失败..."},
      {"userabort", faults(SP_USERABORT, 0, L""), 0, 0, L""},
      {"endpage", faults(0, 1, L""), 1, 1, L""},
      {"refused", faults(0, 0, L"paper jam"), 1, 1, L"paper jam"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvNestedPrintWork work;
    ASSERT_EQ(work.BeginPrint(kPrinter, L"A4", 2, L"", CString(c.name).GetString()), 1);
    UiPrintFaultScope scope(c.faults);
    EXPECT_EQ(PrintHalf(work, controls[0], 0), c.firstPrint);
    EXPECT_EQ(PrintHalf(work, controls[1], 1), c.secondPrint);
    EXPECT_EQ(work.EndPrint(), 0);
    EXPECT_EQ(CString(Kv::ErrObj().Get()), CString(c.error));
    EXPECT_FALSE(std::filesystem::exists(Output(c.name)));
  }
}

}  // namespace

namespace {

// A nested job to a queue of a private CUPS scheduler, its job name the drawing's file name:
// a name full of shell syntax reaches `lp` as one argument and runs nothing.
class NestedPrintingToCups : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    if (!kvtest::HaveCups()) GTEST_SKIP() << "cupsd is not installed";
    if (!kvtest::HavePoppler()) GTEST_SKIP() << "pdfinfo is missing";
    WinSetProfilePath(folder->File("profile.ini"));
    cups = std::make_unique<kvtest::CupsServer>();
    ASSERT_TRUE(cups->Running()) << cups->Error();
  }
  void TearDown() override {
    cups.reset();
    WinSetProfilePath("");
    ControlTest::TearDown();
  }
  std::unique_ptr<kvtest::CupsServer> cups;
};

TEST_F(NestedPrintingToCups, ADrawingNamedInShellSyntaxPrintsAsOneTitle) {
  const std::string queueFile = cups->AddQueue("plotter");
  ASSERT_FALSE(queueFile.empty()) << cups->Error();
  const std::string marker = "kvnested-marker";
  std::filesystem::remove(marker);
  const std::string script = folder->Write("drawing.py", kDrawing);
  const std::string path =
      folder->File("plan; $(touch " + marker + ") 'x' `touch " + marker + "`.dxf");
  const std::string plain = folder->File("plain.dxf");
  ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + plain + " plain").c_str()), 0);
  std::filesystem::copy_file(plain, path);
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  ASSERT_NE(KvDraw::OpenWebDwg(control, CString(WinMultiByteToWide(path, CP_UTF8).c_str()),
                               Qycore::kReadAll, nullptr, false),
            0);
  KvNestedPrintWork work;
  ASSERT_EQ(work.BeginPrint(L"plotter", L"A4", 1, L"", L""), 1) << Kv::ErrObj().Get().GetString();
  ASSERT_EQ(work.Print(control, QyGePoint3d(0, 0, 0), QyGePoint3d(100, 100, 0), nullptr, nullptr, 0,
                       nullptr, 1.0),
            1);
  ASSERT_EQ(work.EndPrint(), 1) << Kv::ErrObj().Get().GetString();
  ASSERT_TRUE(cups->WaitForJobs("plotter")) << cups->Error();
  EXPECT_EQ(kvtest::PdfInfo(queueFile)["Pages"], "1");
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_FALSE(std::filesystem::exists(folder->File(marker)));
}

}  // namespace
