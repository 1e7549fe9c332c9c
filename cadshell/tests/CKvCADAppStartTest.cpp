// The application's start-up and shut-down followed headless: every call to the systems around
// it, in order, with the answers that steer it (sub-processes, failures, a pending update, a
// kept placement) and the command line's switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cadshell/CKvCADApp.h"
#include "cadshell/CSplashOpt.h"
#include "cadshell/KvCADResources.h"
#include "cadshell/tests/RecordingAppServices.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Profile.h"

namespace {

class AppStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    WinSetProfilePath(folder.File("profile.ini"));
    // The recording services must be in place before InitInstance, which makes its calls to the
    // surrounding systems through them.
    app.UiSetServices(&services);
  }
  void TearDown() override {
    // This also runs after tests that have shut the application down themselves, so ExitInstance
    // has to bear being called twice.
    app.ExitInstance();
    WinSetProfilePath("");
  }
  BOOL Start(std::vector<CString> arguments = {}) {
    // InitInstance reads the arguments, so they are set first.
    app.UiSetArguments(std::move(arguments));
    return app.InitInstance();
  }
  bool Called(const std::string& line) const {
    return std::find(services.calls.begin(), services.calls.end(), line) != services.calls.end();
  }
  // The calls from the first one that starts with the text on.
  std::vector<std::string> CallsFrom(const std::string& first) const {
    // The text is compared with whole recorded lines, so it has to include the call's arguments.
    // If no line matches, the result is empty, which is why callers check the size before they
    // index it.
    auto it = std::find(services.calls.begin(), services.calls.end(), first);
    return std::vector<std::string>(it, services.calls.end());
  }

  kvtest::TempFolder folder{"appstart"};
  // The services are declared before the application and so are destroyed after it.
  RecordingAppServices services;
  CKvCADApp app;
};

TEST_F(AppStartTest, TheBrowserProcessStartsEverythingInOrder) {
  ASSERT_TRUE(Start());
  // The full sequence of a plain start. Process kind 1 goes on past ExecuteProcess, where the
  // other kinds stop, and with no kept placement the frame is shown by two calls at the end.
  const std::vector<std::string> expected = {
      "InitCommonControls",
      "ExecuteProcess 1",
      "OleInit",
      "Debug CKvCADApp::InitInstance1.1",
      "FileExists /home/user/KvCADQuickCommand.txt",
      "SetAppCodePage 936",
      "InitDrawing",
      "InitLog",
      "SetLogPath /logs/ KvCADCloud",
      "InitProfileSection KvCloud",
      "Debug CKvCADApp::InitInstance1.2",
      "SetDrawGridLine 1",
      "UpdateDecision",
      "MakeSplash",
      "SetTheme 4",
      "SetDefaultDwgVersion 31",
      "SetAutoShowCommandWindows 1",
      "EnableCustomDeskCommandWindow 1",
      "EnableUndo 1",
      "EnableOleShow 1",
      "EnablePropertyEditWindow 1",
      "EnableClipboard 1",
      "ShowRulerWindow 0 1",
      "SetUsingPathDrawSolid 1",
      "UseNewLineTypeAlgorithm 1",
      "SetHighQualityTTf 1",
      "SetDisplayPrecision 400",
      "Debug CKvCADApp::InitInstance1.3",
      "RegisterAdvancedTools",
      "LoadModule propedit",
      "SetMouseRButtonEnter 0",
      "SetUseOCSWorldDraw 1",
      "LoadModule cadpublic",
      "LoadModule annotate",
      "LoadModule cadtools",
      "WriteLog [                     ]",
      "WriteLog [CKvCADApp::InitInstance1.4]",
      "PublicTrace KvCADAppStart",
      "SetNewLayoutSaveStrategy 1",
      "CorrectPrintPageMargin 1",
      "SetCorrectPrintValue 2",
      "RegisterBatchPrintMark",
      "AddEditorReactor",
      "StartUsageRecorder",
      "RegisterPublicInterface",
      "RemoveCommand SysCmd _OpenWebDwg",
      "CreateMainFrame",
      "OpenBrowserPane",
      "ProcessShellCommand 0",
      "ActivateBrowserPane",
      "AddUsageFeature FileNew",
      "RestorePlacement",
      "ShowFrame 3",
      "ShowFrame 5",
  };
  // The lists are compared whole, so a call that is added, dropped or moved fails the test. A
  // deliberate change to the start has to be entered above at its exact place.
  EXPECT_EQ(services.calls, expected);
  EXPECT_TRUE(app.desktopStarted);
  EXPECT_NE(app.m_pMainWnd, nullptr);
  EXPECT_EQ(app.m_registryKey, CString(_T("KvCloud")));
  // One template, for drawings: File New never offers another kind.
  ASSERT_EQ(app.UiDocTemplates().size(), 1u);
  EXPECT_EQ(app.UiDocTemplates()[0]->m_nIDResource, CKvCADApp::kDocumentResource);
  ASSERT_NE(app.GetRecentFileList(), nullptr);
}

TEST_F(AppStartTest, TheShutDownEndsTheServicesAroundTheDrawingSystemInOrder) {
  ASSERT_TRUE(Start());
  // The calls of the start are dropped, so the list below holds the shut-down alone.
  services.calls.clear();
  EXPECT_EQ(app.ExitInstance(), 0);
  const std::vector<std::string> expected = {"DeleteCloudServices", "UnInitDrawing",
                                             "DeleteAfterDrawing", "ShutdownBrowser",
                                             "DeleteNetServices"};
  EXPECT_EQ(services.calls, expected);
  EXPECT_FALSE(app.desktopStarted);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(AppStartTest, SubProcessesEndAtOnceWithTheBrowserLibrarysAnswer) {
  struct Case {
    const wchar_t* type;
    int kind;
    int answer;
  };
  // The renderer has a kind of its own, and the other two types share kind 3. The 7 shows that the
  // library's answer is passed on as it is and not turned into 0 or 1.
  const Case cases[] = {
      {L"--type=renderer", 2, 0}, {L"--type=gpu-process", 3, 0}, {L"--type=utility", 3, 7}};
  for (const Case& c : cases) {
    // The same application and record serve all the rows, so the calls of the row before must go
    // first.
    services.calls.clear();
    services.processAnswer = c.answer;
    // InitInstance returns the library's answer itself, so a result other than zero doesn't mean
    // the desktop is running: the utility row gives 7 with desktopStarted false.
    EXPECT_EQ(Start({c.type}), c.answer) << c.type;
    const std::vector<std::string> expected = {"InitCommonControls",
                                               "ExecuteProcess " + std::to_string(c.kind)};
    EXPECT_EQ(services.calls, expected) << c.type;
    EXPECT_EQ(app.StartFailureStatus(), c.answer);
    EXPECT_FALSE(app.desktopStarted);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // Nothing was started, so the shut-down ends nothing of the drawing system.
    app.ExitInstance();
    // The shut-down goes by what was started: with desktopStarted false it leaves the drawing
    // system and the cloud services alone.
    EXPECT_FALSE(Called("UnInitDrawing"));
    EXPECT_FALSE(Called("DeleteCloudServices"));
  }
}

TEST_F(AppStartTest, FailuresEndTheStartWhereTheyHappen) {
  struct Case {
    const char* name;
    void (*fail)(RecordingAppServices&);
    const char* lastCall;
    bool started;
  };
  // The last column divides the failures. OLE and the drawing system fail before the desktop
  // counts as started, so there is nothing to end. The frame and the shell command fail after it,
  // so the shut-down must still end the drawing system.
  const Case cases[] = {
      {"ole", [](RecordingAppServices& s) { s.oleAnswer = false; },
       "MessageBox OLE 初始化失败。请确保 OLE 库是正确的版本。", false},
      {"drawing", [](RecordingAppServices& s) { s.drawingAnswer = false; },
       "MessageBox 绘图系统启动失败。", false},
      {"frame", [](RecordingAppServices& s) { s.frameAnswer = false; }, "CreateMainFrame", true},
      {"shell", [](RecordingAppServices& s) { s.shellAnswer = false; }, "ProcessShellCommand 1",
       true},
  };
  for (const Case& c : cases) {
    // Fresh services for each row, so that one row's failure doesn't carry over into the next.
    RecordingAppServices local;
    c.fail(local);
    app.UiSetServices(&local);
    app.UiSetArguments({L"/tmp/plan.dxf"});
    EXPECT_FALSE(app.InitInstance()) << c.name;
    ASSERT_FALSE(local.calls.empty());
    // The failing step, or the message about it, is the last call: nothing further is started
    // after it.
    EXPECT_EQ(local.calls.back(), c.lastCall) << c.name;
    EXPECT_EQ(app.StartFailureStatus(), 1) << c.name;
    EXPECT_EQ(app.desktopStarted, c.started) << c.name;
    // Cleared so that the search below sees only what the shut-down calls.
    local.calls.clear();
    // The shut-down has to run inside the loop, while the local services it calls still exist.
    app.ExitInstance();
    const bool ended =
        std::find(local.calls.begin(), local.calls.end(), "UnInitDrawing") != local.calls.end();
    EXPECT_EQ(ended, c.started) << c.name;
  }
  // The last local services are gone by now. TearDown calls ExitInstance once more and needs
  // services that are still alive.
  app.UiSetServices(&services);
}

TEST_F(AppStartTest, TheCommandLineNamesTheStartCommandAndTheFile) {
  ASSERT_TRUE(Start({L"--startcmd=KvC_Line", L"/tmp/plan.dxf"}));
  EXPECT_EQ(app.startCommand, CString(L"KvC_Line"));
  // The switch isn't taken for a file: only the argument without dashes becomes the file to open.
  EXPECT_EQ(services.shellCommand, CCommandLineInfo::FileOpen);
  EXPECT_EQ(services.shellFile, CString(L"/tmp/plan.dxf"));
  EXPECT_TRUE(Called("AddUsageFeature FileOpen"));
  // A switch other than the type leaves this an ordinary browser process.
  EXPECT_TRUE(Called("ExecuteProcess 1"));
}

// The browser pane comes back in front only for a plain start: a file or a start command keeps
// the drawing in front.
TEST_F(AppStartTest, ThePaneActiveAtTheLastCloseIsActivatedOnlyWithoutAFileOrACommand) {
  struct Case {
    std::vector<CString> arguments;
    bool asked;
    const char* feature;
  };
  // The pane was active at the last close in each row, so only the arguments make the difference.
  // A plain start records OpenCloud in place of a new file; a start command without a file still
  // records FileNew.
  const Case cases[] = {
      {{}, true, "AddUsageFeature OpenCloud"},
      {{L"--startcmd=KvC_Line"}, false, "AddUsageFeature FileNew"},
      {{L"/tmp/plan.dxf"}, false, "AddUsageFeature FileOpen"},
  };
  for (const Case& c : cases) {
    RecordingAppServices local;
    local.paneWasActive = true;
    app.UiSetServices(&local);
    app.UiSetArguments(c.arguments);
    ASSERT_TRUE(app.InitInstance());
    // Counted, not just searched for, so a second activation would fail as well.
    EXPECT_EQ(std::count(local.calls.begin(), local.calls.end(), "ActivateBrowserPane"),
              c.asked ? 1 : 0);
    EXPECT_EQ(std::count(local.calls.begin(), local.calls.end(), c.feature), 1) << c.feature;
    EXPECT_NE(app.browserTemplate, nullptr);
    app.ExitInstance();
  }
  // The fixture's services return before TearDown, because the local ones ended with the loop.
  app.UiSetServices(&services);
}

TEST_F(AppStartTest, SwitchesAreReadAsTheBrowserLibraryReadsThem) {
  struct Case {
    std::vector<CString> arguments;
    const wchar_t* value;
    bool found;
  };
  // One dash or two will do, and the value runs from the first equals sign to the end, so a=b
  // stays whole. A switch without a value is found with an empty text. The name must match in
  // full, and without a dash it isn't a switch.
  const Case cases[] = {
      {{L"--startcmd=Kv_A"}, L"Kv_A", true},
      {{L"-startcmd=Kv_B", L"x.dxf"}, L"Kv_B", true},
      {{L"--startcmd"}, L"", true},
      {{L"--startcmd=a=b"}, L"a=b", true},
      {{L"--startcommand=Kv_C", L"startcmd=Kv_D"}, L"", false},
      {{}, L"", false},
  };
  for (const Case& c : cases) {
    // It starts as the opposite of what is expected, so the test passes only if SwitchValue writes
    // the flag in both cases.
    bool found = !c.found;
    EXPECT_EQ(CKvCADApp::SwitchValue(c.arguments, L"startcmd", &found), CString(c.value));
    EXPECT_EQ(found, c.found) << c.value;
  }
  EXPECT_EQ(CKvCADApp::KindOf({L"plan.dxf"}), CKvCADApp::kBrowserProcess);
  EXPECT_EQ(CKvCADApp::KindOf({L"--type=renderer"}), CKvCADApp::kRenderProcess);
  // A type switch with an empty value still counts as given, so this isn't the browser process.
  EXPECT_EQ(CKvCADApp::KindOf({L"--type="}), CKvCADApp::kOtherProcess);
}

TEST_F(AppStartTest, AKeptPlacementIsShownAsItWas) {
  // With the placement restored, only the last of the two ShowFrame calls of a plain start
  // remains.
  services.placementAnswer = true;
  ASSERT_TRUE(Start());
  const std::vector<std::string> tail = {"RestorePlacement", "ShowFrame 5"};
  EXPECT_EQ(CallsFrom("RestorePlacement"), tail);
}

TEST_F(AppStartTest, TheQuickCommandFileAndThePendingUpdateAreTakenWhenThere) {
  services.quickFileThere = true;
  services.updateAnswer = true;
  ASSERT_TRUE(Start());
  const std::vector<std::string> quick = CallsFrom("FileExists /home/user/KvCADQuickCommand.txt");
  // The size is checked first because the list is empty when the file was never looked for.
  ASSERT_GE(quick.size(), 2u);
  EXPECT_EQ(quick[1], "SetQuickCommandFile /home/user/KvCADQuickCommand.txt");
  const std::vector<std::string> update = CallsFrom("UpdateDecision");
  ASSERT_GE(update.size(), 2u);
  // The dialog comes directly after the decision and so ahead of the splash, which is the next
  // call when no update is pending.
  EXPECT_EQ(update[1], "ShowUpdateDialog");
}

TEST_F(AppStartTest, WhenTheFrameIsGoneTheProgramEndsAndTheSplashGoesWithIt) {
  ASSERT_TRUE(Start());
  // The splash needs its picture from the program's resources; without them LoadPicture fails.
  KvCADAddProgramResources();
  auto window = std::make_unique<CSplashWnd>();
  ASSERT_TRUE(window->LoadPicture());
  ASSERT_TRUE(window->Create(nullptr));
  // Taken before the move below empties the pointer, so that the window can still be looked up
  // after its owner is gone.
  const HWND splash = window->GetSafeHwnd();
  app.splashOptions = new CSplashOpt(std::move(window));
  // Messages left by creating the windows are dropped, so the first one found after the closing is
  // what the closing itself posted.
  UiResetThreadQueue();
  // Closed before the frame's splash timer: a splash left shown would keep the loop waiting.
  ASSERT_TRUE(app.m_pMainWnd->DestroyWindow());
  // Destroying the frame must delete the splash as part of the same call, before any message is
  // fetched.
  EXPECT_EQ(app.splashOptions, nullptr);
  EXPECT_FALSE(IsWindow(splash));
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  // The quit message is what ends the message loop, and so the program.
  EXPECT_EQ(msg.message, WM_QUIT);
}

}  // namespace
