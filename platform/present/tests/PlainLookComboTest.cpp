// The plain look of a combo box: the field shows the chosen item beside a drop arrow, and the
// open list marks its selection; an owner-drawn combo shows its owner's pictures in that frame.
#include <gtest/gtest.h>

#include <cairo/cairo.h>

#include "platform/present/PlainLook.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/UiComboDropList.h"

namespace {

// The flush finishes pending drawing before the bytes are read directly. Rows are found by the
// stride, which can be wider than the pixels need, and the mask drops the unused top byte of an
// RGB24 pixel. Nothing checks x and y, so they must lie inside the image.
uint32_t Pixel(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

// Black counts every dark pixel: cairo smooths the edges of text and shapes.
int CountIn(cairo_surface_t* s, int x0, int y0, int x1, int y1, uint32_t rgb) {
  // The right and bottom edges are not counted, as with a RECT: 2 to 100 covers 98 columns.
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = Pixel(s, x, y);
      const bool dark = ((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80;
      n += (rgb == 0 ? dark : p == rgb) ? 1 : 0;
    }
  return n;
}

// Gives each test a visible parent window and a thread queue that is reset before and after, so
// that one test's messages do not reach the next.
class PlainLookCombo : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    ASSERT_TRUE(parent.CreateEx(0, _T("P"), _T(""), WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300},
                                nullptr, 0));
  }
  void TearDown() override {
    // The parent goes before the reset, so that anything its destruction leaves in the queue is
    // cleared as well.
    parent.DestroyWindow();
    UiResetThreadQueue();
  }
  CWnd parent;
};

TEST_F(PlainLookCombo, TheFieldShowsTheChoiceBesideADropArrowAndTheListMarksItsSelection) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE, RECT{10, 10, 210, 150}, &parent, 5));
  for (const TCHAR* item : {_T("One"), _T("Two"), _T("Three")}) combo.AddString(item);
  combo.SetCurSel(1);
  ASSERT_TRUE(UiPlainLookDraws(combo));
  // As large as the combo's rectangle: 210 - 10 = 200 by 150 - 10 = 140.
  cairo_surface_t* field = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 140);
  cairo_t* cr = cairo_create(field);
  UiPlainLookDraw(cr, combo);
  const RECT f = combo.UiFieldRect();
  // The arrow is looked for right of the field, where no item text belongs. A lower bound is used
  // rather than an exact count because smoothed edges change how many pixels are dark.
  EXPECT_GT(CountIn(field, f.right, 0, 199, f.bottom + 3, 0x000000), 8);         // the arrow
  EXPECT_GT(CountIn(field, f.left, f.top, f.left + 40, f.bottom, 0x000000), 3);  // "Two"
  cairo_destroy(cr);
  cairo_surface_destroy(field);

  // The open list is a window of its own, so it is looked up by its handle and drawn into a second
  // image with its own coordinates. It has to be open before its window and item rectangles are
  // asked for.
  combo.ShowDropDown(TRUE);
  CWnd* list = CWnd::FromHandlePermanent(combo.UiDropListWindow());
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(UiPlainLookDraws(*list));
  RECT lr;
  list->GetClientRect(&lr);
  cairo_surface_t* drop = cairo_image_surface_create(CAIRO_FORMAT_RGB24, lr.right, lr.bottom);
  cr = cairo_create(drop);
  UiPlainLookDraw(cr, *list);
  const RECT second = combo.UiListItemRect(1), first = combo.UiListItemRect(0);
  // The strip is 98 pixels wide, so more than 100 marked pixels means more than one full row in
  // the selection colour.
  EXPECT_GT(CountIn(drop, 2, second.top, 100, second.bottom, 0x0078D7), 100);
  // The unselected item must show none of that colour; its top row of pixels is left out of the
  // count.
  EXPECT_EQ(CountIn(drop, 2, first.top + 1, 100, first.bottom, 0x0078D7), 0);
  cairo_destroy(cr);
  cairo_surface_destroy(drop);
  combo.ShowDropDown(FALSE);
  combo.DestroyWindow();

  CComboBox owned;
  ASSERT_TRUE(
      owned.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, RECT{0, 0, 100, 100}, &parent, 6));
  // Only checks that the plain look takes on an owner-drawn combo; this one is not visible and is
  // not drawn here.
  EXPECT_TRUE(UiPlainLookDraws(owned));
}

// The owner's drawing of the field, as the window's picture holds it, inside the plain frame and
// beside the drop arrow; the open list shows the owner's items.
TEST_F(PlainLookCombo, AnOwnerDrawnComboShowsItsOwnPicturesInThePlainFrame) {
  // Solid red differs from the grey frame and the dark arrow checked below, so a red pixel points
  // to DrawItem.
  struct Owned : CComboBox {
    void DrawItem(LPDRAWITEMSTRUCT draw) override {
      draw->pDC->FillSolidRect(&draw->rcItem, RGB(255, 0, 0));
    }
  } owned;
  ASSERT_TRUE(owned.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VISIBLE,
                           RECT{10, 10, 210, 150}, &parent, 6));
  owned.AddString(_T("One"));
  owned.SetCurSel(0);
  // SendMessage returns only after the paint is done, so the window's picture holds the owner's
  // drawing before UiPlainLookDraw shows it.
  owned.SendMessage(WM_PAINT);
  cairo_surface_t* field = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 140);
  cairo_t* cr = cairo_create(field);
  UiPlainLookDraw(cr, owned);
  const RECT f = owned.UiFieldRect();
  // The middle of the field is well away from the frame and the arrow, so the exact colour can be
  // compared.
  EXPECT_EQ(Pixel(field, (f.left + f.right) / 2, (f.top + f.bottom) / 2), 0xFF0000u);
  EXPECT_GT(CountIn(field, f.right, 0, 199, f.bottom + 3, 0x000000), 8);  // the arrow
  EXPECT_EQ(Pixel(field, 0, 0), 0x7A7A7Au);                               // the frame
  cairo_destroy(cr);
  cairo_surface_destroy(field);
  owned.ShowDropDown(TRUE);
  CWnd* list = CWnd::FromHandlePermanent(owned.UiDropListWindow());
  ASSERT_NE(list, nullptr);
  // The list has a picture of its own, so it needs its own paint; the combo's does not fill it.
  list->SendMessage(WM_PAINT);
  RECT lr;
  list->GetClientRect(&lr);
  cairo_surface_t* drop = cairo_image_surface_create(CAIRO_FORMAT_RGB24, lr.right, lr.bottom);
  cr = cairo_create(drop);
  UiPlainLookDraw(cr, *list);
  const RECT item = owned.UiListItemRect(0);
  // Taken at half the item's height, away from its edges.
  EXPECT_EQ(Pixel(drop, 20, (item.top + item.bottom) / 2), 0xFF0000u);
  cairo_destroy(cr);
  cairo_surface_destroy(drop);
  // The list is closed while its combo still exists.
  owned.ShowDropDown(FALSE);
  owned.DestroyWindow();
}

}  // namespace
