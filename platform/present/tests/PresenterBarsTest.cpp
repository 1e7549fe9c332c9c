// The plain look of the tool bar kit, drawn into a picture and shown under the presenter: a
// button's icon is found in the window's pixels, checked and disabled buttons look so, a click
// on a button reaches the site as its command, and a person chooses from nested menus of the
// menu bar.
#include <gtest/gtest.h>

#include <cairo/cairo.h>

#include <thread>

#include "platform/present/PlainLook.h"
#include "platform/present/tests/PresenterTestSupport.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CXTPCommandBars.h"
#include "platform/ui/CXTPControlPopup.h"
#include "platform/ui/CXTPDockingPaneManager.h"
#include "platform/ui/CXTPImageManager.h"
#include "platform/ui/CXTPMouseManager.h"
#include "platform/ui/CXTPStatusBar.h"
#include "platform/ui/UiPopupMenuWindow.h"
#include "platform/ui/WinMessage.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00;

UiImage Square(uint32_t rgb) {
  UiImage image;
  image.width = image.height = 16;
  image.pixels.assign(256, 0xFF000000u | rgb);
  // A transparent corner: the bar shows through it.
  image.pixels[0] = 0;
  return image;
}

// A site that records the commands it gets, and on its timer 55533 tells the kit that
// tracking is lost, noting whether a menu was open then.
class SiteWindow : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      commands.push_back(LOWORD(wParam));
      return 0;
    }
    if (message == WM_TIMER && wParam == 55533) {
      KillTimer(55533);
      trackingWhenLost = XTPMouseManager()->IsTracking();
      openWhenLost = UiPopupMenuWindow::OpenCount();
      XTPMouseManager()->SendTrackLost();
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> commands;
  bool trackingWhenLost = false;
  int openWhenLost = 0;
};

// How many pixels of the rectangle have exactly the colour, in an RGB24 picture or in pixels
// read from X.
template <typename At>
int Count(At at, const RECT& r, uint32_t rgb) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += (at(x, y) & 0xFFFFFF) == rgb ? 1 : 0;
  return n;
}

// A site with one tool bar of three icon buttons (red, checked green, disabled red) and a
// status bar.
struct BarsSite {
  bool Make(DWORD style, const RECT& rect) {
    if (!site.CreateEx(0, _T("KvPresentFrame"), _T("bars"), style, rect, nullptr, 0)) return false;
    bars.SetSite(&site);
    XTPImageManager()->SetIcon(Square(kRed), 3024, CSize(16, 16));
    XTPImageManager()->SetIcon(Square(kGreen), 3025, CSize(16, 16));
    XTPImageManager()->SetIcon(Square(kRed), 3026, CSize(16, 16));
    bar = bars.Add(_T("Draw"), xtpBarTop);
    for (int id : {3024, 3025, 3026})
      bar->GetControls()->Add(xtpControlButton, id)->SetStyle(xtpButtonIcon);
    bar->GetControls()->GetAt(1)->SetChecked(TRUE);
    bar->GetControls()->GetAt(2)->SetEnabled(FALSE);
    bar->GetControls()->Add(xtpControlButton, 3027, _T("Line"))->SetBeginGroup(TRUE);
    if (!status.Create(&site)) return false;
    const UINT ids[] = {4028, 150};
    status.SetIndicators(ids, 2);
    status.GetPane(0)->SetStyle(SBPS_STRETCH);
    status.GetPane(0)->SetText(_T("1.5,  -2,  0"));
    status.GetPane(1)->SetButton();
    status.GetPane(1)->SetText(_T("OSNAP"));
    status.GetPane(1)->SetChecked(TRUE);
    bars.SetStatusBar(&status);
    bars.RecalcLayout();
    return true;
  }
  ~BarsSite() {
    bars.RemoveAll();
    XTPImageManager()->RemoveAll();
    status.DestroyWindow();
    site.DestroyWindow();
  }
  SiteWindow site;
  CXTPCommandBars bars;
  CXTPToolBar* bar = nullptr;
  CXTPStatusBar status;
};

}  // namespace

TEST(PlainLookBars, ButtonsShowTheirIconsCheckedAndDisabledStatesAndPanesTheirTexts) {
  UiResetThreadQueue();
  BarsSite s;
  ASSERT_TRUE(s.Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}));
  ASSERT_TRUE(UiPlainLookDraws(*s.bar));
  ASSERT_TRUE(UiPlainLookDraws(s.status));
  const CRect barRect = s.bar->GetBarRect();
  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, barRect.Width(), barRect.Height());
  cairo_t* cr = cairo_create(image);
  UiPlainLookDraw(cr, *s.bar);
  cairo_surface_flush(image);
  const auto at = [&](int x, int y) {
    const auto* row =
        cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    return reinterpret_cast<const uint32_t*>(row)[x];
  };
  const CXTPControls& controls = *s.bar->GetControls();
  // The whole icon but its transparent corner, at its button.
  EXPECT_EQ(Count(at, controls.GetAt(0)->GetRect(), kRed), 255);
  EXPECT_EQ(Count(at, controls.GetAt(1)->GetRect(), kGreen), 255);
  // Checked: framed in the look's blue.
  EXPECT_GT(Count(at, controls.GetAt(1)->GetRect(), 0x0078D7), 40);
  // Disabled: faded, so no pixel keeps the icon's colour.
  EXPECT_EQ(Count(at, controls.GetAt(2)->GetRect(), kRed), 0);
  // Red at a third over the bar's grey: about (245, 156, 156).
  const CRect off = controls.GetAt(2)->GetRect();
  int faded = 0;
  for (int y = off.top; y < off.bottom; ++y)
    for (int x = off.left; x < off.right; ++x) {
      const uint32_t p = at(x, y) & 0xFFFFFF;
      const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF);
      faded += r >= 0xF0 && g >= 0x90 && g <= 0xA8 && (p & 0xFF) == static_cast<uint32_t>(g);
    }
  EXPECT_EQ(faded, 255);
  // The caption button shows its text.
  const CRect line = controls.GetAt(3)->GetRect();
  int dark = 0;
  for (int y = line.top; y < line.bottom; ++y)
    for (int x = line.left; x < line.right; ++x) dark += (at(x, y) & 0xFF) < 0x80 ? 1 : 0;
  EXPECT_GT(dark, 10);
  cairo_destroy(cr);
  cairo_surface_destroy(image);

  RECT client;
  s.status.GetClientRect(&client);
  image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, client.right, client.bottom);
  cr = cairo_create(image);
  UiPlainLookDraw(cr, s.status);
  cairo_surface_flush(image);
  // The checked button pane is pressed; the text pane is not.
  EXPECT_GT(Count(at, s.status.GetPane(1)->GetRect(), 0xCCE4F7), 100);
  EXPECT_EQ(Count(at, s.status.GetPane(0)->GetRect(), 0xCCE4F7), 0);
  cairo_destroy(cr);
  cairo_surface_destroy(image);
  UiResetThreadQueue();
}

class PresenterBars : public PresenterTest {};

TEST_F(PresenterBars, TheButtonsIconIsOnTheScreenAndAClickRunsItsCommand) {
  BarsSite s;
  ASSERT_TRUE(s.Make(WS_VISIBLE, RECT{100, 100, 500, 400}));
  CXTPDockingPaneManager panes;
  panes.InstallDockingPanes(&s.site);
  panes.CreatePane(1, RECT{0, 0, 120, 100}, xtpPaneDockRight)->SetTitle(_T("Layers"));
  panes.RecalcLayout(s.bars.RecalcLayout());
  presenter->Present();
  const uint32_t xid = presenter->XWindowOf(s.site.GetSafeHwnd());
  ASSERT_NE(xid, 0u);
  const kvtest::XWindowPixels pixels = kvtest::ReadXWindow(Display(), xid);
  ASSERT_EQ(pixels.width, 400);
  const auto at = [&](int x, int y) { return pixels.At(x, y); };
  // The bar sits at the top of the site: the first icon inside its button, 4 pixels in.
  const CRect first = s.bar->GetControls()->GetAt(0)->GetRect();
  EXPECT_EQ(Count(at, first, kRed), 255);
  EXPECT_EQ(pixels.At(first.left + 5, first.top + 4), kRed);
  EXPECT_EQ(Count(at, s.bar->GetControls()->GetAt(1)->GetRect(), kGreen), 255);
  // The docking pane's caption strip at the right.
  const CRect pane = panes.FindPane(1)->GetPaneRect();
  EXPECT_EQ(pixels.At(pane.left + 60, pane.top + 3), 0xD2DAE6u);

  // A person clicks the red button; the disabled one does nothing.
  const CRect off = s.bar->GetControls()->GetAt(2)->GetRect();
  std::thread person([&] {
    Xdotool({"mousemove", std::to_string(100 + off.left + 8), std::to_string(100 + off.top + 8),
             "click", "1"});
    Xdotool({"mousemove", std::to_string(100 + first.left + 8), std::to_string(100 + first.top + 8),
             "click", "1"});
  });
  const bool clicked = PumpUntil([&] { return !s.site.commands.empty(); });
  person.join();
  ASSERT_TRUE(clicked);
  EXPECT_EQ(s.site.commands, (std::vector<UINT>{3024}));
}

TEST_F(PresenterBars, APersonChoosesFromTheMenuBarsNestedMenus) {
  SiteWindow site;
  ASSERT_TRUE(site.CreateEx(0, _T("KvPresentFrame"), _T("menus"), WS_VISIBLE,
                            RECT{100, 100, 600, 500}, nullptr, 0));
  CXTPCommandBars bars;
  bars.SetSite(&site);
  CMenu menu;
  menu.CreatePopupMenu();
  CMenu* file = menu.AppendPopupMenu(L"File");
  file->AppendMenu(MF_STRING, 7024, L"Open");
  file->AppendMenu(MF_SEPARATOR);
  CMenu* recent = file->AppendPopupMenu(L"Recent");
  recent->AppendPopupMenu(L"More")->AppendMenu(MF_STRING, 7026, L"Third");
  CXTPMenuBar* menuBar = bars.SetMenu(_T("Main"), 4131);
  ASSERT_TRUE(menuBar->LoadMenu(&menu));
  bars.RecalcLayout();
  presenter->Present();
  // The menu opens below "File"; items are 22 pixels high from 2 down, a separator 8, a menu
  // 120 wide, and a sub-menu opens at its parent's right edge less 2, level with its item.
  const CRect title = menuBar->GetControls()->GetAt(0)->GetRect();
  const int x0 = 100 + title.left, y0 = 100 + title.bottom;
  const std::vector<std::string> shown{"search", "--sync", "--onlyvisible", "--classname",
                                       "#32768"};
  std::thread person([&] {
    Xdotool({"mousemove", std::to_string(100 + title.left + 5), std::to_string(100 + title.top + 5),
             "click", "1"});
    Xdotool(shown);
    Xdotool({"sleep", "0.3", "mousemove", std::to_string(x0 + 60), std::to_string(y0 + 43), "click",
             "1"});
    Xdotool({"sleep", "0.3", "mousemove", std::to_string(x0 + 118 + 60),
             std::to_string(y0 + 32 + 13), "click", "1"});
    Xdotool({"sleep", "0.3", "mousemove", std::to_string(x0 + 236 + 60),
             std::to_string(y0 + 34 + 13), "click", "1"});
  });
  const bool chosen = PumpUntil([&] { return !site.commands.empty(); }, 8000);
  person.join();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(site.commands, (std::vector<UINT>{7026}));
  bars.Remove(menuBar);
  site.DestroyWindow();
}

TEST_F(PresenterBars, LostTrackingClosesTheOpenMenusWithoutAChoice) {
  SiteWindow site;
  ASSERT_TRUE(site.CreateEx(0, _T("KvPresentFrame"), _T("lost"), WS_VISIBLE,
                            RECT{100, 100, 400, 300}, nullptr, 0));
  presenter->Present();
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 12024, L"One");
  menu.AppendPopupMenu(L"Sub")->AppendMenu(MF_STRING, 12025, L"Two");
  // The sub-menu is open as well when tracking is lost.
  std::thread person([&] {
    Xdotool({"search", "--sync", "--onlyvisible", "--classname", "#32768"});
    Xdotool({"sleep", "0.2", "mousemove", "210", "180", "click", "1"});
  });
  site.SetTimer(55533, 1200, nullptr);
  const int chosen = CXTPCommandBars::TrackPopupMenu(&menu, TPM_RETURNCMD, 150, 145, &site);
  person.join();
  EXPECT_EQ(chosen, 0);
  EXPECT_TRUE(site.trackingWhenLost);
  EXPECT_EQ(site.openWhenLost, 2);
  EXPECT_FALSE(XTPMouseManager()->IsTracking());
  site.DestroyWindow();
}
