// The layer box of the property tool bar: its items and their data, the choice of a layer with
// and without selected entities, the selection by name and the blank box, and the item's picture
// in the pixels of a real DC.
#include <gtest/gtest.h>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/ui/CLayerComboBox.h"
#include "drawcore/ui/KvLayerStateImages.h"
#include "drawcore/ui/tests/LayerTestSupport.h"
#include "platform/ui/CDC.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/SystemParameters.h"

namespace {

constexpr UINT kBoxId = 149;

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

class LayerCombo : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    AddLayer({L"Walls", 1});
    AddLayer({L"Doors", 3, true, false, true});
    AddLayer({L"Hidden", 5, false, true});
    {
      CKvDrawLocalResource own;
      ASSERT_TRUE(KvLayerStateImages::Load(images));
    }
    ASSERT_TRUE(
        box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, RECT{0, 0, 200, 300}, &host, kBoxId));
    box.SetImageList(&images);
    box.SetDocument(doc);
    box.Refresh();
  }
  void TearDown() override {
    box.DestroyWindow();
    LayerTest::TearDown();
  }
  int IndexOf(const wchar_t* name) {
    for (int i = 0; i < box.GetCount(); ++i) {
      CString text;
      box.GetLBText(i, text);
      if (text == name) return i;
    }
    return -1;
  }
  // The user moves the box's selection onto the layer with one arrow key (each key is a
  // choice of its own).
  void Choose(const wchar_t* name) {
    const int target = IndexOf(name);
    ASSERT_GE(target, 0);
    const bool up = target + 1 < box.GetCount();
    box.SetCurSel(up ? target + 1 : target - 1);
    box.SetFocus();
    InputInjector input(box.GetSafeHwnd());
    input.Key(up ? VK_UP : VK_DOWN);
    while (input.ApplyNextStep()) Pump();
    Pump();
    ASSERT_EQ(box.GetCurSel(), target);
  }

  CImageList images;
  CLayerComboBox box;
};

TEST_F(LayerCombo, ListsEveryLayerWithItsColourAndStateBitsAndShowsTheCurrentOne) {
  const DWORD style = static_cast<DWORD>(box.GetStyle());
  EXPECT_EQ(style & 0x0F, CBS_DROPDOWNLIST) << "the given drop-down type bits are replaced";
  EXPECT_NE(style & WS_VSCROLL, 0u);
  EXPECT_NE(style & CBS_OWNERDRAWVARIABLE, 0u);
  EXPECT_NE(style & CBS_HASSTRINGS, 0u);
  struct Case {
    const wchar_t* name;
    DWORD_PTR data;
  };
  const Case cases[] = {
      {L"0", RGB(255, 255, 255)},
      {L"Walls", RGB(255, 0, 0)},
      {L"Doors", RGB(0, 255, 0) | CLayerComboBox::kOffBit | CLayerComboBox::kLockedBit},
      {L"Hidden", RGB(0, 0, 255) | CLayerComboBox::kFrozenBit},
  };
  EXPECT_EQ(box.GetCount(), 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.name).GetString());
    const int index = IndexOf(c.name);
    ASSERT_GE(index, 0);
    EXPECT_EQ(box.GetItemData(index), c.data);
    EXPECT_EQ(box.GetItemHeight(index), CLayerComboBox::kItemHeight);
  }
  EXPECT_EQ(box.GetCurSel(), IndexOf(L"0"));
  EXPECT_FALSE(box.IsBlank());
}

TEST_F(LayerCombo, AChoiceMovesTheSelectedEntitiesUnderOneUndoStepAndKeepsTheCurrentLayer) {
  const QyDbObjectId first = AddLine(L"0");
  const QyDbObjectId second = AddLine(L"Doors");
  const QyDbObjectId untouched = AddLine(L"0");
  Database()->imp()->AddCurSelectEntId(first, false);
  Database()->imp()->AddCurSelectEntId(second, false);
  const size_t boundaries = UndoBoundaries().size();
  EventRecorder recorder;
  Choose(L"Walls");
  EXPECT_EQ(LayerOf(first), CString(_T("Walls")));
  EXPECT_EQ(LayerOf(second), CString(_T("Walls")));
  EXPECT_EQ(LayerOf(untouched), CString(_T("0")));
  EXPECT_EQ(CurrentLayer(), CString(_T("0")));
  EXPECT_EQ(UndoBoundaries().size(), boundaries + 1);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].name, CString(_T("Kv_ObjectLayerModify")));
  std::vector<int64_t> expected{first.asOldId(), second.asOldId()};
  std::sort(expected.begin(), expected.end());
  std::vector<int64_t> ids = recorder.events[0].ids;
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, expected);
}

TEST_F(LayerCombo, AChoiceWithNothingSelectedMakesTheLayerCurrentWithoutAnEvent) {
  AddLine(L"0");
  EventRecorder recorder;
  Choose(L"Hidden");
  EXPECT_EQ(CurrentLayer(), CString(_T("Hidden")));
  EXPECT_TRUE(recorder.events.empty());
  // The box itself changed CLAYER: what the tool bar says then changes nothing.
  box.Refresh();
  CString shown;
  box.GetLBText(box.GetCurSel(), shown);
  EXPECT_EQ(shown, CString(_T("Hidden")));
}

TEST_F(LayerCombo, SelectByNameReloadsForANewLayerAndNoNameLeavesTheBoxBlank) {
  AddLayer({L"Later", 2});
  box.Select(_T("Later"), false);
  CString shown;
  box.GetLBText(box.GetCurSel(), shown);
  EXPECT_EQ(shown, CString(_T("Later")));
  EXPECT_EQ(box.GetCount(), 5);
  box.Select(CString(), true);
  box.GetLBText(box.GetCurSel(), shown);
  EXPECT_EQ(shown, CString(_T("0")));
  EXPECT_FALSE(box.IsBlank());
  box.Select(CString(), false);
  EXPECT_TRUE(box.IsBlank());
  box.Refresh();
  EXPECT_FALSE(box.IsBlank());
}

TEST_F(LayerCombo, EscGivesTheFocusToTheViewAndShowsTheCurrentLayerAgain) {
  box.SetCurSel(IndexOf(L"Walls"));
  box.SetFocus();
  MSG esc{box.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_TRUE(box.PreTranslateMessage(&esc));
  EXPECT_EQ(::GetFocus(), doc->GetViewWindow());
  EXPECT_EQ(box.GetCurSel(), IndexOf(L"0"));
}

// The item is drawn into a bitmap: pictures at 0, 16 and 32, the colour square at 49, the name
// from 64; the blank box draws the window colour alone.
TEST_F(LayerCombo, AnItemIsDrawnWithItsStatePicturesColourSquareAndName) {
  CBitmap bitmap;
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 200, 16));
  dc.SelectObject(&bitmap);
  auto draw = [&](int index, UINT state) {
    DRAWITEMSTRUCT item{
        ODT_COMBOBOX,      kBoxId, static_cast<UINT>(index), ODA_DRAWENTIRE,        state,
        box.GetSafeHwnd(), &dc,    RECT{0, 0, 200, 16},      box.GetItemData(index)};
    box.DrawItem(&item);
    return bitmap.ToImage();
  };
  const UiImage strip = KvLayerStateImages::Picture();
  auto stripPixel = [&](int image, int x, int y) {
    return strip.At(image * 16 + x, y) & 0xFFFFFFu;
  };
  auto pixelOf = [](COLORREF c) {
    return static_cast<uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  };
  const uint32_t windowPixel = pixelOf(GetSysColor(COLOR_WINDOW));
  const UiImage doors = draw(IndexOf(L"Doors"), ODS_SELECTED);
  // The off bulb and the closed lock, one pixel down; a pixel of the green ground shows the
  // window colour through.
  EXPECT_EQ(doors.At(8, 7) & 0xFFFFFFu, stripPixel(KvLayerStateImages::kOff, 8, 6));
  EXPECT_EQ(doors.At(16 + 4, 10) & 0xFFFFFFu, stripPixel(KvLayerStateImages::kLocked, 4, 9));
  EXPECT_EQ(doors.At(0, 1) & 0xFFFFFFu, windowPixel);
  EXPECT_EQ(doors.At(54, 8) & 0xFFFFFFu, 0x00FF00u) << "the layer's green";
  EXPECT_EQ(doors.At(49, 3) & 0xFFFFFFu, 0u) << "the square's black frame";
  EXPECT_EQ(doors.At(199, 1) & 0xFFFFFFu, pixelOf(GetSysColor(COLOR_HIGHLIGHT)))
      << "a selected item's text part";
  // The selection field draws the layer it shows.
  box.Select(_T("Walls"), false);
  const UiImage field = draw(-1, ODS_COMBOBOXEDIT);
  EXPECT_EQ(field.At(54, 8) & 0xFFFFFFu, 0xFF0000u) << "the red of the layer shown";
  box.Select(CString(), false);
  const UiImage blank = draw(IndexOf(L"Doors"), ODS_SELECTED);
  int others = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 64; ++x) others += (blank.At(x, y) & 0xFFFFFFu) != windowPixel ? 1 : 0;
  EXPECT_EQ(others, 0);
}

}  // namespace

namespace {

// Only a whole layer name selects: a text that begins a layer's name names no layer, while the
// case of a name does not count.
TEST_F(LayerCombo, SelectByNameTakesOnlyAWholeLayerName) {
  AddLayer({L"DOORSTEP", 4});
  box.Refresh();
  struct Case {
    const wchar_t* asked;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {L"DOORSTEP", L"DOORSTEP"}, {L"Doors", L"Doors"}, {L"walls", L"Walls"}, {L"Door", L"Walls"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.asked).GetString());
    box.Select(c.asked, false);
    CString shown;
    box.GetLBText(box.GetCurSel(), shown);
    EXPECT_EQ(shown, CString(c.shown));
  }
}

}  // namespace
