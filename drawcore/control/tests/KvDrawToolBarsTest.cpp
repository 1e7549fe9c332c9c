// A control's tool bars: built from the definition files of its list when it is made, laid out
// above the view, their buttons run through the id table on the command timer and kept current
// through the bars' state requests, and changed through the static face.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/ICallCommandId.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/ui/CToolBarManager.h"
#include "kernel/desktop/KvSearchPath.h"
#include "platform/testing/LoopbackHttpServer.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CXTPCommandBars.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/CodePage.h"

namespace {

CString Wide(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }

// The file's bytes: GBK, as definition files are written.
std::string Bar(const std::string& title, const std::vector<std::string>& rows) {
  std::string text = "\"KvDrawToolBarFile\",\"\",\"\",\"top\",\"" + title + "\"\n";
  for (const std::string& row : rows) text += row + "\n";
  return WinWideToMultiByte(WinMultiByteToWide(text, CP_UTF8), 936);
}

// Remembers the numbers the host was asked to run.
class Numbers : public IMDrawCommandIdCall {
 public:
  int CallCommandId(int command, int second) override {
    asked.push_back(command * 10 + second);
    return 0;
  }
  std::vector<int> asked;
};

class ControlToolBars : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    resources = std::make_unique<kvtest::TempFolder>("kvctlbars");
    searchPath = Kv::GetSearchPath();
    hosts = KvDrawData::Get().barFileHosts;
    resDir = KvDrawData::Get().resDir;
    KvDrawData::Get().resDir.Empty();
    Kv::SetSearchPath(Wide(resources->Path()));
    resources->Write("draw.kvt",
                     Bar("DRAW", {"\"line\",\"a line\",\"_Line\",\"\",\"\",\"\",\"7\",\"\"",
                                  "\"操作回退\",\"undo\",\"_U\",\"\",\"\",\"\",\"8\",\"\""}));
    resources->Write("view.kvt",
                     Bar("VIEW", {"\"zoom\",\"zoom\",\"_Zoom\",\"\",\"\",\"\",\"\",\"\""}));
  }
  void TearDown() override {
    input.reset();
    ControlTest::TearDown();
    Kv::SetSearchPath(searchPath);
    KvDrawData::Get().barFileHosts = hosts;
    KvDrawData::Get().resDir = resDir;
    resources.reset();
  }
  COcxDlg* MakeWith(const wchar_t* files) {
    const RECT rect{0, 0, 600, 400};
    auto* control = static_cast<COcxDlg*>(KvDraw::DoInner2(&rect, &host, files));
    if (control != nullptr) {
      // The injector before goes first: a new one would put back its freed source on leaving.
      input.reset();
      input = std::make_unique<InputInjector>(control->GetViewWnd()->GetSafeHwnd());
      input->SetExhaustedHandler([](const char*) {});
    }
    return control;
  }
  static void Pump() {
    MSG m{};
    while (GetMessage(&m, nullptr, 0, 0))
      if (!UiPreTranslateMessage(&m)) DispatchMessage(&m);
  }
  std::unique_ptr<kvtest::TempFolder> resources;
  std::unique_ptr<InputInjector> input;
  CString searchPath, hosts, resDir;
};

}  // namespace

// The control's list names the files; the bars take the top of the window and the view starts
// below them; a list naming no file builds none.
TEST_F(ControlToolBars, TheListBuildsTheBarsAboveTheView) {
  COcxDlg* control = MakeWith(L"draw.kvt");
  ASSERT_NE(control, nullptr);
  CToolBarManager* bars = control->ToolBarManager();
  ASSERT_NE(bars->BarOf(L"DRAW"), nullptr);
  EXPECT_EQ(bars->BarOf(L"VIEW"), nullptr);
  const CRect bar = bars->BarOf(L"DRAW")->GetBarRect();
  EXPECT_GT(bar.Height(), 0);
  RECT view;
  control->GetViewWnd()->GetWindowRect(&view);
  RECT window;
  control->GetWindowRect(&window);
  EXPECT_GE(view.top - window.top, bar.bottom) << "the view lies below the bar";

  COcxDlg* hidden = MakeWith(L"none-such.kvt");
  ASSERT_NE(hidden, nullptr);
  EXPECT_TRUE(hidden->ToolBarManager()->Ids().empty());
  EXPECT_EQ(hidden->CommandBars()->GetCount(), 0);
}

// A click on a button runs its number through the host's handler 10 ms later; the undo button
// is enabled by the database's undo recording, and the bars' state requests give each button
// the enabled flag of its item.
TEST_F(ControlToolBars, ButtonsRunTheirNumbersAndFollowTheirItems) {
  Numbers numbers;
  numbers.Regist();
  COcxDlg* control = MakeWith(L"draw.kvt");
  ASSERT_NE(control, nullptr);
  CToolBarManager* bars = control->ToolBarManager();
  KvUndo* undo = control->GetDocument()->GetDatabase()->imp()->UndoController();
  ASSERT_NE(undo, nullptr);
  CXTPToolBar* bar = bars->BarOf(L"DRAW");
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetControls()->GetCount(), 2);
  // The counter is the process's: the ids follow whatever bars were built before.
  const UINT line = static_cast<UINT>(bar->GetControls()->GetAt(0)->GetID());
  const UINT undoButton = static_cast<UINT>(bar->GetControls()->GetAt(1)->GetID());
  EXPECT_EQ(undoButton, line + 1);
  EXPECT_EQ(bars->ItemOf(static_cast<int>(undoButton))->enabled, undo->IsRecordUndo() ? 1 : 0);

  HWND window = control->GetSafeHwnd();
  input->Call([window, line] { PostMessage(window, WM_COMMAND, MAKEWPARAM(line, 0), 0); });
  input->Clock(20);
  Pump();
  EXPECT_EQ(numbers.asked, std::vector<int>{70});
  EXPECT_EQ(control->RouteCommandId(undoButton), 0);
  EXPECT_EQ(numbers.asked, (std::vector<int>{70, 80}));
  EXPECT_EQ(control->RouteCommandId(undoButton + 500), COcxDlg::kCommandNotRouted);

  KvDraw::EnableToolBarControl(control, L"line", false);
  bar->UpdateCommandUi();
  EXPECT_FALSE(bar->GetControls()->GetAt(0)->GetEnabled());
  KvDraw::EnableToolBarControl(control, L"line", true);
  bar->UpdateCommandUi();
  EXPECT_TRUE(bar->GetControls()->GetAt(0)->GetEnabled());
}

// The static face: a bar unloaded by its exact title only, a file added, hidden buttons and
// separators, all bars shown or hidden, and a file of an address only from a listed host.
TEST_F(ControlToolBars, TheStaticFaceChangesTheBars) {
  COcxDlg* control = MakeWith(L"draw.kvt");
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(KvDraw::UnLoadToolBar(control, L"draw"), 0);
  EXPECT_EQ(KvDraw::LoadToolBar(control, Wide(resources->File("view.kvt")), 1), 1);
  EXPECT_EQ(control->CommandBars()->GetCount(), 2);
  EXPECT_EQ(KvDraw::HideToolBarControl(control, L"VIEW", nullptr, 1), 1);
  EXPECT_FALSE(control->ToolBarManager()->BarOf(L"VIEW")->GetControls()->GetAt(0)->IsVisible());
  EXPECT_EQ(KvDraw::SetToolBarControlSeparator(control, L"VIEW", L"zoom", 1), 1);
  EXPECT_EQ(KvDraw::HideToolBarControl(control, L"NONE", nullptr, 1), 0);
  KvDraw::ShowToolBars(control, 0);
  EXPECT_FALSE(control->ToolBarManager()->BarOf(L"DRAW")->IsVisible());
  EXPECT_EQ(KvDraw::ShowToolBar(control, L"DRAW", 1), 1);
  EXPECT_TRUE(control->ToolBarManager()->BarOf(L"DRAW")->IsVisible());
  EXPECT_EQ(KvDraw::UnLoadToolBar(control, L"DRAW"), 1);
  EXPECT_EQ(control->CommandBars()->GetCount(), 1);
  EXPECT_EQ(KvDraw::ShowToolBar(nullptr, L"DRAW", 1), 0);

  kvtest::LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  server.Serve("/b/web.kvt", Bar("WEB", {"\"w\",\"w\",\"_W\",\"\",\"\",\"\",\"\",\"\""}));
  const CString address = Wide(server.Url("/b/web.kvt"));
  EXPECT_EQ(KvDraw::LoadToolBar(control, address, 1), 0);
  EXPECT_EQ(server.Requests("/b/web.kvt"), 0);
  KvDrawData::Get().barFileHosts = L"127.0.0.1";
  EXPECT_EQ(KvDraw::LoadToolBar(control, address, 1), 1);
  EXPECT_NE(control->ToolBarManager()->BarOf(L"WEB"), nullptr);
  EXPECT_EQ(KvDraw::LoadToolBar(control, Wide(server.Url("/b/none.kvt")), 1), 0)
      << "a failed fetch builds nothing";
  KvDraw::RemoveAllToolBars(control);
  EXPECT_EQ(control->CommandBars()->GetCount(), 0);
}

// Browser mode hides the bars and shows the browser's own bar from the resource folder; leaving
// it shows them again and hides the browser's bar.
TEST_F(ControlToolBars, BrowserModeSwapsTheBars) {
  resources->Write("KVDRAW-BROWNER_TOOLBAR.KVT",
                   Bar("浏览", {"\"back\",\"back\",\"_Back\",\"\",\"\",\"\",\"\",\"\""}));
  COcxDlg* control = MakeWith(L"draw.kvt");
  ASSERT_NE(control, nullptr);
  KvDraw::SetBrowner(control, true);
  CToolBarManager* bars = control->ToolBarManager();
  ASSERT_NE(bars->BarOf(L"浏览"), nullptr);
  EXPECT_TRUE(bars->BarOf(L"浏览")->IsVisible());
  EXPECT_FALSE(bars->BarOf(L"DRAW")->IsVisible());
  KvDraw::SetBrowner(control, false);
  EXPECT_FALSE(bars->BarOf(L"浏览")->IsVisible());
  EXPECT_TRUE(bars->BarOf(L"DRAW")->IsVisible());
}
