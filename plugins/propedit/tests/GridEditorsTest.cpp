// The grid's own entries: the colour entry's list, its "varies" state and its commits; the
// coordinate entries' button and a picked point shown through their group; the vertex marker's
// cross in the pixels of the view's device context.
#include <gtest/gtest.h>

#include <vector>

#include "cadapi/database/KvColorInformation.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/ui/CMFCPropertyGridCtrl.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/UiResources.h"
#include "platform/win/Module.h"
#include "plugins/propedit/CDynamicDrawPoint.h"
#include "plugins/propedit/CKvGridColorProperty.h"
#include "plugins/propedit/CKvGridCoordProperty.h"
#include "plugins/propedit/CMyColorComboBox.h"
#include "plugins/propedit/CoordinateGroup.h"
#include "plugins/propedit/PaletteMessages.h"
#include "plugins/propedit/PropEditResources.h"

namespace {

using namespace KvPropEdit;

// The palette's place: records the grid's reports and the editors' requests.
class Palette : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == AFX_WM_PROPERTY_CHANGED) {
      auto* entry = reinterpret_cast<CMFCPropertyGridProperty*>(lParam);
      changed.push_back(entry);
      if (auto* coord = dynamic_cast<CKvGridCoordProperty*>(entry))
        pointSetWhenChanged = coord->group != nullptr && coord->group->pointSet;
      return 0;
    }
    if (message == WM_PE_OTHERCOLOR || message == WM_PE_PICKPOINT) {
      requests.push_back({message, reinterpret_cast<CMFCPropertyGridProperty*>(lParam)});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  struct Request {
    UINT message;
    CMFCPropertyGridProperty* entry;
  };
  std::vector<CMFCPropertyGridProperty*> changed;
  std::vector<Request> requests;
  bool pointSetWhenChanged = false;
};

CString ColorText(const QyCmColor& color) {
  CString text;
  uint32_t rgb = 0;
  Kv::qyedGetColorInformation(color, text, rgb);
  return text;
}

QyCmColor Index(int index) {
  QyCmColor color;
  color.setColorIndex(static_cast<uint16_t>(index));
  return color;
}

class GridEditors : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    ASSERT_TRUE(palette.CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 400},
                                 static_cast<CWnd*>(nullptr), 0));
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 260, 300}, &palette, 6474));
    grid.EnableHeaderCtrl(FALSE);
    group = new CMFCPropertyGridProperty(_T("基本"));
    grid.AddProperty(group);
  }
  void TearDown() override {
    grid.DestroyWindow();
    palette.DestroyWindow();
    FreeButtonBitmap();
    ControlTest::TearDown();
  }
  CKvGridColorProperty* AddColour(const QyCmColor& color, bool varies) {
    auto* entry = new CKvGridColorProperty(_T("颜色"), color, _T("修改对象的颜色"));
    entry->AllowEdit(FALSE);
    entry->AddOption(_T("其它颜色..."));
    entry->varies = varies;
    group->AddSubItem(entry);
    grid.AdjustLayout();
    return entry;
  }
  // Picks the list's line with the text, as a click in the dropped list does.
  static void Choose(CKvGridColorProperty* entry, const CString& text) {
    CComboBox* list = entry->GetComboWnd();
    ASSERT_NE(list, nullptr);
    const int line = list->FindStringExact(-1, text.GetString());
    ASSERT_NE(line, CB_ERR) << text;
    list->SetCurSel(line);
    entry->OnSelectCombo();
  }
  COLORREF Pixel(int x, int y) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(grid.WindowPicture());
    return dc.GetPixel(x, y);
  }
  Palette palette;
  CMFCPropertyGridCtrl grid;
  CMFCPropertyGridProperty* group = nullptr;
};

// The list holds by layer, by block, the seven standard colours, the current colour when it is
// none of them, and the line that asks for another colour last; the current one is selected.
TEST_F(GridEditors, TheColourListHoldsTheStandardColoursTheCurrentOneAndTheChoiceLine) {
  QyCmColor trueColour;
  trueColour.setRGB(10, 20, 30);
  struct Case {
    QyCmColor color;
    bool added;
  } const cases[] = {{Index(3), false}, {Index(256), false}, {Index(40), true}, {trueColour, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ColorText(c.color));
    CKvGridColorProperty* entry = AddColour(c.color, false);
    ASSERT_TRUE(grid.EditItem(entry));
    auto* list = dynamic_cast<CMyColorComboBox*>(entry->GetComboWnd());
    ASSERT_NE(list, nullptr);
    std::vector<CString> expected;
    for (int index : {256, 0, 1, 2, 3, 4, 5, 6, 7}) expected.push_back(ColorText(Index(index)));
    if (c.added) expected.push_back(ColorText(c.color));
    expected.push_back(_T("选择颜色..."));
    ASSERT_EQ(list->GetCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      list->GetLBText(i, text);
      EXPECT_EQ(text, expected[static_cast<size_t>(i)]) << i;
    }
    CString current;
    list->GetLBText(list->GetCurSel(), current);
    EXPECT_EQ(current, ColorText(c.color));
    EXPECT_EQ(list->GetItemData(list->GetCount() - 1), 0x09000000u);
    EXPECT_EQ(list->GetStyle() & CBS_OWNERDRAWVARIABLE, CBS_OWNERDRAWVARIABLE);
    grid.EndEditItem(FALSE);
    CMFCPropertyGridProperty* gone = entry;
    grid.DeleteProperty(gone);
  }
}

// A merged row of different colours shows "*多种*" and a white swatch; any choice commits,
// even the colour it already holds, and ends the state. In a single row choosing the shown
// colour again reports nothing; another colour is reported and marks the entry changed. The
// choice line only asks the palette.
TEST_F(GridEditors, ColourChoicesReportChangesAndVariesForcesTheFirst) {
  CKvGridColorProperty* merged = AddColour(Index(1), true);
  EXPECT_EQ(merged->FormatProperty(), CString(_T("*多种*")));
  grid.RedrawWindow();
  const CRect row = merged->GetRect();
  const int left = grid.GetPropertyColumnWidth() + 1;
  // The swatch: the value's square shrunk by 3, then its top and left one more.
  EXPECT_EQ(Pixel(left + 6, row.top + 7), RGB(255, 255, 255));
  EXPECT_EQ(Pixel(left + 4, row.top + 7), RGB(0, 0, 0));
  ASSERT_TRUE(grid.EditItem(merged));
  // The edit leaves the swatch free: it starts right of it, 4 pixels on, less the edit margin.
  const CRect edit = [&] {
    RECT r;
    merged->GetInPlaceWnd()->GetWindowRect(&r);
    POINT corner{r.left, r.top};
    grid.ScreenToClient(&corner);
    return CRect(corner.x, corner.y, corner.x + (r.right - r.left), corner.y + (r.bottom - r.top));
  }();
  EXPECT_EQ(edit.left, grid.GetPropertyColumnWidth() + row.Height() + 4 - 2);
  EXPECT_EQ(edit.top, row.top + 2);
  EXPECT_EQ(edit.right, merged->GetButtonRect().left);
  Choose(merged, ColorText(Index(1)));
  ASSERT_EQ(palette.changed.size(), 1u);
  EXPECT_EQ(palette.changed[0], merged);
  EXPECT_FALSE(merged->varies);
  EXPECT_EQ(merged->FormatProperty(), ColorText(Index(1)));
  grid.EndEditItem(FALSE);

  CKvGridColorProperty* single = AddColour(Index(2), false);
  EXPECT_FALSE(single->IsValueChanged());
  ASSERT_TRUE(grid.EditItem(single));
  Choose(single, ColorText(Index(2)));
  EXPECT_EQ(palette.changed.size(), 1u);
  Choose(single, ColorText(Index(5)));
  ASSERT_EQ(palette.changed.size(), 2u);
  EXPECT_EQ(single->color.colorIndex(), 5);
  EXPECT_EQ(single->rgb, Kv::qyedGetRGB(Index(5)));
  EXPECT_TRUE(single->IsValueChanged());
  EXPECT_TRUE(single->IsModified());
  grid.RedrawWindow();
  EXPECT_EQ(Pixel(left + 8, single->GetRect().top + 8), static_cast<COLORREF>(single->rgb));

  Choose(single, _T("选择颜色..."));
  ASSERT_EQ(palette.requests.size(), 1u);
  EXPECT_EQ(palette.requests[0].message, WM_PE_OTHERCOLOR);
  EXPECT_EQ(palette.requests[0].entry, single);
  EXPECT_EQ(palette.changed.size(), 2u);
  EXPECT_EQ(single->color.colorIndex(), 5);
  single->ResetOriginalValue();
  EXPECT_FALSE(single->IsValueChanged());
}

// A picked point whose X text is the shown one changes only the Y and Z texts, and the grid
// hears of the last changed entry while the group holds the whole point.
TEST_F(GridEditors, APickedPointChangesOnlyTheDifferingTextsAndCommitsWhole) {
  auto* x = new CKvGridCoordProperty(_T("起点X"), _T("1.000"), _T(""), nullptr);
  auto* y = new CKvGridCoordProperty(_T("起点Y"), _T("2.000"), _T(""), nullptr);
  auto* z = new CKvGridCoordProperty(_T("起点Z"), _T("*多种*"), _T(""), nullptr);
  x->group = new CoordinateGroup;
  x->ownsGroup = true;
  y->group = z->group = x->group;
  x->group->x = x;
  x->group->y = y;
  x->group->z = z;
  for (auto* entry : {x, y, z}) group->AddSubItem(entry);
  grid.AdjustLayout();
  EXPECT_EQ(x->GetFlags() & AFX_PROP_HAS_BUTTON, AFX_PROP_HAS_BUTTON);

  struct Case {
    QyGePoint3d point;
    const TCHAR* texts[3];
    CKvGridCoordProperty* reported;  // null: nothing changed
  } const cases[] = {
      {QyGePoint3d(1.0, 5.25, 0.0), {_T("1.000"), _T("5.250"), _T("0.000")}, z},
      {QyGePoint3d(1.0, 6.0, 0.0), {_T("1.000"), _T("6.000"), _T("0.000")}, y},
      {QyGePoint3d(1.0, 6.0, 0.0), {_T("1.000"), _T("6.000"), _T("0.000")}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[1]);
    palette.changed.clear();
    palette.pointSetWhenChanged = false;
    x->group->ShowPoint(c.point);
    EXPECT_EQ(x->FormatProperty(), CString(c.texts[0]));
    EXPECT_EQ(y->FormatProperty(), CString(c.texts[1]));
    EXPECT_EQ(z->FormatProperty(), CString(c.texts[2]));
    if (c.reported == nullptr) {
      EXPECT_TRUE(palette.changed.empty());
      continue;
    }
    ASSERT_EQ(palette.changed.size(), 1u);
    EXPECT_EQ(palette.changed[0], c.reported);
    EXPECT_TRUE(palette.pointSetWhenChanged);
    EXPECT_FALSE(x->group->pointSet);
    EXPECT_TRUE(x->group->point.isEqualTo(c.point));
  }
}

// The button asks the palette for a point; it shows "..." without the plug-in's button bitmap
// and that bitmap's pixels with it.
TEST_F(GridEditors, TheCoordinateButtonAsksForAPointAndShowsItsBitmapOrDots) {
  auto* x = new CKvGridCoordProperty(_T("圆心X"), _T("1.000"), _T(""), nullptr);
  group->AddSubItem(x);
  grid.AdjustLayout();
  const CRect row = x->GetRect();
  {
    InputInjector input(grid.GetSafeHwnd());
    input.LClick(grid.GetPropertyColumnWidth() + 10, (row.top + row.bottom) / 2);
    input.RunToEnd();
  }
  ASSERT_TRUE(x->IsInPlaceEditing());
  const CRect button = x->GetButtonRect();
  ASSERT_FALSE(button.IsRectEmpty());
  grid.RedrawWindow();
  int dark = 0;
  for (int py = button.top; py < button.bottom; ++py)
    for (int px = button.left + 1; px < button.right - 1; ++px)
      dark += GetRValue(Pixel(px, py)) < 0x60 ? 1 : 0;
  EXPECT_GT(dark, 2);  // the dots

  const HINSTANCE module = reinterpret_cast<HINSTANCE>(uintptr_t{0x7e12});
  UiImage blue;
  blue.width = blue.height = 16;
  blue.pixels.assign(256, 0xFF0000FFu);
  ASSERT_TRUE(UiAddBitmapResource(module, kButtonBitmapId, blue));
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(module);
  ASSERT_TRUE(LoadButtonBitmap());
  AfxSetResourceHandle(previous);
  UiRemoveModuleResources(module);
  grid.RedrawWindow();
  EXPECT_EQ(Pixel(button.left + (button.Width() - 16) / 2 + 8,
                  button.top + (button.Height() - 16) / 2 + 8),
            RGB(0, 0, 255));

  InputInjector input(grid.GetSafeHwnd());
  input.LClick((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  input.RunToEnd();
  ASSERT_EQ(palette.requests.size(), 1u);
  EXPECT_EQ(palette.requests[0].message, WM_PE_PICKPOINT);
  EXPECT_EQ(palette.requests[0].entry, x);
}

// The vertex marker: nothing while hidden, else a red cross 14 pixels wide with a 2-pixel pen
// centred on the vertex's view position.
TEST_F(GridEditors, TheVertexMarkerIsARedCrossAtTheVertex) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  CDynamicDrawPoint marker(control);
  marker.point = QyGePoint3d(0.0, 0.0, 0.0);
  const CPoint at = KvDraw::DocToViewCoord(control, marker.point);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 1200, 1000));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(&bitmap);
  ASSERT_TRUE(at.x >= 8 && at.y >= 8 && at.x < 1190 && at.y < 990) << at.x << "," << at.y;
  dc.FillSolidRect(0, 0, 1200, 1000, RGB(255, 255, 255));
  marker.Draw(&dc);
  int red = 0;
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 1200; ++x) red += dc.GetPixel(x, y) == RGB(255, 0, 0) ? 1 : 0;
  EXPECT_EQ(red, 0);
  marker.visible = true;
  marker.Draw(&dc);
  for (int d : {-6, -3, 0, 3, 6}) {
    EXPECT_EQ(dc.GetPixel(at.x + d, at.y + d), RGB(255, 0, 0)) << d;
    EXPECT_EQ(dc.GetPixel(at.x + d, at.y - d), RGB(255, 0, 0)) << d;
  }
  EXPECT_NE(dc.GetPixel(at.x + 9, at.y + 9), RGB(255, 0, 0));
  EXPECT_NE(dc.GetPixel(at.x + 5, at.y), RGB(255, 0, 0));
}

}  // namespace
