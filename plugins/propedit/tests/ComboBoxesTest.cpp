// The editors' owner-drawn lists: the font list's order and its SHX and TrueType entries over a
// font folder and font families of the test's own, and the pictures the three lists draw for
// their items (icon, colour swatch, ellipsis) in the items' pixels.
#include <gtest/gtest.h>

#include <vector>

#include "drawcore/control/KvDraw.h"
#include "kernel/fonts/tests/ShxFontWriter.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/SystemParameters.h"
#include "platform/ui/UiFontFamilies.h"
#include "platform/ui/UiResources.h"
#include "platform/win/Module.h"
#include "plugins/propedit/CFontComboBox.h"
#include "plugins/propedit/CKvComboBox.h"
#include "plugins/propedit/CMyColorComboBox.h"
#include "drawcore/control/tests/ControlTestSupport.h"

namespace {

using KvPropEdit::CFontComboBox;
using KvPropEdit::CKvComboBox;
using KvPropEdit::CMyColorComboBox;

class ComboBoxes : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    ShxTest::Shape h;
    h.code = 'H';
    h.commands = {0x40};
    ShxTest::Shape wide;
    wide.code = 0x8140;
    wide.commands = {0x40};
    for (const char* name : {"txt.shx", "romans.shx"})
      ASSERT_TRUE(
          ShxTest::WriteFile(folder->File(name), ShxTest::ShapeFile(ShxTest::Description(), {h})));
    ASSERT_TRUE(ShxTest::WriteFile(folder->File("hztxt.shx"),
                                   ShxTest::Bigfont(ShxTest::Description(), {wide})));
    ASSERT_TRUE(ShxTest::WriteFile(folder->File("unicode.shx"),
                                   ShxTest::Unifont(ShxTest::Description(), {h})));
    KvDraw::SetShxFileDir(CString(folder->Path().c_str()));
    const std::vector<UiFontFamily> families = {
        {_T("Zeta Sans"), TRUETYPE_FONTTYPE, VARIABLE_PITCH, {ANSI_CHARSET}},
        {_T("宋体"), TRUETYPE_FONTTYPE, FIXED_PITCH, {ANSI_CHARSET, GB2312_CHARSET}},
        {_T("Arial"), TRUETYPE_FONTTYPE, VARIABLE_PITCH, {ANSI_CHARSET, EASTEUROPE_CHARSET}},
        // Named as a listed shape font without its extension, and as the start of one.
        {_T("romans"), TRUETYPE_FONTTYPE, VARIABLE_PITCH, {ANSI_CHARSET}},
        {_T("Uni"), TRUETYPE_FONTTYPE, VARIABLE_PITCH, {ANSI_CHARSET}},
        {_T("Fixed"), RASTER_FONTTYPE, FIXED_PITCH, {ANSI_CHARSET}},
        {_T("Outline"), 0, VARIABLE_PITCH, {ANSI_CHARSET}},
    };
    UiSetFontFamilies(&families);
    ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 400},
                                static_cast<CWnd*>(nullptr), 0));
  }
  void TearDown() override {
    parent.DestroyWindow();
    UiSetFontFamilies(nullptr);
    KvDraw::SetShxFileDir(CString());
    ControlTest::TearDown();
  }
  // Draws item `index` of the box into a picture of the item's size; its pixel at (x, y).
  struct Picture {
    CBitmap bitmap;
    CDC dc;
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
  };
  static void Draw(CComboBox& box, int index, int width, Picture& p, UINT state = 0) {
    p.bitmap.CreateCompatibleBitmap(nullptr, width, 16);
    p.dc.CreateCompatibleDC(nullptr);
    p.dc.SelectObject(&p.bitmap);
    DRAWITEMSTRUCT draw{
        ODT_COMBOBOX,      0,     static_cast<UINT>(index), ODA_DRAWENTIRE,        state,
        box.GetSafeHwnd(), &p.dc, RECT{0, 0, width, 16},    box.GetItemData(index)};
    box.DrawItem(&draw);
  }
  CWnd parent;
};

// Shape fonts, then unicode fonts, then the TrueType families by face name; big fonts, fonts
// that are no TrueType and families a listed shape font already names are left out, and a
// family of several character sets comes once. Filling again frees and lists anew.
TEST_F(ComboBoxes, TheFontListHoldsShapeThenUnicodeThenTrueTypeFonts) {
  CFontComboBox fonts;
  ASSERT_TRUE(fonts.Create(WS_CHILD | CBS_DROPDOWN | 0x0C, RECT{0, 0, 200, 300}, &parent, 2002));
  EXPECT_EQ(fonts.GetStyle() & 0x22F, 0x223u);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    fonts.FillFonts();
    struct Expected {
      const TCHAR* text;
      int kind;
    } const expected[] = {
        {_T("romans.shx"), 1}, {_T("txt.shx"), 1},   {_T("unicode.shx"), 2},
        {_T("Arial"), 3},      {_T("Zeta Sans"), 3}, {_T("宋体"), 3},
    };
    ASSERT_EQ(fonts.GetCount(), 6);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      CString text;
      fonts.GetLBText(i, text);
      EXPECT_EQ(text, CString(expected[i].text));
      const CFontComboBox::FontEntry* entry = fonts.GetFontEntry(i);
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->kind, expected[i].kind);
      EXPECT_EQ(entry->name, CString(expected[i].text));
    }
    EXPECT_EQ(fonts.GetFontEntry(2)->fileName, CString(_T("unicode.shx")));
    EXPECT_TRUE(fonts.GetFontEntry(0)->fileName.IsEmpty());
    EXPECT_EQ(CString(fonts.GetFontEntry(5)->logFont.lfFaceName), CString(_T("宋体")));
    EXPECT_EQ(fonts.GetFontEntry(5)->logFont.lfPitchAndFamily & 0x3, FIXED_PITCH);
  }
  fonts.DestroyWindow();
}

// The three lists' pictures: the font list's icon of the kind (none without bitmap 2002), the
// colour list's swatch (colour 7 split white below, black above the diagonal, framed black),
// and a text too long for the item cut with an ellipsis.
TEST_F(ComboBoxes, ItemsShowTheirIconSwatchAndEllipsis) {
  CMyColorComboBox colours;
  ASSERT_TRUE(colours.Create(WS_CHILD | CBS_DROPDOWNLIST, RECT{0, 0, 150, 300}, &parent, 3));
  EXPECT_EQ(colours.GetStyle() & CBS_OWNERDRAWVARIABLE, CBS_OWNERDRAWVARIABLE);
  const int white = colours.AddColorIndex(7);
  const int red = colours.AddColorIndex(1);
  const int byLayer = colours.AddColorIndex(256);
  EXPECT_EQ(colours.GetItemHeight(white), 16);
  CString text;
  colours.GetLBText(byLayer, text);
  EXPECT_EQ(text, CString(_T("ByLayer")));
  QyCmColor seven;
  seven.setColorIndex(7);
  EXPECT_EQ(colours.GetItemData(white), seven.color());
  {
    Picture p;
    Draw(colours, white, 150, p);
    EXPECT_EQ(p.At(6, 12), RGB(255, 255, 255));  // below the diagonal
    EXPECT_EQ(p.At(13, 6), RGB(0, 0, 0));        // above it
    EXPECT_EQ(p.At(5, 9), RGB(0, 0, 0));         // the frame
    EXPECT_EQ(p.At(14, 12), RGB(0, 0, 0));
    EXPECT_EQ(p.At(17, 8), GetSysColor(COLOR_WINDOW));
  }
  {
    Picture p;
    Draw(colours, red, 150, p, ODS_SELECTED);
    EXPECT_EQ(p.At(9, 9), RGB(255, 0, 0));
    EXPECT_EQ(p.At(3, 9), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(p.At(21, 1), GetSysColor(COLOR_HIGHLIGHT));
  }

  CKvComboBox heights;
  ASSERT_TRUE(heights.Create(WS_CHILD | CBS_DROPDOWN, RECT{0, 0, 60, 300}, &parent, 2006));
  const int longText = heights.AddString(_T("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
  {
    Picture p;
    Draw(heights, longText, 60, p);
    // The ellipsis's dots at the right end, the background at the end of the area.
    int dark = 0;
    for (int x = 40; x < 60; ++x)
      for (int y = 0; y < 16; ++y) dark += p.At(x, y) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_GT(dark, 0);
    EXPECT_LT(dark, 30);
  }

  CFontComboBox fonts;
  ASSERT_TRUE(fonts.Create(WS_CHILD, RECT{0, 0, 150, 300}, &parent, 2002));
  EXPECT_EQ(fonts.Icons().GetImageCount(), 0);  // no bitmap 2002 in the tests' resources
  fonts.FillFonts();
  {
    Picture p;
    Draw(fonts, 0, 150, p);
    for (int x = 0; x < 18; ++x) EXPECT_EQ(p.At(x, 8), GetSysColor(COLOR_WINDOW)) << x;
  }
  fonts.DestroyWindow();
  heights.DestroyWindow();
  colours.DestroyWindow();
}

// With bitmap 2002 the kinds' icons come from it, its pure green shown through: icon 0 for
// TrueType, 1 for shape fonts (and lines without an entry), 2 for unicode fonts.
TEST_F(ComboBoxes, TheFontListsIconsComeFromItsBitmap) {
  const HINSTANCE module = reinterpret_cast<HINSTANCE>(uintptr_t{0x2002});
  UiImage strip;
  strip.width = 48;
  strip.height = 16;
  strip.pixels.assign(48 * 16, 0xFF00FF00u);
  const uint32_t colours[] = {0xFFFF0000u, 0xFF0000FFu, 0xFF800080u};
  for (int icon = 0; icon < 3; ++icon)
    for (int y = 4; y < 12; ++y)
      for (int x = 4; x < 12; ++x)
        strip.pixels[static_cast<size_t>(y) * 48 + icon * 16 + x] = colours[icon];
  ASSERT_TRUE(UiAddBitmapResource(module, 2002, strip));
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(module);
  {
    CFontComboBox fonts;
    AfxSetResourceHandle(previous);
    UiRemoveModuleResources(module);
    ASSERT_EQ(fonts.Icons().GetImageCount(), 3);
    ASSERT_TRUE(fonts.Create(WS_CHILD, RECT{0, 0, 150, 300}, &parent, 2002));
    fonts.FillFonts();
    const int none = fonts.AddString(_T("no entry"));
    struct Case {
      int index;
      COLORREF icon;
    } const cases[] = {
        {0, RGB(0, 0, 255)}, {2, RGB(128, 0, 128)}, {3, RGB(255, 0, 0)}, {none, RGB(0, 0, 255)}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.index);
      Picture p;
      Draw(fonts, c.index, 150, p);
      // The icon at x 4, one pixel below the item's top; its green corner shows the window.
      EXPECT_EQ(p.At(4 + 8, 1 + 8), c.icon);
      EXPECT_EQ(p.At(4 + 1, 1 + 1), GetSysColor(COLOR_WINDOW));
    }
    fonts.DestroyWindow();
  }
}

}  // namespace
