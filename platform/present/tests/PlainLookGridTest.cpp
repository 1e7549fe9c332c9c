// The plain look of the property grid and of picture buttons: the grid's own rows in a flat
// frame, a toggle's picture with its transparent colour left out on the pressed face; and both
// on the screen under the presenter, where a person's click on the grid's value opens its edit.
#include <gtest/gtest.h>

#include <cairo/cairo.h>

#include <thread>

#include "platform/present/PlainLook.h"
#include "platform/present/tests/PresenterTestSupport.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/ui/CButtonST.h"
#include "platform/ui/CMFCPropertyGridCtrl.h"
#include "platform/ui/UiResources.h"
#include "platform/win/Module.h"

namespace {

// These are 0xRRGGBB, as in a cairo RGB24 pixel. A COLORREF keeps red in its low byte, so RGB(255,
// 0, 0) is 0x0000FF and can't be compared with kRed.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kPressedFace = 0xCCE4F7;

// A value drawn as a red block at the start of its column.
class RedValue : public CMFCPropertyGridProperty {
 public:
  RedValue() : CMFCPropertyGridProperty(_T("Colour"), COleVariant(_T("red"))) {}
  void OnDrawValue(CDC* dc, CRect rect) override {
    // The value rectangle leaves out the row's bottom line.
    dc->FillSolidRect(rect.left + 2, rect.top + 2, 12, rect.Height() - 4, RGB(255, 0, 0));
  }
};

// A frame with a grid of one group and a picture toggle, checked.
struct GridSite {
  bool Make(DWORD style, const RECT& rect) {
    picture.width = picture.height = 16;
    // Red inside a green border; green is the transparent colour.
    picture.pixels.assign(256, 0xFF00FF00u);
    // Rows and columns 4 to 11 give 8 * 8 = 64 red pixels, the number both tests count on the
    // toggle.
    for (int y = 4; y < 12; ++y)
      for (int x = 4; x < 12; ++x) picture.pixels[static_cast<size_t>(y) * 16 + x] = 0xFFFF0000u;
    if (!UiAddBitmapResource(module, 2005, picture)) return false;
    previous = AfxGetResourceHandle();
    // The picture is registered under this module, so the module becomes the resource handle
    // before SetBitmaps asks for 2005.
    AfxSetResourceHandle(module);
    if (!site.CreateEx(0, _T("KvPresentFrame"), _T("grid"), style, rect, nullptr, 0)) return false;
    if (!grid.Create(WS_CHILD | WS_VISIBLE, RECT{10, 40, 250, 240}, &site, 6474)) return false;
    grid.EnableHeaderCtrl(FALSE);
    grid.SetVSDotNetLook();
    // As in MFC, the grid owns the properties added to it, so value is a borrowed pointer, good
    // only while the grid keeps its rows.
    auto* group = new CMFCPropertyGridProperty(_T("General"));
    value = new RedValue;
    group->AddSubItem(value);
    grid.AddProperty(group);
    if (!toggle.Create(_T(""), WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, RECT{10, 10, 34, 34}, &site,
                       2012))
      return false;
    toggle.SetBitmaps(2005, RGB(0, 255, 0));
    toggle.SetCheck(BST_CHECKED);
    return true;
  }
  // Children go before their parent, and the old resource handle is back before the module's
  // resources are removed.
  ~GridSite() {
    toggle.DestroyWindow();
    grid.DestroyWindow();
    site.DestroyWindow();
    AfxSetResourceHandle(previous);
    UiRemoveModuleResources(module);
  }
  const HINSTANCE module = reinterpret_cast<HINSTANCE>(uintptr_t{0x6a11});
  HINSTANCE previous = nullptr;
  UiImage picture;
  CWnd site;
  CMFCPropertyGridCtrl grid;
  CButtonST toggle;
  RedValue* value = nullptr;
};

// The right and bottom edges are excluded. The top byte is masked off the sampled pixel but not
// off rgb, which must therefore have it zero.
template <typename At>
int Count(At at, const RECT& r, uint32_t rgb) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += (at(x, y) & 0xFFFFFF) == rgb ? 1 : 0;
  return n;
}

TEST(PlainLookGrid, TheGridShowsItsRowsInAFrameAndATogglesPictureSitsOnItsPressedFace) {
  UiResetThreadQueue();
  GridSite s;
  ASSERT_TRUE(s.Make(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300}));
  ASSERT_TRUE(UiPlainLookDraws(s.grid));
  ASSERT_TRUE(UiPlainLookDraws(s.toggle));
  s.grid.UpdateWindow();
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 240, 200);
  cairo_t* cr = cairo_create(image);
  UiPlainLookDraw(cr, s.grid);
  cairo_surface_flush(image);
  // It captures image by reference, so the same reader serves the toggle's picture once image is
  // reassigned below. The stride is in bytes, hence the row is found before the cast to 32-bit
  // pixels.
  const auto at = [&](int x, int y) {
    const auto* row =
        cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  };
  const CRect row = s.value->GetRect();
  const RECT value{s.grid.GetPropertyColumnWidth(), row.top, 240, row.bottom};
  // The block is 4 less than the value rectangle's height, itself one less than the row's: a
  // 20-pixel row gives 15 lines of 12 pixels, 180 in all.
  EXPECT_EQ(Count(at, value, kRed), 12 * (row.Height() - 5));
  EXPECT_EQ(at(0, 100), 0xA0A0A0u);
  cairo_destroy(cr);
  cairo_surface_destroy(image);

  image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 24, 24);
  cr = cairo_create(image);
  UiPlainLookDraw(cr, s.toggle);
  cairo_surface_flush(image);
  EXPECT_EQ(Count(at, RECT{0, 0, 24, 24}, kRed), 64);
  EXPECT_EQ(Count(at, RECT{0, 0, 24, 24}, kGreen), 0);
  // With the 16-pixel picture centred on the 24-pixel button its corner is at (4, 4), so this
  // point lies in the green border that must not be drawn.
  EXPECT_EQ(at(5, 5), kPressedFace);
  cairo_destroy(cr);
  cairo_surface_destroy(image);
  UiResetThreadQueue();
}

class PresenterGrid : public PresenterTest {};

TEST_F(PresenterGrid, TheGridAndTheToggleAreOnTheScreenAndAClickOpensTheValuesEdit) {
  GridSite s;
  ASSERT_TRUE(s.Make(WS_VISIBLE, RECT{100, 100, 400, 400}));
  presenter->Present();
  const uint32_t xid = presenter->XWindowOf(s.site.GetSafeHwnd());
  ASSERT_NE(xid, 0u);
  const kvtest::XWindowPixels pixels = kvtest::ReadXWindow(Display(), xid);
  ASSERT_EQ(pixels.width, 300);
  const auto at = [&](int x, int y) { return pixels.At(x, y); };
  const CRect row = s.value->GetRect();
  const int column = s.grid.GetPropertyColumnWidth();
  EXPECT_EQ(Count(at, RECT{10 + column, 40 + row.top, 250, 40 + row.bottom}, kRed),
            12 * (row.Height() - 5));
  EXPECT_EQ(Count(at, RECT{10, 10, 34, 34}, kRed), 64);
  EXPECT_EQ(pixels.At(15, 15), kPressedFace);

  // The click comes from a second thread because this one has to pump messages meanwhile. Screen x
  // adds the site's 100, the grid's 10, the column and 40 pixels into the value.
  std::thread person([&] {
    Xdotool({"mousemove", std::to_string(100 + 10 + column + 40),
             std::to_string(100 + 40 + (row.top + row.bottom) / 2), "click", "1"});
  });
  const bool editing = PumpUntil([&] { return s.value->IsInPlaceEditing() != FALSE; });
  // Joined before the assertion: a failed ASSERT_TRUE returns at once, and destroying a
  // std::thread that is still joinable terminates the program.
  person.join();
  ASSERT_TRUE(editing);
  EXPECT_EQ(s.value->GetInPlaceWnd()->GetWindowText(), CString(_T("red")));
}

}  // namespace
