// The control window's messages, command ids, status bar buttons, timers and full screen, driven
// through the injector on its frozen clock and the thread's pump.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "base/core/KvFilePath.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdJigPopMenu.h"
#include "cadapi/global/KvDraftingSettings.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/commands/CCmdChildDlg.h"
#include "drawcore/commands/CCmdWindowSplitterWnd.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/ui/CKvDrawStatusBar.h"
#include "drawcore/ui/KvPopMenuBarManager.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDrawIKvArx.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/control/tests/CustomEventListener.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/IIntelliCmd.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "kernel/desktop/KvMessageManager.h"
#include "platform/testing/CodePageScope.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/CodePage.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/view/KvViewData.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"

namespace {

using Listener = CustomEventListener;

// A jig's two menu handlers: they keep the ids they run.
class ItemMenu : public IKvPopMenuBarCustom {
 public:
  void AddMenuItems(CMenu*, UINT, UINT, bool, bool, bool) override {}
  void OnMenuCommand(UINT id) override { ids.push_back(id); }
  void OnUpdateMenuCommand(void*, void*, UINT) override {}
  std::vector<UINT> ids;
};
class OsnapMenu : public IKvRightKeyOsmodeSetPopMenu {
 public:
  void OnMenuCommand(UINT id) override { ids.push_back(id); }
  void OnUpdateMenuCommand(void*, void*, UINT) override {}
  std::vector<UINT> ids;
};

// One control in the host window, its creation completed, with an injector whose script the
// pump runs to its end.
class ControlMessages : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    input = std::make_unique<InputInjector>(control->GetViewWnd()->GetSafeHwnd());
    input->SetExhaustedHandler([](const char*) {});
    input->Clock(20);
    Pump();
  }
  void TearDown() override {
    input.reset();
    ControlTest::TearDown();
  }
  // The thread's pump, as the program's message loop runs it.
  static void Pump() {
    MSG m{};
    while (GetMessage(&m, nullptr, 0, 0))
      if (!UiPreTranslateMessage(&m)) DispatchMessage(&m);
  }
  void Command(UINT id) {
    HWND window = control->GetSafeHwnd();
    input->Call([window, id] { PostMessage(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); });
  }
  KvDabebaseSystemVariable& Variables() {
    return control->GetDocument()->GetDatabase()->imp()->SysVar();
  }
  // The snap mode is a field of its own; the other variables are kept by name.
  bool SetVariable(const wchar_t* name, int value) {
    if (CString(name) != _T("OSMODE")) return Variables().SetSysVar(name, value);
    Variables().SetOSmode(value);
    return true;
  }
  int Variable(const wchar_t* name) {
    if (CString(name) == _T("OSMODE")) return Variables().GetOSmode();
    int value = -1;
    EXPECT_TRUE(Variables().GetSysVar(name, value)) << CStringA(name).GetString();
    return value;
  }

  COcxDlg* control = nullptr;
  std::unique_ptr<InputInjector> input;
};

// A control's document hears its view's mouse through its cursor manager from the start: a move
// shows the drawing point under the cursor on the status bar and places the cross-hair there.
TEST_F(ControlMessages, AMouseMoveInTheViewShowsTheDrawingPointUnderIt) {
  COcxDoc* doc = control->GetDocument();
  QyGePoint3d before;
  EXPECT_FALSE(doc->Cursors().GetCursorDocPos(before));
  input->Move(120, 90);
  input->Clock(20);
  Pump();
  QyGePoint3d shown, at;
  doc->GetInformationFace()->GetCursorCoord(shown.x, shown.y, shown.z);
  ASSERT_TRUE(doc->Cursors().GetCursorDocPos(at));
  const KvViewData& view = *doc->ViewData();
  EXPECT_NEAR(shown.x, KvViewDataServices::VxToDx(view, 120, 90), 1e-9);
  EXPECT_NEAR(shown.y, KvViewDataServices::VyToDy(view, 120, 90), 1e-9);
  EXPECT_NEAR(at.x, shown.x, 1e-9);
  EXPECT_NEAR(at.y, shown.y, 1e-9);
}

// Esc and Enter pressed in the view never close the control, whose window stays shown.
TEST_F(ControlMessages, EscAndEnterLeaveTheControlOpen) {
  for (const int key : {VK_ESCAPE, VK_RETURN}) {
    SCOPED_TRACE(key);
    control->GetViewWnd()->SetFocus();
    input->Key(key);
    Pump();
    EXPECT_TRUE(IsWindow(control->GetSafeHwnd()));
    EXPECT_TRUE(control->IsWindowVisible());
  }
}

// A command id runs 10 ms after its click, from the timer; a second click before then replaces
// the first, so only the second runs. The jig's item ids go to its first handler, its object
// snap ids to the second, while a menu is held; an id no handler takes runs nothing and leaves no
// id pending.
TEST_F(ControlMessages, TwoClicksWithinTenMillisecondsRunTheSecondOnly) {
  ItemMenu items;
  OsnapMenu osnap;
  KvDrawIKvArx arx;
  arx.SetPopMenuCommandHandlers(control->GetDocument(), &items, &osnap);
  // The jig's ids are the entries of a menu held by the window.
  auto menu = std::make_unique<CMenu>();
  menu->CreatePopupMenu();
  control->PopMenuBarManager()->ShowMenu(std::move(menu), 0, 0, QyGePoint3d());
  const struct {
    UINT first, second;
    std::vector<UINT> items, osnap;
  } cases[] = {
      {17030, 17031, {17031}, {}},
      {17030, 18030, {}, {18030}},
      {18030, 5000, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    items.ids.clear();
    osnap.ids.clear();
    Command(c.first);
    input->Clock(5);
    Command(c.second);
    input->Clock(9);
    Pump();
    EXPECT_TRUE(items.ids.empty());
    EXPECT_TRUE(osnap.ids.empty());
    EXPECT_EQ(control->PendingCommandId(), c.second);
    input->Clock(1);
    input->Clock(100);
    Pump();
    EXPECT_EQ(items.ids, c.items);
    EXPECT_EQ(osnap.ids, c.osnap);
    EXPECT_EQ(control->PendingCommandId(), 0u);
  }
  EXPECT_EQ(arx.ClearPopMenuCommandHandlers(control->GetDocument()), 1);
  Command(17040);
  input->Clock(20);
  Pump();
  EXPECT_TRUE(items.ids.empty());
}

// The host's user timers: the plain one fires "Kv_UserTimer" with no argument, a numbered one
// "Kv_UserTimerEx" with its number, the id just below the numbered ones nothing.
TEST_F(ControlMessages, UserTimersFireTheirEvents) {
  Listener listener;
  const struct {
    UINT_PTR id;
    const wchar_t* name;
    std::vector<int> longs;
  } cases[] = {
      {24325, L"Kv_UserTimerEx", {1}},
      {25323, L"Kv_UserTimerEx", {999}},
      {24324, nullptr, {}},
      {24323, L"Kv_UserTimer", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    listener.events.clear();
    SetTimer(control->GetSafeHwnd(), c.id, 50, nullptr);
    input->Clock(50);
    Pump();
    KillTimer(control->GetSafeHwnd(), c.id);
    if (c.name == nullptr) {
      EXPECT_TRUE(listener.events.empty());
      continue;
    }
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0].name, CString(c.name));
    EXPECT_EQ(listener.events[0].longs, c.longs);
  }
}

// The object snap button takes snapping off with bit 0x4000 and puts it back; a drawing with no
// snap mode keeps 0 and opens the drafting settings on their object snap page, as does one with
// only the off bit. The other buttons toggle their variables (polar tracking its bit 8 only),
// and the user's drafting settings take the new dynamic input, tracking, snap and grid.
TEST_F(ControlMessages, StatusBarButtonsToggleTheirVariables) {
  ASSERT_NE(control->StatusBar(), nullptr);
  struct Settings : KvDraftingSettingsDialog {
    int DoModal(int page, KvDocArx* document, COcxDlg* owner) override {
      pages.push_back(page);
      EXPECT_EQ(document, owner->GetDocument());
      return IDCANCEL;
    }
    std::vector<int> pages;
  } settings;
  const KvScopedService<KvDraftingSettingsDialog> guard(&settings);
  const struct {
    UINT id;
    const wchar_t* variable;
    int before, after;
    std::function<bool()> kept;
    bool opensSettings = false;
  } cases[] = {
      {150, L"OSMODE", 37, 16421, nullptr},
      {150, L"OSMODE", 16421, 37, nullptr},
      {150, L"OSMODE", 33, 16417, nullptr},
      {150, L"OSMODE", 0, 0, nullptr, true},
      {150, L"OSMODE", 0x4000, 0, nullptr, true},
      {153, L"ORTHOMODE", 0, 1, nullptr},
      {153, L"ORTHOMODE", 1, 0, nullptr},
      {154, L"DYNINPUT", 0, 1, [] { return Kv::GetDynInput(); }},
      {155, L"DYNTRACE", 0, 1, [] { return Kv::GetDynTrace(); }},
      {156, L"LWDISPLAY", 1, 0, nullptr},
      {157, L"AUTOSNAP", 3, 11, [] { return Kv::GetAutoOsnap() == 11; }},
      {157, L"AUTOSNAP", 11, 3, [] { return Kv::GetAutoOsnap() == 3; }},
      {157, L"AUTOSNAP", 0x3F & ~8, 0x3F, [] { return Kv::GetAutoOsnap() == 0x3F; }},
      {158, L"GRIDMODE", 0, 1, [] { return Kv::GetGridMode(); }},
      {158, L"GRIDMODE", 1, 0, [] { return !Kv::GetGridMode(); }},
  };
  Kv::SetDynTrace(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    SCOPED_TRACE(c.before);
    ASSERT_TRUE(SetVariable(c.variable, c.before));
    settings.pages.clear();
    Command(c.id);
    Pump();
    EXPECT_EQ(Variable(c.variable), c.after);
    EXPECT_EQ(settings.pages, c.opensSettings ? std::vector<int>{0} : std::vector<int>{});
    if (c.kept) {
      EXPECT_TRUE(c.kept());
    }
  }
}

// A control made in run status 3 has no status bar, and its buttons do nothing.
TEST_F(ControlMessages, WithoutAStatusBarTheButtonsDoNothing) {
  Kv::SetRunStatus(static_cast<Kv::RunStatus>(3));
  COcxDlg* bare = Make();
  Kv::SetRunStatus(Kv::kRunStatusStart);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->StatusBar(), nullptr);
  KvDabebaseSystemVariable& variables = bare->GetDocument()->GetDatabase()->imp()->SysVar();
  variables.SetOSmode(33);
  ASSERT_TRUE(variables.SetSysVar(_T("ORTHOMODE"), 0));
  HWND window = bare->GetSafeHwnd();
  input->Call([window] {
    PostMessage(window, WM_COMMAND, MAKEWPARAM(150, 0), 0);
    PostMessage(window, WM_COMMAND, MAKEWPARAM(153, 0), 0);
  });
  Pump();
  int ortho = -1;
  EXPECT_TRUE(variables.GetSysVar(_T("ORTHOMODE"), ortho));
  EXPECT_EQ(ortho, 0);
  EXPECT_EQ(variables.GetOSmode(), 33);
}

// Full screen takes the control from its parent onto the desktop as a pop-up; toggled again it
// goes back to its parent, a child at its old place.
TEST_F(ControlMessages, FullScreenTwiceRestoresParentAndRectangle) {
  RECT before;
  control->GetWindowRect(&before);
  const DWORD style = control->GetStyle();
  control->SetFullScreen(7);
  EXPECT_TRUE(control->IsFullScreen());
  EXPECT_EQ(::GetParent(control->GetSafeHwnd()), ::GetDesktopWindow());
  EXPECT_NE(control->GetStyle() & WS_POPUP, 0u);
  EXPECT_EQ(control->GetStyle() & WS_CHILD, 0u);
  control->SetFullScreen(1);
  EXPECT_TRUE(control->IsFullScreen());
  control->SetFullScreen(2);
  EXPECT_FALSE(control->IsFullScreen());
  EXPECT_EQ(control->GetParent(), &host);
  EXPECT_EQ(control->GetStyle(), style);
  RECT after;
  control->GetWindowRect(&after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
  control->SetFullScreen(0);
  EXPECT_FALSE(control->IsFullScreen());
}

// The control's command line is the document's: what the command face prints reaches its
// history, and a drag of its splitter keeps the dragged height, below the 60 pixels the profile
// holds, with the view ending where the splitter begins.
TEST_F(ControlMessages, TheCommandLineShowsTheFaceAndKeepsTheDraggedHeight) {
  KvDrawData::Get().showCommandWindow = true;
  COcxDlg* shown = Make();
  KvDrawData::Get().showCommandWindow = false;
  ASSERT_NE(shown, nullptr);
  CCmdChildDlg* line = shown->CommandLine();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Face(), shown->GetDocument()->GetCmdFace());
  shown->GetDocument()->GetCmdFace()->AcutPrintf(_T("\nLINE\n"));
  EXPECT_NE(line->History().GetWindowText().Find(_T("LINE")), -1);
  ASSERT_NE(line->Splitter(), nullptr);
  RECT bar;
  line->Splitter()->GetWindowRect(&bar);
  input->SetView(line->Splitter()->GetSafeHwnd());
  input->LButtonDown(5, 1).Move(5, 500).LButtonUp(5, 500);
  Pump();
  RECT client, after;
  shown->GetClientRect(&client);
  POINT bottom{0, client.bottom};
  shown->ClientToScreen(&bottom);
  line->GetWindowRect(&after);
  EXPECT_LT(shown->GetCommandHeight(), COcxDlg::kMinCommandHeight);
  EXPECT_GE(shown->GetCommandHeight(), 10);
  EXPECT_EQ(after.bottom - after.top + line->Splitter()->Thickness(), shown->GetCommandHeight());
  line->Splitter()->GetWindowRect(&bar);
  // The command window sits on the status bar, when that is shown.
  RECT status{0, 0, 0, 0};
  if (shown->StatusBar() != nullptr && shown->StatusBar()->IsWindowVisible())
    shown->StatusBar()->GetWindowRect(&status);
  EXPECT_EQ(bar.top, bottom.y - (status.bottom - status.top) - shown->GetCommandHeight());
}

// A handler of the document's messages that keeps the command line's keys.
class KeyRecorder : public IIntelliCmd {
 public:
  explicit KeyRecorder(KvDocBase* document) : IIntelliCmd(document) {}
  BOOL CmdEditMsg(const MSG& msg) override {
    keys.push_back({msg.message, msg.wParam});
    return FALSE;
  }
  std::vector<std::pair<UINT, WPARAM>> keys;
};

// The full-screen keys' timers hand Esc or Enter, down then up, to the command line through the
// document's message manager, once.
TEST_F(ControlMessages, FullScreenKeyTimersHandTheKeyToTheCommandLine) {
  KeyRecorder recorder(control->GetDocument());
  KvMessageManager* manager = Kv::GetDocMessageManager(control->GetDocument());
  manager->RegistIntelliCmd(&recorder);
  const struct {
    UINT_PTR id;
    WPARAM key;
  } cases[] = {{COcxDlg::kFullScreenEscTimer, VK_ESCAPE},
               {COcxDlg::kFullScreenEnterTimer, VK_RETURN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    recorder.keys.clear();
    SetTimer(control->GetSafeHwnd(), c.id, 50, nullptr);
    input->Clock(49);
    Pump();
    EXPECT_TRUE(recorder.keys.empty());
    input->Clock(1);
    input->Clock(200);
    Pump();
    const std::vector<std::pair<UINT, WPARAM>> expected = {{WM_KEYDOWN, c.key}, {WM_KEYUP, c.key}};
    EXPECT_EQ(recorder.keys, expected);
  }
  manager->UnRegistIntelliCmd(&recorder);
}

// The dialog's own command ids run their command texts at once, which the command line shows;
// the refresh id runs nothing. Each first asks the windows inside the control, however deep, to
// bring their command states up to date.
TEST_F(ControlMessages, TheFixedIdsRunTheirCommandTexts) {
  class StateWindow : public CWnd {
   public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_IDLEUPDATECMDUI) ++refreshes;
      return CWnd::WindowProc(message, wParam, lParam);
    }
    int refreshes = 0;
  } inner;
  ASSERT_TRUE(
      inner.CreateEx(0, nullptr, nullptr, WS_CHILD, RECT{0, 0, 4, 4}, control->GetViewWnd(), 4711));
  const struct {
    UINT id;
    const wchar_t* echo;
  } cases[] = {{32771, L"Z"}, {32772, L"P"},     {32773, L"U"},    {32774, L"OPENDWG"},
               {4000, L"RE"}, {32776, L"ZOOMP"}, {32777, L"PLOT"}, {31223, nullptr}};
  CCmdFace* face = control->GetDocument()->GetCmdFace();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    face->ClearOutput();
    inner.refreshes = 0;
    Command(c.id);
    input->Clock(100);
    Pump();
    EXPECT_EQ(inner.refreshes, 1);
    if (c.echo == nullptr)
      EXPECT_TRUE(face->GetOutput().IsEmpty()) << CStringA(face->GetOutput()).GetString();
    else {
      // A registered command prints its own name as it runs, an unknown one is echoed as
      // typed: either way in some case of the command text.
      CString output = face->GetOutput();
      output.MakeUpper();
      EXPECT_NE(output.Find(c.echo), -1) << CStringA(face->GetOutput()).GetString();
    }
    EXPECT_EQ(control->PendingCommandId(), 0u);
  }
}

// A finished TArch conversion's result is loaded 100 ms after the worker's message, from the
// per-user temporary folder only; a path file the loader cannot use loads nothing, leaves the
// drawing as it was and says why in one debugger line.
class TzConvertedLoad : public ControlMessages {
 protected:
  void SetUp() override {
    ControlMessages::SetUp();
    shared = std::make_unique<kvtest::TempFolder>("kvtzshared");
    Kv::SetKvTzTmpFileDir(shared->Path().c_str());
  }
  void TearDown() override {
    for (const std::string& file : made) std::remove(file.c_str());
    Kv::SetKvTzTmpFileDir("");
    shared.reset();
    ControlMessages::TearDown();
  }
  // Writes the path file of the drawing's name.
  void PathFile(const CString& drawing, const std::string& content) {
    const std::string md5 = KvT::getMd5(
        WinWideToMultiByte(std::wstring_view(drawing.GetString(), drawing.GetLength()), 936));
    kvtest::WriteFile(shared->File("kvtzpath_" + md5 + ".json"), content);
  }
  // A DXF with one line made by ezdxf at the path; false without ezdxf.
  bool Drawing(const std::string& path) {
    made.push_back(path);
    const std::string script =
        "import ezdxf; d = ezdxf.new(); "
        "d.modelspace().add_line((0, 0), (10, 5)); d.saveas('" +
        path + "')";
    return std::system(("/usr/bin/python3 -c \"" + script + "\" >/dev/null 2>&1").c_str()) == 0;
  }
  int Blocks() {
    QyDbObjectPointer<QyDbSymbolTable> table(Database()->blockTableId(), QyDb::kForRead);
    QyDbSymbolTableIterator* walk = nullptr;
    int count = 0;
    if (table->newIterator(walk) == Qycore::eOk) {
      for (; !walk->done(); walk->step()) ++count;
      delete walk;
    }
    return count;
  }
  QyDbDatabase* Database() { return control->GetDocument()->GetDatabase(); }
  // Hands the drawing's conversion over and lets the timer fire.
  void Finish(const CString& drawing) {
    control->GetDocument()->PendingTzFile() = drawing;
    HWND window = control->GetSafeHwnd();
    input->Call([window] { PostMessage(window, COcxDlg::kTzConvertedMessage, 0, 0); });
    input->Clock(99);
    input->Clock(1);
    Pump();
  }
  std::unique_ptr<kvtest::TempFolder> shared;
  std::vector<std::string> made;
};

// The digest of the converted drawing in each case: its file is made in the per-user temporary
// folder, the case's copy (when it has one) in the shared folder.
TEST_F(TzConvertedLoad, OnlyAUsablePathFileLoadsTheResult) {
  const std::string digest = KvT::getMd5(std::to_string(reinterpret_cast<uintptr_t>(this)));
  const std::string own = WinTempFolder() + "kvtz_" + digest + ".result";
  // The converted drawing is read through the DWG module, which reads DXF by its content; the
  // whole build makes it beside the libraries, a build of this program alone may not.
  if (!HaveDwgModule()) GTEST_SKIP() << "the DWG module is not built";
  if (!Drawing(own)) GTEST_SKIP() << "python3-ezdxf is missing";
  const std::string sharedDigest = KvT::getMd5(digest);
  ASSERT_TRUE(Drawing(shared->File("kvtz_" + sharedDigest + ".result")));
  // A result the reader refuses: DWG content, unavailable here.
  const std::string dwgDigest = KvT::getMd5(sharedDigest);
  const std::string dwg = WinTempFolder() + "kvtz_" + dwgDigest + ".result";
  made.push_back(dwg);
  kvtest::WriteFile(dwg, std::string("AC1032") + std::string(200, '\0'));
  const struct {
    const char* what;
    std::string content;
    int blocks;
    bool debugLine;
  } cases[] = {
      {"not JSON", "{\"filemd5\": ", 0, true},
      {"an array", "[\"" + digest + "\"]", 0, true},
      {"a string", "\"" + digest + "\"", 0, true},
      {"a digest that climbs out of the folder", "{\"filemd5\": \"../../etc/" + digest + "\"}", 0,
       true},
      {"31 digits", "{\"filemd5\": \"" + digest.substr(1) + "\"}", 0, true},
      {"no digest", "{\"other\": 1}", 0, false},
      {"only in the shared folder", "{\"filemd5\": \"" + sharedDigest + "\"}", 0, false},
      {"refused by the reader", "{\"filemd5\": \"" + dwgDigest + "\"}", 0, true},
      {"usable", "{\"filemd5\": \"" + digest + "\"}", 1, false},
  };
  int drawing = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CString name = CString(_T("drawing")) + CString(std::to_string(++drawing).c_str());
    PathFile(name, c.content);
    const int before = Blocks();
    Database()->imp()->SetModifyed(true);
    WinDebugCapture debug;
    Finish(name);
    EXPECT_TRUE(control->GetDocument()->PendingTzFile().IsEmpty());
    EXPECT_EQ(Blocks() - before, c.blocks);
    EXPECT_EQ(Database()->imp()->IsModifyed(), c.blocks == 0);
    size_t lines = 0;
    for (const std::string& line : debug.Lines())
      lines += line.find("TArch result not loaded") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, c.debugLine ? 1u : 0u) << debug.Text();
    EXPECT_FALSE(KillTimer(control->GetSafeHwnd(), COcxDlg::kTzLoadTimer));
  }
  // A name beyond ASCII finds its path file by its digest in code page 936, as the drawing-file
  // module names it, whatever the ANSI code page is.
  kvtest::CodePageScope utf8(65001);
  const CString chinese(L"图纸");
  PathFile(chinese, "{\"filemd5\": \"" + digest + "\"}");
  const int before = Blocks();
  Finish(chinese);
  EXPECT_EQ(Blocks() - before, 1);
}

// While a command of the document runs the load waits; nothing pending loads nothing.
TEST_F(TzConvertedLoad, NothingPendingLoadsNothing) {
  const int before = Blocks();
  Finish(CString());
  EXPECT_EQ(Blocks(), before);
  EXPECT_FALSE(KillTimer(control->GetSafeHwnd(), COcxDlg::kTzLoadTimer));
}

}  // namespace
