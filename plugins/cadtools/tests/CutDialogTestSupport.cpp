/*
 * Prepares a started control with the sample module loaded and a small plan drawing read, then
 * gives tests the means to drive the cut dialog and inspect its results. Points and cancels are
 * queued in one shared injector, so they must be queued before the step that asks for them,
 * whereas clicks and texts go straight to the open dialog. Pictures are judged by an outside
 * script whose printed line is parsed into colour counts.
 */
#include "plugins/cadtools/tests/CutDialogTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cadapi/runtime/KvRxGlobal.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CButton.h"
#include "platform/testing/PdfCheck.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/CodePage.h"
#include "plugins/cadtools/CadToolsCommands.h"
#include "plugins/cadtools/cut/UtilDwgCut.h"

// A window from 0,0 to 100,100 holds the whole red circle (x 30 to 70), cuts the blue line at x =
// 100 and leaves the text out.
const char kPlanDrawing[] = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
m.add_circle((50, 50), 20, dxfattribs={'color': 1})
m.add_line((80, 50), (150, 50), dxfattribs={'color': 5})
m.add_text('OUT', dxfattribs={'height': 5, 'insert': (200, 200)})
d.saveas(sys.argv[1])
)PY";

// The order matters: the control is made current before the module and drawing are loaded, and the
// injector needs the control's windows. A skip returns early with app and input still null.
void CutDialogTest::SetUp() {
  ControlTest::SetUp();
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  const std::string module = std::string(KV_SAMPLEAPP_DIR) + "/sampleapp52(2017)x64.kpl";
  if (!std::filesystem::exists(module)) GTEST_SKIP() << "the sample plug-in is not built";
  app = std::make_unique<CWinApp>();
  control = Make();
  ASSERT_NE(control, nullptr);
  KvDraw::SetCurOcxHandle(control);
  ASSERT_TRUE(Kv::qyrxLoadModule((CString(KV_SAMPLEAPP_DIR) + _T("/sampleapp")).GetString()));
  ReadDrawing("plan.dxf", kPlanDrawing);
  input = std::make_unique<InputInjector>(control->GetViewWnd()->GetSafeHwnd(),
                                          control->GetDocument()->GetCmdFace()->GetWindow());
  input->SetExhaustedHandler([](const char*) {});
  // Points the remembered save folder at the test's own folder, so output doesn't depend on an
  // earlier run's profile.
  KvDraw::SetProfileString(UtilDwgCut::kSavePath, CString(folder->Path().c_str()),
                           UtilDwgCut::kSection);
}

// Also runs after a skipped SetUp, where resetting the null pointers does nothing. The injector
// goes before the base class cleans up.
void CutDialogTest::TearDown() {
  input.reset();
  app.reset();
  ControlTest::TearDown();
}

void CutDialogTest::ReadDrawing(const std::string& name, const std::string& script) {
  const std::string maker = folder->Write(name + ".py", script);
  drawingPath = folder->File(name);
  ASSERT_EQ(std::system(("/usr/bin/python3 " + maker + " '" + drawingPath + "'").c_str()), 0);
  ASSERT_NE(KvDraw::ReadDwg(control, CString(drawingPath.c_str()), false, Qycore::kReadAll, nullptr,
                            nullptr, 0, nullptr, false, 0),
            0);
}

// Compares by content, as the names are separate strings; an unknown name gives null, which the
// caller must check before calling.
QyRxFunctionPtr CutDialogTest::Command(const TCHAR* name) {
  for (const cadtools::CadToolsCommand& row : cadtools::CadToolsCommands())
    if (CString(row.name) == name) return row.callback;
  return nullptr;
}

// Only queues the typing. %g keeps six significant digits, so 12.5 and 3 become "12.5,3", but
// 1234567 would turn into 1.23457e+06.
void CutDialogTest::QueuePicks(double x1, double y1, double x2, double y2) {
  CString first, second;
  first.Format(_T("%g,%g"), x1, y1);
  second.Format(_T("%g,%g"), x2, y2);
  input->Text(first.GetString()).Enter().Text(second.GetString()).Enter();
}

void CutDialogTest::QueueCancel() { input->Esc(); }

// Sends the dialog the list's click notice directly, without a mouse position. SendMessage returns
// after handling, so the local notice outlives its use.
void CutDialogTest::ClickItem(CDialog& dialog, int index) {
  KvListClickNotice notice{};
  notice.hdr.idFrom = UtilDwgCut::kList;
  notice.hdr.code = UtilDwgCut::kClickCode;
  notice.item = index;
  dialog.SendMessage(WM_NOTIFY, UtilDwgCut::kList, reinterpret_cast<LPARAM>(&notice));
}

void CutDialogTest::Click(CDialog& dialog, UINT id) {
  CWnd* button = dialog.GetDlgItem(static_cast<int>(id));
  ASSERT_NE(button, nullptr) << id;
  button->SendMessage(BM_CLICK);
}

void CutDialogTest::SetText(CDialog& dialog, UINT id, const CString& text) {
  dialog.GetDlgItem(static_cast<int>(id))->SetWindowText(text);
}

CString CutDialogTest::Text(CDialog& dialog, UINT id) {
  return dialog.GetDlgItem(static_cast<int>(id))->GetWindowText();
}

bool CutDialogTest::HavePictureTools() {
  return kvtest::HavePoppler() && kvtest::HavePythonModule("PIL");
}

KvColours CutDialogTest::Colours(const std::string& path, int x, int y, int radius) {
  std::string command = "/usr/bin/python3 " + std::string(KV_COLOUR_SCRIPT) + " '" + path + "'";
  // A negative x leaves off all three numbers, and y and radius are then ignored.
  if (x >= 0)
    command += " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(radius);
  const std::string out = kvtest::CommandOutput(command);
  KvColours colours;
  // All six numbers must be read; a partly matching line gives a fresh KvColours instead of
  // half-filled counts.
  if (std::sscanf(out.c_str(), "red=%d blue=%d grey=%d size=%dx%d ink=%d", &colours.red,
                  &colours.blue, &colours.grey, &colours.width, &colours.height, &colours.ink) != 6)
    return KvColours{};
  return colours;
}

std::string CutDialogTest::Narrow(const CString& text) {
  return WinWideToMultiByte(
      std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())), CP_UTF8);
}
