// The plug-in's about, measuring, DWG-version, picture and brightness commands over a started
// control holding an ezdxf drawing: picks and keys typed at the curve prompt, answered file
// dialogs, the messages shown, the JPEG checked by Pillow, and the about dialog's update check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cadshell/public/IKvKvCADPublic.h"
#include "cadshell/public/KvCAD.h"
#include "cadshell/public/KvCADPublic.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "kernel/desktop/CCmdFace.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "platform/win/ShellExecute.h"
#include "plugins/cadtools/CKvAboutDialog.h"
#include "plugins/cadtools/CadToolsCommands.h"
#include "plugins/cadtools/CadToolsViewCommands.h"
#include "plugins/cadtools/tests/CadToolsFront.h"

namespace {

// A line of length 10 and an arc of length 5 near the origin, a circle of radius 1 far off and
// a text on a layer of its own, which is no curve.
constexpr const char* kDrawing = R"PY(
import sys, math, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
m.add_line((0, 0), (10, 0))
m.add_arc((30, 0), 10 / math.pi, 0, 90)
m.add_circle((500, 500), 1)
d.layers.add('WALL')
m.add_text('T', height=2.5, dxfattribs={'insert': (0, 20), 'layer': 'WALL'})
d.saveas(sys.argv[1])
)PY";

using cadtoolstest::Front;
using cadtoolstest::RunCommand;

std::string Utf8(const CString& text) { return KvCAD::CStringToUtf8(text).GetString(); }

std::vector<std::string> Texts(const WinMessageBoxScript& boxes) {
  std::vector<std::string> texts;
  for (const WinMessageBoxRecord& box : boxes.Shown()) texts.push_back(box.text);
  return texts;
}

UiDialogScript::Step ChooseFile(const std::string& path) {
  return [path](CDialog& d) {
    static_cast<CFileDialog&>(d).UiSelectFile(CString(path.c_str()));
    d.EndDialog(IDOK);
  };
}

class ViewCommands : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    control = Make(RECT{0, 0, 640, 480});
    ASSERT_NE(control, nullptr);
    const std::string script = folder->Write("drawing.py", kDrawing);
    const std::string path = folder->File("drawing.dxf");
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + path).c_str()), 0);
    ASSERT_EQ(KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              1);
    KvDraw::SetCurOcxHandle(control);
    front.front = control;
    KvCADPublic::getInstance()->Regist(&front);
  }
  void TearDown() override {
    KvCADPublic::getInstance()->Regist(nullptr);
    KvCADPublic::getInstance()->SetNeedUpataForTest(false);
    ControlTest::TearDown();
  }
  std::unique_ptr<InputInjector> Input() {
    auto input = std::make_unique<InputInjector>(control->GetDocument()->GetViewWindow(),
                                                 control->GetDocument()->GetCmdFace()->GetWindow());
    input->SetExhaustedHandler([](const char*) {});
    return input;
  }
  POINT PixelOf(double x, double y) {
    const CPoint p = KvDraw::DocToViewCoord(control, QyGePoint3d(x, y, 0));
    return POINT{p.x, p.y};
  }
  std::string Output() { return Utf8(control->GetDocument()->GetCmdFace()->GetOutput()); }

  Front front;
  COcxDlg* control = nullptr;
  // The remembered folders go to the program's profile, which needs a program object.
  CWinApp app;
};

TEST_F(ViewCommands, TheCurveLengthSumsThePickedCurvesOrEveryCurveForA) {
  {
    // The line and the arc, picked: 10 + 5, with six decimals on the command line and in a box.
    WinMessageBoxScript boxes;
    const POINT line = PixelOf(5, 0);
    const double r = 10 / M_PI;
    const POINT arc = PixelOf(30 + r * std::cos(M_PI / 4), r * std::sin(M_PI / 4));
    const auto input = Input();
    input->LClick(line.x, line.y).LClick(arc.x, arc.y).Enter();
    RunCommand(_T("KvCloud_CalculateCurveLength"));
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{"选择的曲线的所有长度：15.000000"});
    EXPECT_NE(Output().find("\n选择的曲线的所有长度：15.000000"), std::string::npos) << Output();
  }
  {
    // "A": every line, arc and circle, the text left out.
    WinMessageBoxScript boxes;
    const auto input = Input();
    input->Text(L"A").Enter();
    RunCommand(_T("KvCloud_CalculateCurveLength"));
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{"选择的曲线的所有长度：21.283185"});
  }
  {
    // Cancelled.
    WinMessageBoxScript boxes;
    const auto input = Input();
    input->Esc();
    RunCommand(_T("KvCloud_CalculateCurveLength"));
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{"没有选择计算的曲线对象"});
  }
}

// The second run asks for brightness 0; the layer table draws a layer no dimmer than 110 of 255
// (43 %), so that is what every layer then holds.
TEST_F(ViewCommands, TheBrightnessSwitchesBetweenFullAndNoneOnEveryRun) {
  ASSERT_TRUE(KvDraw::SetDisplayBright(0, nullptr, control, false));
  const unsigned char dimmest = KvDraw::GetDisplayBright(L"0", control);
  EXPECT_EQ(dimmest, 43);
  for (const int want : {100, static_cast<int>(dimmest), 100, static_cast<int>(dimmest)}) {
    RunCommand(_T("Kv_ChangeAllColor"));
    EXPECT_EQ(KvDraw::GetDisplayBright(L"0", control), want);
    EXPECT_EQ(KvDraw::GetDisplayBright(L"WALL", control), want);
  }
}

TEST_F(ViewCommands, TheViewIsWrittenAsAJpegOfItsSizeAndItsFolderRemembered) {
  if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is missing";
  const std::string path = folder->File("view.jpg");
  WinMessageBoxScript boxes;
  UiDialogScript dialogs;
  dialogs.Then(ChooseFile(path));
  RunCommand(_T("KvCloud_ExportJpg"));
  EXPECT_EQ(Texts(boxes), std::vector<std::string>{"保存成功"});
  RECT client{};
  KvDraw::GetKvDrawView(control)->GetClientRect(&client);
  const std::string size = kvtest::CommandOutput(
      "/usr/bin/python3 -c \"import sys; from PIL import Image; i = Image.open(sys.argv[1]); "
      "print(i.format, i.size[0], i.size[1])\" " +
      path);
  EXPECT_EQ(size,
            "JPEG " + std::to_string(client.right) + " " + std::to_string(client.bottom) + "\n");
  EXPECT_EQ(KvDraw::GetProfileStringW(L"SaveJpgDir", L"", L"KvDraw"),
            CString((folder->Path() + "/").c_str()));
  // The other name of the command; a cancelled dialog writes nothing.
  UiDialogScript cancelled;
  cancelled.End(IDCANCEL);
  RunCommand(_T("_ExportJpg"));
  EXPECT_EQ(Texts(boxes).size(), 1u);
}

TEST_F(ViewCommands, TheChosenFileTypeNamesTheDwgVersionAndTheFailureSaysWhy) {
  struct Case {
    const TCHAR* chosen;
    const TCHAR* path;
    int version;
  };
  const Case cases[] = {
      {_T("/d/plan.AutoCAD 2010版本"), _T("/d/plan.dwg"), 29},
      {_T("/d/plan.AutoCAD 2002版本"), _T("/d/plan.dwg"), 23},
      {_T("/d/plan.AutoCAD 2000版本"), _T("/d/plan.dwg"), 23},
      {_T("/d/plan.dwg"), _T("/d/plan.dwg"), 0},
      {_T("/d.x/plan"), _T("/d.x/plan.dwg"), 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.chosen).GetString());
    const cadtools::DwgTarget target = cadtools::DwgTargetOf(c.chosen);
    EXPECT_EQ(target.path, CString(c.path));
    EXPECT_EQ(target.version, c.version);
  }
  // DWG is not written here: the message gives the writer's reason, and nothing is left.
  const std::string chosen = folder->File("plan.AutoCAD 2010版本");
  WinMessageBoxScript boxes;
  UiDialogScript dialogs;
  dialogs.Then(ChooseFile(chosen));
  RunCommand(_T("KvCloud_SaveDwg"));
  const std::vector<std::string> shown = Texts(boxes);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("保存dwg文件失败!原因为：", 0), 0u) << shown[0];
  EXPECT_NE(shown[0].find("DWG format unavailable"), std::string::npos) << shown[0];
  EXPECT_FALSE(std::filesystem::exists(folder->File("plan.dwg")));
  EXPECT_EQ(KvDraw::GetProfileStringW(L"SaveDwgVersion", L"", L"KvDWGTestDlg"),
            CString((folder->Path() + "/").c_str()));
}

TEST_F(ViewCommands, TheAboutDialogChecksForUpdatesAndOpensItsLinksByTheAddressRule) {
  (void)WinWriteProfileString(cadtools::kSettingsSection, cadtools::kHelpAddressKey,
                              L"https://example.com/");
  (void)WinWriteProfileString(cadtools::kSettingsSection, cadtools::kHistoryAddressKey,
                              L"file:///etc/passwd");
  WinShellRecorder shell;
  WinMessageBoxScript boxes;
  CString site, built, folderText;
  bool openAfterCheck = false;
  UiDialogScript dialogs;
  dialogs.Then([&](CDialog& d) {
    d.GetDlgItem(CKvAboutDialog::kWebSite)->GetWindowText(site);
    d.GetDlgItem(CKvAboutDialog::kBuildLabel)->GetWindowText(built);
    d.GetDlgItem(CKvAboutDialog::kFolder)->GetWindowText(folderText);
    d.SendMessage(WM_COMMAND, CKvAboutDialog::kWebSite, 0);
    d.SendMessage(WM_COMMAND, CKvAboutDialog::kHistory, 0);
    // No update: the dialog stays.
    d.SendMessage(WM_COMMAND, CKvAboutDialog::kCheckUpdate, 0);
    openAfterCheck = d.GetSafeHwnd() != nullptr && d.IsWindowVisible();
    d.EndDialog(IDOK);
  });
  RunCommand(_T("KvCAD_About"));
  EXPECT_EQ(dialogs.Pending(), 0u);
  EXPECT_EQ(site, CString(_T("<a>https://example.com/</a>")));
  int major = 0, build = 0;
  KvDraw::GetBulidVersion(major, build);
  EXPECT_EQ(built, CString(_T("详细打包版本:")) + CString(std::to_wstring(build).c_str()) +
                       CString(_T("(64位)")));
  EXPECT_EQ(folderText, KvDraw::GetOcxAppPath());
  EXPECT_TRUE(openAfterCheck);
  EXPECT_EQ(Texts(boxes), std::vector<std::string>{"已是最新版本！"});
  // Only the web address reached the opener; the file address was refused.
  ASSERT_EQ(shell.Calls().size(), 1u);
  EXPECT_EQ(shell.Calls()[0].back(), "https://example.com/");
  // With an update offered the dialog ends and the program's update command is sent.
  KvCADPublic::getInstance()->SetNeedUpataForTest(true);
  UiDialogScript updating;
  updating.Then([&](CDialog& d) { d.SendMessage(WM_COMMAND, CKvAboutDialog::kCheckUpdate, 0); });
  RunCommand(_T("KvCAD_About"));
  // A dialog still running after the step would have asked for another, unscripted one.
  EXPECT_EQ(updating.Pending(), 0u);
  EXPECT_EQ(updating.Unexpected(), 0u);
  EXPECT_EQ(Texts(boxes).size(), 1u);
}

}  // namespace
