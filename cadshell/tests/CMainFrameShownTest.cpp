// The main frame as a person sees it: on a private Xvfb display through the presenter, read back
// over the test's own connection. The caption, the navigation bar, the tab of a drawing and the
// advanced-tools pane are all drawn in the frame's one X window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "cadshell/CMainFrame.h"
#include "cadshell/KvAdvancedToolsDialogToolbar.h"
#include "cadshell/KvLoginStatus.h"
#include "cadshell/cloud/KvCADSeverConfigThread.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "drawcore/control/KvDraw.h"
#include "platform/present/UiPresenter.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/testing/XvfbDisplay.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CXTPToolBar.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

namespace {

// The pixels of the rectangle (frame client coordinates) that differ plainly from its most
// common colour: strokes of text and lines on a flat background.
int InkIn(const kvtest::XWindowPixels& pixels, const CRect& area) {
  const uint32_t background = pixels.At(area.right - 2, area.bottom - 2);
  int ink = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const uint32_t colour = pixels.At(x, y);
      int sum = 0;
      for (int shift : {0, 8, 16}) {
        sum += std::abs(static_cast<int>((colour >> shift) & 0xFF) -
                        static_cast<int>((background >> shift) & 0xFF));
      }
      if (sum > 120) ++ink;
    }
  }
  return ink;
}

class MainFrameShown : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    WinSetProfilePath(folder / "profile.ini");
    ASSERT_TRUE(KvDraw::InitKvDraw());
    presenter = std::make_unique<UiPresenter>(xvfb.Name().c_str());
    ASSERT_TRUE(presenter->Connected());
    presenter->Install();
    app.AddDocTemplate(new CMultiDocTemplate(130, RUNTIME_CLASS(CDocument),
                                             RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CView)));
    ASSERT_TRUE(KvCADDockingToolbarManager::getInstance()->Regist(&tools));
  }
  void TearDown() override {
    if (frame != nullptr) app.CloseAllDocuments(FALSE);
    frame.reset();
    app.m_pMainWnd = nullptr;
    presenter.reset();
    KvCADDockingToolbarManager::DeleteInstance();
    KvCADSeverConfigThread::DeleteInstance();
    KvLoginStatus::DeleteInstance();
    KvDraw::UnInitKvDraw();
    UiSetVirtualScreen(1920, 1080);
    UiResetThreadQueue();
    WinSetProfilePath("");
  }
  // The messages are pumped (the presenter's waits bounded by a thread timer) until `done`
  // holds.
  bool PumpUntil(const std::function<bool()>& done, int limitMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    const UINT_PTR tick = SetTimer(nullptr, 0, 100, nullptr);
    MSG msg{};
    while (!done() && std::chrono::steady_clock::now() < end) {
      if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!UiPreTranslateMessage(&msg)) DispatchMessage(&msg);
        continue;
      }
      presenter->Present();
      if (!UiGetThreadInputSource()->ApplyNextStep()) break;
    }
    KillTimer(nullptr, tick);
    presenter->Present();
    return done();
  }
  kvtest::XWindowPixels Pixels() const { return kvtest::ReadXWindow(xvfb.Name(), window); }
  // The rectangle of a child window in the frame's client coordinates.
  CRect InFrame(CWnd& child) const {
    CRect rect;
    child.GetWindowRect(&rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    for (POINT& corner : corners) frame->ScreenToClient(&corner);
    return CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  }

  kvtest::XvfbDisplay xvfb;
  kvtest::TempFolder folder{"kvframeshown"};
  KvCADSeverConfigThread::WorkScope noNetwork{[](const std::atomic<bool>&) {}};
  std::unique_ptr<UiPresenter> presenter;
  CWinApp app;
  KvAdvancedToolsDialogToolbar tools;
  std::unique_ptr<CMainFrame> frame;
  uint32_t window = 0;
};

TEST_F(MainFrameShown, DrawsItsCaptionBarTabAndPaneInOneWindow) {
  frame = std::make_unique<CMainFrame>();
  ASSERT_TRUE(frame->LoadFrame(L"", RECT{40, 40, 1040, 740}, WS_VISIBLE));
  app.m_pMainWnd = frame.get();
  CDocument* document = app.UiDocTemplates().front()->OpenDocumentFile(nullptr);
  ASSERT_NE(document, nullptr);
  document->SetTitle(L"plan.dxf");
  presenter->Present();
  window = presenter->XWindowOf(frame->GetSafeHwnd());
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(PumpUntil([&] { return Pixels().width > 0; }));
  // The caption timer has put the drawing's title after the frame's.
  ASSERT_TRUE(PumpUntil([&] { return frame->GetWindowText().Find(L" - plan.dxf") > 0; }, 3000));
  const kvtest::XWindowPixels pixels = Pixels();
  if (::testing::Test::HasFailure())
    pixels.WritePng(::testing::TempDir() + "cadshell_main_frame.png");

  // The X window's title follows the frame's text.
  const std::string expected = WinWideToMultiByte(frame->GetWindowText().GetString(), CP_UTF8);
  std::string title;
  const auto shownTitle = [&] {
    title.clear();
    kvtest::RunWithDisplay(xvfb.Name(), {"xdotool", "getwindowname", std::to_string(window)},
                           &title);
    title = title.substr(0, title.find('\n'));
    return title == expected;
  };
  EXPECT_TRUE(PumpUntil(shownTitle, 3000)) << title;
  EXPECT_EQ(title.rfind(WinWideToMultiByte(CMainFrame::BuildTitle().GetString(), CP_UTF8), 0), 0u);

  // The navigation bar's captions, the drawing's tab and the pane's caption and buttons.
  CXTPToolBar* bar = frame->GetNavigationToolBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_GT(InkIn(pixels, bar->GetBarRect()), 40);
  EXPECT_GT(InkIn(pixels, InFrame(frame->GetTabClient())), 20);
  CXTPDockingPane* pane = frame->GetDockingPaneManager()->FindPane(L"高级工具");
  ASSERT_NE(pane, nullptr);
  const CRect paneRect = pane->GetPaneRect();
  EXPECT_EQ(paneRect.Width(), KvAdvancedToolsDialogToolbar::kPaneWidth);
  EXPECT_GT(InkIn(pixels, paneRect), 100);
}

}  // namespace
