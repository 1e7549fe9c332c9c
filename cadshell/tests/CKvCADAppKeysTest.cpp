// The application's own commands and keys, and the splash window: a key of the frame's table
// runs its command once, the About box and the print setup come from the application's
// commands, and the splash shows its picture in the middle of the screen until a key or a
// button over it.
#include <gtest/gtest.h>

#include "cadshell/CKvCADAboutDlg.h"
#include "cadshell/CKvCADApp.h"
#include "cadshell/CSplashOpt.h"
#include "cadshell/CSplashWnd.h"
#include "cadshell/KvCADResources.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMDIFrameWnd.h"
#include "platform/ui/SystemParameters.h"
#include "platform/ui/UiResources.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Module.h"

namespace {

// A frame that counts the commands its keys send it.
class CountingFrame : public CMDIFrameWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Only the low word is the command's id. The high word tells where the command came from and
    // differs between a key and a menu, so it is left out of the comparison.
    if (message == WM_COMMAND && LOWORD(wParam) == kCommand) {
      ++commands;
      return 0;
    }
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
  static constexpr WORD kCommand = 40001;
  int commands = 0;
};

class AppKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    ASSERT_TRUE(frame.LoadFrame(_T("frame"), RECT{0, 0, 400, 300}, WS_VISIBLE));
    // With FVIRTKEY as the only flag the entry means F8 alone, without Shift, Ctrl or Alt.
    const ACCEL entries[] = {{FVIRTKEY, VK_F8, CountingFrame::kCommand}};
    table = CreateAcceleratorTable(entries, 1);
    frame.m_hAccelTable = table;
    app.m_pMainWnd = &frame;
  }
  void TearDown() override {
    // The application is declared before the frame and so outlives it; its pointer is cleared
    // here. The frame lets go of the table before the table is destroyed.
    app.m_pMainWnd = nullptr;
    frame.m_hAccelTable = nullptr;
    DestroyAcceleratorTable(table);
  }
  MSG Key(UINT message, WPARAM key) {
    MSG msg{};
    msg.hwnd = frame.GetSafeHwnd();
    msg.message = message;
    msg.wParam = key;
    return msg;
  }

  CKvCADApp app;
  CountingFrame frame;
  HACCEL table = nullptr;
};

TEST_F(AppKeysTest, AKeyOfTheFramesTableRunsItsCommandOnce) {
  MSG press = Key(WM_KEYDOWN, VK_F8);
  // TRUE says the message has been used up and must not be dispatched as well. The count is right
  // at once, without a message loop.
  EXPECT_TRUE(app.PreTranslateMessage(&press));
  EXPECT_EQ(frame.commands, 1);
  // Other keys and other messages go on to the windows untranslated.
  MSG other = Key(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_FALSE(app.PreTranslateMessage(&other));
  // The release must not count, or one stroke of the key would run the command twice.
  MSG release = Key(WM_KEYUP, VK_F8);
  EXPECT_FALSE(app.PreTranslateMessage(&release));
  MSG move = Key(WM_MOUSEMOVE, 0);
  EXPECT_FALSE(app.PreTranslateMessage(&move));
  EXPECT_EQ(frame.commands, 1);
  EXPECT_FALSE(app.PreTranslateMessage(nullptr));
}

TEST_F(AppKeysTest, TheAboutBoxAndThePrintSetupAreTheApplicationsCommands) {
  // The steps are laid down before the command, because the box is modal: OnCmdMsg returns only
  // after the script has read the version line and closed the box.
  UiDialogScript script;
  CString version;
  script.Then([&version](CDialog& d) {
    // If the line is missing the text stays empty, and the comparison with VersionText below
    // fails.
    if (CWnd* line = d.GetDlgItem(CKvCADAboutDlg::kVersionText)) version = line->GetWindowText();
  });
  script.End(IDOK);
  EXPECT_TRUE(app.OnCmdMsg(CKvCADApp::kAboutCommand, nullptr));
  ASSERT_FALSE(script.Dialogs().empty());
  EXPECT_EQ(script.Dialogs()[0].templateId, CKvCADAboutDlg::IDD);
  EXPECT_EQ(script.Dialogs()[0].caption, CString(L"关于 CAD柯维画图"));
  EXPECT_EQ(version, CKvCADAboutDlg::VersionText());
  // Position 0 means the line starts with this text; the build number behind it is left open.
  EXPECT_EQ(version.Find(L"版本 6.0.b (build "), 0);
  // No step is left over, so the box really ran the script to its end.
  EXPECT_EQ(script.Pending(), 0u);
  // The commands answer as enabled; an id the application lacks is not its own.
  UiCmdUIState about(CKvCADApp::kAboutCommand);
  // With a state object the call asks whether the command can run; it doesn't run it.
  EXPECT_TRUE(app.OnCmdMsg(CKvCADApp::kAboutCommand, &about));
  EXPECT_TRUE(about.enabled);
  UiCmdUIState setup(CKvCADApp::kPrintSetupCommand);
  EXPECT_TRUE(app.OnCmdMsg(CKvCADApp::kPrintSetupCommand, &setup));
  EXPECT_FALSE(app.OnCmdMsg(57602, nullptr));
}

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    // The resources belong to the process, so a picture added by another test is removed before
    // each test as well as after it.
    UiRemoveModuleResources(AfxGetResourceHandle());
  }
  void TearDown() override { UiRemoveModuleResources(AfxGetResourceHandle()); }
};

TEST_F(SplashTest, WithoutItsPictureThereIsNoWindow) {
  CSplashWnd splash;
  EXPECT_FALSE(splash.LoadPicture());
  EXPECT_FALSE(splash.Create(nullptr));
  EXPECT_EQ(splash.GetSafeHwnd(), nullptr);
}

TEST_F(SplashTest, ItShowsThePictureInTheMiddleOfTheScreen) {
  KvCADAddProgramResources();
  UiImage picture;
  // The picture is fetched by the id the window itself uses and serves as the measure for the size
  // and the pixels below.
  ASSERT_TRUE(UiFindBitmapResource(AfxGetResourceHandle(), CSplashWnd::kBitmapId, &picture));
  CSplashWnd splash;
  ASSERT_TRUE(splash.LoadPicture());
  ASSERT_TRUE(splash.Create(nullptr));
  EXPECT_TRUE(splash.IsWindowVisible());
  CRect placed;
  splash.GetWindowRect(&placed);
  EXPECT_EQ(placed.Width(), picture.width);
  EXPECT_EQ(placed.Height(), picture.height);
  // The tolerance of 1 covers the halves lost in whole-number division. A picture 481 wide on a
  // screen of 1024 starts at 271, and its middle comes to 271 + 240 = 511 against 512.
  EXPECT_NEAR(placed.left + placed.Width() / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR(placed.top + placed.Height() / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  EXPECT_TRUE((splash.GetExStyle() & WS_EX_TOOLWINDOW) != 0);
  // Painted 1:1 at once.
  CBitmap* shown = splash.WindowPicture();
  ASSERT_NE(shown, nullptr);
  const UiImage pixels = shown->ToImage();
  ASSERT_EQ(pixels.width, picture.width);
  // The mask compares the three colour bytes and ignores the top one.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{100, 60}, std::pair{240, 183}})
    EXPECT_EQ(pixels.At(x, y) & 0xFFFFFF, picture.At(x, y) & 0xFFFFFF) << x << "," << y;
}

TEST_F(SplashTest, AKeyOrAButtonOverItEndsIt) {
  KvCADAddProgramResources();
  const UINT ending[] = {WM_KEYDOWN,     WM_SYSKEYDOWN,    WM_LBUTTONDOWN,   WM_RBUTTONDOWN,
                         WM_MBUTTONDOWN, WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN};
  for (UINT message : ending) {
    // Each message needs a window of its own, since the one before has ended its window.
    CSplashWnd splash;
    ASSERT_TRUE(splash.LoadPicture());
    ASSERT_TRUE(splash.Create(nullptr));
    MSG move{splash.GetSafeHwnd(), WM_MOUSEMOVE, 0, 0, 0, {}};
    // Moving the mouse is the counter-example: the message goes on and the window stays.
    EXPECT_FALSE(splash.PreTranslateMessage(&move));
    EXPECT_NE(splash.GetSafeHwnd(), nullptr);
    MSG msg{splash.GetSafeHwnd(), message, 0, 0, 0, {}};
    // TRUE keeps the key or click from being handled a second time by a window, and the splash is
    // already gone when the call returns.
    EXPECT_TRUE(splash.PreTranslateMessage(&msg)) << message;
    EXPECT_EQ(splash.GetSafeHwnd(), nullptr) << message;
  }
}

TEST_F(SplashTest, TheApplicationDeletesItOnce) {
  KvCADAddProgramResources();
  CKvCADApp app;
  auto window = std::make_unique<CSplashWnd>();
  ASSERT_TRUE(window->LoadPicture());
  ASSERT_TRUE(window->Create(nullptr));
  // The handle is noted now because the pointer is empty once the window has been moved into the
  // options.
  const HWND shown = window->GetSafeHwnd();
  // The application owns the options from here on, and they own the window, so deleting them must
  // destroy the window too.
  app.splashOptions = new CSplashOpt(std::move(window));
  app.DeleteSplash();
  EXPECT_EQ(app.splashOptions, nullptr);
  EXPECT_FALSE(IsWindow(shown));
  // A second call finds a null pointer and must do nothing.
  app.DeleteSplash();
}

}  // namespace
