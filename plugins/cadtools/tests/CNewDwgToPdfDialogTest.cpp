// The PDF export dialog run by its command and answered by dialog scripts: the page of the
// drawing's extents, the sizes and names it completes, the windows it hands the sample plug-in's
// cut (here a probe in its place), the folder conversion's arguments, and the question before an
// input file replaces a changed drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "cadapi/database/KvBlockRecordIds.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "platform/testing/PdfCheck.h"
#include "platform/ui/CButton.h"
#include "platform/ui/UiFolderBrowser.h"
#include "platform/win/FileApi.h"
#include "platform/win/MessageBox.h"
#include "plugins/cadtools/cut/CNewDwgToPdfDialog.h"
#include "plugins/cadtools/tests/CutDialogTestSupport.h"

namespace {

namespace fs = std::filesystem;
using D = CNewDwgToPdfDialog;

// Runs the PDF export dialog with scripted input and checks the files, messages and arguments it
// produces. ProbeCut stands in for the registered cut function and records its calls in g_cuts
// without writing a file, so the picked and shown areas are checked as numbers, while exports of
// the extents write a real PDF that is examined. The dialog loads its fields from the profile and
// stores them on leaving, so SetUp resets the entries and tests with several rounds restore those
// they change. The folder conversion is caught by a batch sender, a static hook that TearDown
// clears.
struct CutCall {
  std::vector<double> reals;
  CString path, title;
  // Starts at -1, so a flag that did not arrive differs from both 0 and 1.
  int32_t blackWhite = -1;
};
std::vector<CutCall> g_cuts;

bool ProbeCut(const KvResbuf* in, KvResbuf*) {
  CutCall call;
  // Index 4 is the path, 7 the black and white flag and 8 the title. Skipping 4 moves the width
  // from argument 5 to reals[4] and the height from 6 to reals[5].
  for (int32_t i : {0, 1, 2, 3, 5, 6}) call.reals.push_back(in->AtDouble(i));
  (void)in->AtString(4, call.path);
  (void)in->AtLong(7, call.blackWhite);
  (void)in->AtString(8, call.title);
  g_cuts.push_back(call);
  // Reports success although no PDF is written, so tests that reach the probe must not look for a
  // file.
  return true;
}

std::vector<std::string> Texts(const WinMessageBoxScript& boxes) {
  std::vector<std::string> texts;
  for (const WinMessageBoxRecord& box : boxes.Shown()) texts.push_back(box.text);
  return texts;
}

size_t EntityCount() {
  QyDbDatabase* db = Kv::qydbHostApplicationServices()->workingDatabase();
  return Kv::EntityIdsOf(db->imp()->modelSpace()).size();
}

class PdfExport : public CutDialogTest {
 protected:
  void SetUp() override {
    CutDialogTest::SetUp();
    if (IsSkipped()) return;
    // Every case starts from the first run's settings.
    for (const wchar_t* entry : {L"DwgToPdf_Title", L"DwgToPdf_Width", L"DwgToPdf_Height"})
      KvDraw::SetProfileString(entry, CString(), D::kSection);
    KvDraw::SetProfileString(L"DwgToPdf_Width", _T("2610"), D::kSection);
    KvDraw::SetProfileString(L"DwgToPdf_Height", _T("3912"), D::kSection);
    KvDraw::SetProfileString(L"DwgToPdf_Title", _T("KvCAD"), D::kSection);
    // Range type 0 is the drawing's extents, the choice that does not go through the cut function.
    for (const wchar_t* entry : {L"DwgToPdf_ExportLayout", L"DwgToPdf_SolidColor",
                                 L"DwgToPdf_RangeType", L"DwgToPdf_AutoHeight"})
      KvDraw::SetProfileInt(entry, 0, D::kSection);
    KvDraw::SetProfileInt(L"IsUseCurOpenFile", 1, D::kSection);
    (void)Kv::RemoveCustomFunction(_T("Samplesampleapp"), _T("sampleapp_CutDwg"));
    // Registered under a group of its own, which lets TearDown remove it by the group alone.
    ASSERT_EQ(Kv::AddCustomFunction(_T("pdfexporttest"), _T("sampleapp_CutDwg"), &ProbeCut, 0),
              Qycore::eOk);
    g_cuts.clear();
    // Cleared after the drawing was read, so a changed flag seen later comes from the test or the
    // export.
    KvDraw::SetIsModifyed(false, control);
  }
  void TearDown() override {
    (void)Kv::RemoveCustomFunction(_T("pdfexporttest"), nullptr);
    // The sender is static and holds references to a test's local variables, so it must not
    // outlive that test.
    D::SetBatchSender(nullptr);
    CutDialogTest::TearDown();
  }
  // Runs the dialog with the step, then whatever it opened.
  void Run(std::function<void(CDialog&)> step) {
    UiDialogScript script;
    script.Then(std::move(step));
    Command(_T("KvCloud_ExportPdf"))();
    // Fails when the command did not open the dialog and the step therefore never ran.
    EXPECT_EQ(script.Pending(), 0u);
  }
  std::string Out(const std::string& name) { return folder->File(name); }
};

TEST_F(PdfExport, TheExtentsGiveAPortraitPageOfTheSizesAndLeaveTheDrawingAsItWas) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "poppler-utils is missing";
  const size_t entities = EntityCount();
  WinMessageBoxScript boxes;
  Run([&](CDialog& d) {
    EXPECT_NE(d.GetWindowText().Find(_T("CAD转PDF")), -1);
    // The output starts as the drawing's own name with ".pdf".
    EXPECT_EQ(Text(d, D::kOutput), CString((folder->Path() + "/plan.pdf").c_str()));
    // The corner fields open up only with the picked range, and the input field only when the open
    // drawing is not used.
    EXPECT_FALSE(d.GetDlgItem(D::kX1)->IsWindowEnabled());
    EXPECT_FALSE(d.GetDlgItem(D::kInput)->IsWindowEnabled());
    Click(d, IDOK);
  });
  ASSERT_EQ(Texts(boxes).size(), 1u);
  EXPECT_EQ(Texts(boxes)[0], Narrow(_T("导出Pdf成功,位置:")) + folder->Path() + "/plan.pdf");
  const auto sizes = kvtest::PdfPageSizes(Out("plan.pdf"));
  ASSERT_EQ(sizes.size(), 1u);
  // Only the ratio is compared, 2610 / 3912 or about 0.667, because the PDF page has its own
  // units.
  EXPECT_NEAR(sizes[0].first / sizes[0].second, 2610.0 / 3912.0, 0.01);
  // Whatever the export does to the drawing must be undone: the entity count is the old one and
  // the drawing does not count as changed.
  EXPECT_EQ(EntityCount(), entities);
  EXPECT_FALSE(KvDraw::IsModifyed(control));
}

// A red circle, a line by layer on a blue layer and a text of index 7.
const char kColoursDrawing[] = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
d.layers.add('BLUE', color=5)
m = d.modelspace()
m.add_circle((50, 50), 20, dxfattribs={'color': 1})
m.add_line((100, 20), (200, 20), dxfattribs={'layer': 'BLUE'})
m.add_text('TEXT', dxfattribs={'height': 10, 'insert': (100, 50), 'color': 7})
d.saveas(sys.argv[1])
)PY";

// The page shows the circle red, the line blue and the text black; in black and white only
// black and grey ink, while the open drawing keeps its colours.
TEST_F(PdfExport, ThePageShowsTheColoursOrInBlackAndWhiteOnlyInk) {
  if (!HavePictureTools()) GTEST_SKIP() << "poppler-utils or python3-pil is missing";
  ReadDrawing("colours.dxf", kColoursDrawing);
  // Both rounds write colours.pdf, so each page is examined before the next export replaces it.
  for (const bool blackWhite : {false, true}) {
    SCOPED_TRACE(blackWhite);
    WinMessageBoxScript boxes;
    Run([&](CDialog& d) {
      if (blackWhite) Click(d, D::kBlackWhite);
      Click(d, IDOK);
    });
    ASSERT_EQ(Texts(boxes).size(), 1u);
    // Finding the text at position 0 makes this a test of the beginning only, as the output path
    // follows it.
    EXPECT_EQ(Texts(boxes)[0].rfind(Narrow(_T("导出Pdf成功")), 0), 0u) << Texts(boxes)[0];
    const KvColours page = Colours(Out("colours.pdf"));
    EXPECT_EQ(page.red > 0, !blackWhite);
    EXPECT_EQ(page.blue > 0, !blackWhite);
    // What is neither red nor blue is the text (and, in black and white, all of it).
    EXPECT_GT(page.ink, page.red + page.blue);
  }
  QyDbDatabase* db = Kv::qydbHostApplicationServices()->workingDatabase();
  std::vector<int> colours;
  for (const QyDbObjectId& id : Kv::EntityIdsOf(db->imp()->modelSpace())) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() == Qycore::eOk) colours.push_back(entity->colorIndex());
  }
  // Sorted, so the order in which model space is walked does not matter.
  std::sort(colours.begin(), colours.end());
  // 256 means by layer: the line must still take its blue from its layer and must not have
  // received a colour of its own.
  EXPECT_EQ(colours, (std::vector<int>{1, 7, 256}));
}

TEST_F(PdfExport, TheHeightFollowsTheDrawingAndTheOutputIsCompleted) {
  // 2610 * 100 / 200 = 1305, the width scaled by the drawing's height over its width.
  EXPECT_EQ(D::FollowingHeight(2610, 200, 100), 1305);
  // A drawing 1000 times as wide as high gives 2 at first, and then the width.
  EXPECT_EQ(D::FollowingHeight(2610, 1000, 1), 2610);
  // An extent that is not positive gives no ratio, and the height becomes the width.
  EXPECT_EQ(D::FollowingHeight(2610, -100, 100), 2610);
  // A bare name goes beside the document, or into the user folder when there is no document; a
  // full path keeps its folder. An extension that is already there stays as typed, even in
  // capitals.
  const struct {
    const TCHAR* output;
    const TCHAR* document;
    CString completed;
  } cases[] = {
      {_T("plan"), _T("/work/a.dwg"), _T("/work/plan.pdf")},
      {_T("plan.PDF"), _T("/work/a.dwg"), _T("/work/plan.PDF")},
      {_T("/out/x"), _T("/work/a.dwg"), _T("/out/x.pdf")},
      {_T("D:\\out\\x.pdf"), _T(""), _T("D:\\out\\x.pdf")},
      {_T("plan"), _T(""), KvDraw::GetUserPath() + _T("/plan.pdf")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(D::CompleteOutput(c.output, c.document), c.completed) << c.output;
}

TEST_F(PdfExport, WrongEntriesAreNamedAndLeaveTheDialogOpen) {
  const struct {
    UINT id;
    const TCHAR* text;
    // True for the corner fields, which can be filled only after the picked range is chosen.
    bool picked;
    const TCHAR* message;
  } cases[] = {
      {D::kWidth, _T("abc"), false, _T("输入的宽度无效")},
      {D::kWidth, _T("99"), false, _T("输入的宽度不能小于100")},
      {D::kHeight, _T("x"), false, _T("输入的高度无效")},
      {D::kOutput, _T(""), false, _T("输出路径不能为空")},
      {D::kX2, _T("0.5"), true, _T("范围值坐标X方向范围太小")},
      {D::kY1, _T("y"), true, _T("范围值X1无效")},
  };
  for (const auto& c : cases) {
    // Leaving the dialog stores what was typed: each case starts from good sizes.
    KvDraw::SetProfileString(L"DwgToPdf_Width", _T("2610"), D::kSection);
    KvDraw::SetProfileString(L"DwgToPdf_Height", _T("3912"), D::kSection);
    WinMessageBoxScript boxes;
    bool open = false;
    Run([&](CDialog& d) {
      if (c.picked) {
        Click(d, D::kRangePicked);
        SetText(d, D::kX1, _T("0"));
        SetText(d, D::kY1, _T("0"));
        SetText(d, D::kX2, _T("100"));
        SetText(d, D::kY2, _T("100"));
      }
      // Replaces one good value, so the single message expected can come only from this field.
      SetText(d, c.id, c.text);
      Click(d, IDOK);
      // Read before Cancel ends the dialog: a running loop shows that OK was refused.
      open = d.IsModalLoopRunning();
      Click(d, IDCANCEL);
    });
    EXPECT_TRUE(open) << Narrow(c.message);
    EXPECT_EQ(Texts(boxes), (std::vector<std::string>{Narrow(c.message)}));
  }
  // Converting a folder reads the width as a number and finds it too small.
  WinMessageBoxScript boxes;
  Run([&](CDialog& d) {
    SetText(d, D::kWidth, _T("abc"));
    Click(d, D::kFolder);
    // The refused folder conversion leaves the dialog open too, so it has to be cancelled here.
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(Texts(boxes), (std::vector<std::string>{Narrow(_T("输入的宽度不能小于100"))}));
}

TEST_F(PdfExport, AreasGoToTheCutGrownByThreePercent) {
  WinMessageBoxScript boxes;
  Run([&](CDialog& d) {
    Click(d, D::kRangePicked);
    EXPECT_TRUE(d.GetDlgItem(D::kX1)->IsWindowEnabled());
    // The points must be queued before the click that asks for them. They come with the upper
    // right corner first, and the fields show them in order: X1 is 0 and Y2 is 50.
    QueuePicks(100, 50, 0, 0);
    Click(d, D::kPick);
    EXPECT_EQ(Text(d, D::kX1), CString(_T("0.0000")));
    EXPECT_EQ(Text(d, D::kY2), CString(_T("50.0000")));
    Click(d, D::kBlackWhite);
    Click(d, D::kAutoHeight);
    Click(d, IDOK);
  });
  ASSERT_EQ(g_cuts.size(), 1u);
  // Three percent of 100 by 50 is 3 and 1.5, added on each side. The height follows the width as
  // 2610 * 50 / 100 = 1305, and growing both directions alike leaves that ratio as it was.
  const std::vector<double> grown = {-3, -1.5, 103, 51.5, 2610, 1305};
  for (size_t i = 0; i < grown.size(); ++i) EXPECT_NEAR(g_cuts[0].reals[i], grown[i], 1e-9) << i;
  EXPECT_EQ(g_cuts[0].blackWhite, 1);
  EXPECT_EQ(g_cuts[0].title, CString(_T("KvCAD")));
  EXPECT_EQ(g_cuts[0].path, CString((folder->Path() + "/plan.pdf").c_str()));
  // The shown area: the view's corners in the drawing.
  RECT client{};
  control->GetViewWnd()->GetClientRect(&client);
  // View y runs downwards and drawing y upwards, so the top left pixel does not give the smallest
  // y; the checks below take the minimum and maximum themselves.
  const QyGePoint3d a = KvDraw::ViewToDocCoord(control, CPoint(client.left, client.top));
  const QyGePoint3d b = KvDraw::ViewToDocCoord(control, CPoint(client.right, client.bottom));
  Run([&](CDialog& d) {
    // The range chosen in the first run was stored on leaving and is ticked again.
    EXPECT_EQ(dynamic_cast<CButton*>(d.GetDlgItem(D::kRangePicked))->GetCheck(), BST_CHECKED);
    Click(d, D::kRangeShown);
    Click(d, IDOK);
  });
  ASSERT_EQ(g_cuts.size(), 2u);
  const double dx = std::fabs(b.x - a.x), dy = std::fabs(b.y - a.y);
  // Opposite corners are enough here: reals[0] is the left side and reals[3] the top.
  EXPECT_NEAR(g_cuts[1].reals[0], std::min(a.x, b.x) - 0.03 * dx, 1e-6);
  EXPECT_NEAR(g_cuts[1].reals[3], std::max(a.y, b.y) + 0.03 * dy, 1e-6);
  EXPECT_EQ(KvDraw::GetProfileIntW(L"DwgToPdf_RangeType", -1, D::kSection), 1);
}

TEST_F(PdfExport, AFolderSendsTheBatchCommandWithItsDrawings) {
  const std::string in = folder->Path() + "/in";
  fs::create_directories(in);
  // Only b.DWF and c.dxf should be listed. The extension counts in any case; the text file, the
  // hidden file and the folder named like a drawing are left out, and so are a.dwg and the
  // a.dwg.tdwg beside it.
  for (const char* name : {"a.dwg", "a.dwg.tdwg", "b.DWF", "c.dxf", "d.txt", "h.dxf"})
    folder->Write(std::string("in/") + name, "x");
  fs::create_directories(in + "/sub.dwg");
  (void)SetFileAttributesW(CString((in + "/h.dxf").c_str()).GetString(), FILE_ATTRIBUTE_HIDDEN);
  std::vector<CString> drawings = D::FolderDrawings(CString(in.c_str()));
  // The order of a folder listing is not relied on.
  std::sort(drawings.begin(), drawings.end());
  EXPECT_EQ(drawings, (std::vector<CString>{CString((in + "/b.DWF").c_str()),
                                            CString((in + "/c.dxf").c_str())}));
  std::vector<std::pair<int, CString>> sent;
  CString command;
  D::SetBatchSender([&](const wchar_t* name, resbuf* arguments) {
    command = name;
    for (const resbuf* node = arguments; node != nullptr; node = node->rbnext)
      sent.emplace_back(node->restype, node->restype == KvRb::kString
                                           ? CString(node->resval.rstring)
                                           : CString(std::to_wstring(node->resval.rlong).c_str()));
    // The sender owns the argument list and releases it, so the strings are copied into sent
    // first.
    Kv::qyutRelRb(arguments);
    return true;
  });
  UiDialogScript script;
  script
      .Then([&](CDialog& d) {
        Click(d, D::kExportLayouts);
        SetText(d, D::kTitle, _T("T"));
        Click(d, D::kFolder);
        // Once a folder is chosen the dialog closes by itself, unlike after a refused width.
        EXPECT_FALSE(d.IsModalLoopRunning());
      })
      .Then(
          [&](CDialog& d) { static_cast<UiFolderBrowser&>(d).UiSelectFolder(CString(in.c_str())); })
      .End(IDOK);
  Command(_T("KvCloud_ExportPdf"))();
  EXPECT_EQ(command, CString(_T("KvC_BitchToPdf")));
  // Six settings come first, then one string for each of the two drawings.
  ASSERT_EQ(sent.size(), 8u);
  // Width, height and title are followed by three flags; the 1 is the layouts box ticked above.
  const std::vector<std::pair<int, CString>> head = {
      {KvRb::kLong, _T("2610")}, {KvRb::kLong, _T("3912")}, {KvRb::kString, _T("T")},
      {KvRb::kLong, _T("0")},    {KvRb::kLong, _T("1")},    {KvRb::kLong, _T("0")}};
  // The two paths after the head may come in either order, so only the type of the first is
  // checked below.
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(sent[i], head[i]) << i;
  EXPECT_EQ(sent[6].first, KvRb::kString);
  // Ticking the layouts box is kept for the next time.
  EXPECT_EQ(KvDraw::GetProfileIntW(L"DwgToPdf_ExportLayout", 0, D::kSection), 1);
}

TEST_F(PdfExport, AnInputFileReplacesAChangedDrawingOnlyWhenTheUserAgrees) {
  if (!kvtest::HavePoppler()) GTEST_SKIP() << "poppler-utils is missing";
  ReadDrawing("other.dxf", kPlanDrawing);
  // Copied, because the next ReadDrawing changes drawingPath. Reading other.dxf first puts the
  // input file on disk, and plan.dxf is then the open drawing.
  const std::string input = drawingPath;
  ReadDrawing("plan.dxf", kPlanDrawing);
  KvDraw::SetIsModifyed(true, control);
  // No has to come first: it keeps the drawing changed, so the second round is asked again. After
  // Yes the input has replaced the drawing and the flag is clear.
  for (const int answer : {IDNO, IDYES}) {
    // Leaving the dialog stores the box: each round starts from the open drawing's choice.
    KvDraw::SetProfileInt(L"IsUseCurOpenFile", 1, D::kSection);
    WinMessageBoxScript boxes;
    boxes.Answer(answer);
    Run([&](CDialog& d) {
      // Unticks the box, which frees the input field for the path.
      Click(d, D::kUseOpen);
      SetText(d, D::kInput, CString(input.c_str()));
      SetText(d, D::kOutput, CString(Out("other.pdf").c_str()));
      Click(d, IDOK);
      // The dialog may already have closed after an export, so Cancel is clicked only while it
      // still runs.
      if (d.IsModalLoopRunning()) Click(d, IDCANCEL);
    });
    const std::vector<std::string> texts = Texts(boxes);
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts[0].find(Narrow(_T("当前图纸已修改"))), std::string::npos) << texts[0];
    EXPECT_EQ(fs::exists(Out("other.pdf")), answer == IDYES);
    EXPECT_EQ(KvDraw::IsModifyed(control), answer == IDNO);
  }
}

}  // namespace
