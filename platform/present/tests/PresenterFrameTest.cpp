// The MDI frame under the presenter: the active child's picture fills the frame's window below
// the tab strip, and a person's click on the other tab brings its child forward.
#include <gtest/gtest.h>

#include <thread>

#include "platform/present/tests/PresenterTestSupport.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CXTPMDIFrameWnd.h"
#include "platform/ui/CXTPTabClientWnd.h"
#include "platform/ui/WinMessage.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

// Paints itself red, the next one made blue, and so on.
class ColourView : public CView {
  DECLARE_DYNCREATE(ColourView)

 public:
  ColourView() : m_colour(s_made++ % 2 == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255)) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) {
      CPaintDC dc(this);
      RECT r;
      GetClientRect(&r);
      dc.FillSolidRect(&r, m_colour);
      return 0;
    }
    return CView::WindowProc(message, wParam, lParam);
  }
  static int s_made;

 private:
  COLORREF m_colour;
};
int ColourView::s_made = 0;
IMPLEMENT_DYNCREATE(ColourView, CView)

class PresenterFrame : public PresenterTest {};

TEST_F(PresenterFrame, TheActiveChildIsShownAndAClickOnATabActivatesTheOther) {
  ColourView::s_made = 0;
  CWinApp app;
  CXTPMDIFrameWnd frame;
  ASSERT_TRUE(frame.LoadFrame(_T("frame"), RECT{100, 100, 500, 400}));
  app.m_pMainWnd = &frame;
  app.AddDocTemplate(new CMultiDocTemplate(128, RUNTIME_CLASS(CDocument),
                                           RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(ColourView)));
  CXTPTabClientWnd tabs;
  ASSERT_TRUE(tabs.Attach(&frame));
  app.OnFileNew();
  app.OnFileNew();
  ASSERT_EQ(tabs.GetItemCount(), 2);
  CMDIChildWnd* red = tabs.UiItem(0).child;

  presenter->Present();
  const uint32_t xid = presenter->XWindowOf(frame.GetSafeHwnd());
  ASSERT_NE(xid, 0u);
  kvtest::XWindowPixels pixels = kvtest::ReadXWindow(Display(), xid);
  ASSERT_EQ(pixels.width, 400);
  const int below = CXTPTabClientWnd::kTabHeight;
  EXPECT_EQ(pixels.At(200, below + 100), kBlue);
  EXPECT_EQ(pixels.At(5, below), kBlue);
  // The selected tab is white, the other grey, both above the child.
  const RECT first = tabs.UiItem(0).rect, second = tabs.UiItem(1).rect;
  EXPECT_EQ(pixels.At(second.right - 3, 3), 0xFFFFFFu);
  EXPECT_EQ(pixels.At(first.right - 3, 3), 0xE1E1E1u);

  std::thread person([&] {
    Xdotool({"mousemove", std::to_string(100 + first.left + 4), std::to_string(100 + 12), "click",
             "1"});
  });
  const bool activated = PumpUntil([&] { return frame.MDIGetActive() == red; });
  person.join();
  ASSERT_TRUE(activated);
  presenter->Present();
  pixels = kvtest::ReadXWindow(Display(), xid);
  EXPECT_EQ(pixels.At(200, below + 100), kRed);
  EXPECT_EQ(pixels.At(first.right - 3, 3), 0xFFFFFFu);
  tabs.Detach();
}

}  // namespace
