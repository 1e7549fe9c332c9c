// The plain look of a tab control: every tab shows its text, and only the selected one is white.
#include <gtest/gtest.h>

#include <cairo/cairo.h>

#include "platform/present/PlainLook.h"
#include "platform/ui/CTabCtrl.h"

namespace {

// Flushes on each read, so a caller may draw and then sample without a flush of its own; cairo
// requires one before its pixel data is read directly.
uint32_t Pixel(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

// Dark pixels (text and frames; cairo smooths edges) and pixels of exactly one colour.
int Count(cairo_surface_t* s, const RECT& r, uint32_t rgb) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const uint32_t p = Pixel(s, x, y);
      const bool dark = ((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80;
      // Black is a switch here, not a colour to match: with rgb 0 a pixel of 0x7F7F7F counts,
      // while 0xFF0000 does not because its red is too bright.
      n += (rgb == 0 ? dark : p == rgb) ? 1 : 0;
    }
  return n;
}

TEST(PlainLookTabs, EveryTabShowsItsTextAndOnlyTheSelectedOneIsWhite) {
  UiResetThreadQueue();
  CWnd parent;
  ASSERT_TRUE(
      parent.CreateEx(0, _T("P"), _T(""), WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_VISIBLE, RECT{0, 0, 280, 150}, &parent, 7));
  tabs.InsertItem(0, _T("Snap"));
  tabs.InsertItem(1, _T("Polar"));
  tabs.InsertItem(2, _T("Grid"));
  // The middle tab is selected, so an unselected one is checked on either side of it.
  tabs.SetCurSel(1);
  ASSERT_TRUE(UiPlainLookDraws(tabs));
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 280, 150);
  cairo_t* cr = cairo_create(image);
  UiPlainLookDraw(cr, tabs);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    RECT r;
    ASSERT_TRUE(tabs.GetItemRect(i, &r));
    // The inset keeps the tab's outermost pixels out of both counts, so that dark frame lines
    // there don't pass for text and a white edge doesn't fail an unselected tab.
    const RECT inside{r.left + 2, r.top + 1, r.right - 2, r.bottom - 1};
    EXPECT_GT(Count(image, inside, 0x000000), 5);  // its text
    const int white = Count(image, inside, 0xFFFFFF);
    if (i == 1) {
      EXPECT_GT(white, 50);
    } else {
      EXPECT_EQ(white, 0);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(image);
  tabs.DestroyWindow();
  parent.DestroyWindow();
  UiResetThreadQueue();
}

}  // namespace
