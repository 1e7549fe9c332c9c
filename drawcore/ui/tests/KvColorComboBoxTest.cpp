/*
 * Drives a real colour box window through picks, refills, key presses and item drawing, and checks
 * the list, the document and the messages that result. The fixture builds a filled box on the
 * document, and each test changes the selection or the current colour before it picks an item. A
 * pick then ends in the selected entities, in the current colour, or, for a box without a
 * document, in a message to the parent. Dialog scripts must be set up before the pick that opens
 * the dialog.
 */
#include "drawcore/ui/KvColorComboBox.h"

#include <gtest/gtest.h>

#include "cadapi/database/KvColorInformation.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/ui/tests/BoxesTestSupport.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/SystemParameters.h"

namespace {

CString NameOf(const QyCmColor& color) {
  CString name;
  uint32_t rgb = 0;
  Kv::GetColorInformation(color, name, rgb, QyDbObjectId());
  return name;
}

// The casts keep the low eight bits, so components must lie between 0 and 255.
QyCmColor TrueColor(int r, int g, int b) {
  QyCmColor color;
  color.setRGB(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
  color.setColorMethod(QyCmColor::kByColor);
  return color;
}

// A colour box of the fixture's document, filled, on the host window.
class ColorComboBoxTest : public BoxesTest {
 protected:
  void SetUp() override {
    // The base comes first because the box needs its document and host window.
    BoxesTest::SetUp();
    Make(doc);
  }
  void TearDown() override {
    // The box goes before the base fixture takes down the document and the window it was made on.
    box.reset();
    BoxesTest::TearDown();
  }
  void Make(KvDocArx* document) {
    box = std::make_unique<KvColorComboBox>(document);
    // A failed ASSERT returns from Make alone: the list stays unfilled, but SetUp and its caller
    // go on.
    ASSERT_TRUE(box->Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 120, 700}, &host, 149));
    box->FillColor();
  }
  CString Shown() const {
    CString text;
    // Needs a selected item: GetCurSel gives -1 when there is none, which is no valid index for
    // GetLBText.
    box->GetLBText(box->GetCurSel(), text);
    return text;
  }
  // A script that picks the colour in the system colour dialog and ends it with the result.
  static void Answer(UiDialogScript& script, COLORREF colour, int result) {
    // The cast is unchecked, so the dialog that this script meets has to be the colour dialog.
    script
        .Then([colour](CDialog& dialog) { static_cast<CColorDialog&>(dialog).UiSetColor(colour); })
        .End(result);
  }
  std::unique_ptr<KvColorComboBox> box;
};

TEST_F(ColorComboBoxTest, FillsTenItemsWithByLayerSelected) {
  // Ten is ByLayer, ByBlock, the indexes 1 to 7 and the colour-choice entry. The ASSERT stops the
  // test before a wrong count could upset the reads below.
  ASSERT_EQ(box->GetCount(), 10);
  EXPECT_EQ(box->GetCurSel(), 0);
  std::vector<CString> texts(10);
  for (int i = 0; i < 10; ++i) box->GetLBText(i, texts[i]);
  EXPECT_EQ(texts[0], CString(_T("ByLayer")));
  EXPECT_EQ(texts[1], CString(_T("ByBlock")));
  for (int index = 1; index <= 7; ++index) {
    // Index colours sit one place after their number: index 1 is item 2 and index 7 is item 8.
    EXPECT_EQ(texts[static_cast<size_t>(index + 1)], NameOf(Index(index)));
    EXPECT_EQ(box->GetColor(index + 1).color(), Index(index).color());
  }
  EXPECT_EQ(texts[9], CString(_T("选择颜色...")));
  EXPECT_EQ(box->GetColor(9).color(), uint32_t{9} << 24) << "only the method byte";
  EXPECT_EQ(box->FindColor(Index(256)), 0);
  EXPECT_EQ(box->FindColor(TrueColor(1, 2, 3)), -1);
  // A colour not in the list goes in before the colour-choice entry.
  EXPECT_EQ(box->InsertColor(TrueColor(1, 2, 3)), 9);
  // The choice entry has moved from 9 to 10, so code that wants it must take the last item and not
  // a fixed number.
  EXPECT_EQ(box->FindColor(TrueColor(1, 2, 3)), 9);
  EXPECT_EQ(box->GetColor(10).colorMethod(), KvColorComboBox::kSelectColorMethod);
}

TEST_F(ColorComboBoxTest, PickWithTwoSelectedChangesBothInOneStepAndOneEvent) {
  const QyDbObjectId first = AddLine(Index(3));
  const QyDbObjectId second = AddLine(Index(256));
  const QyDbObjectId other = AddLine(Index(5));
  Select({first, second});
  // Kept to show that a pick with entities selected leaves the current colour alone.
  const QyCmColor current = Database()->cecolor();
  const size_t steps = UndoBoundaries().size();
  // Both counters start after the lines are added and selected, so what they hear comes from the
  // pick.
  EventListener events;
  RepaintCounter repaints;
  Pick(*box, box->FindColor(Index(1)));
  EXPECT_EQ(ColorOf(first).color(), Index(1).color());
  EXPECT_EQ(ColorOf(second).color(), Index(1).color());
  EXPECT_EQ(ColorOf(other).color(), Index(5).color());
  EXPECT_EQ(UndoBoundaries().size(), steps + 1);
  EXPECT_EQ(repaints.count, 1);
  ASSERT_EQ(events.heard.size(), 1u);
  EXPECT_EQ(events.heard[0].name, CString(_T("Kv_ObjectColorModify")));
  // The vectors compare in order, so the event must list the ids ascending; min and max keep the
  // test free of the order in which ids are handed out.
  EXPECT_EQ(events.heard[0].ids, (std::vector<int64_t>{std::min(first, second).asOldId(),
                                                       std::max(first, second).asOldId()}));
  EXPECT_EQ(Database()->cecolor().color(), current.color());
  EXPECT_EQ(box->GetCurSel(), box->FindColor(Index(1)));
}

TEST_F(ColorComboBoxTest, PickWithNothingSelectedSetsCurrentColour) {
  // The line is in the document but not selected, so the pick has no entity to change.
  AddLine(Index(3));
  EventListener events;
  Pick(*box, box->FindColor(Index(4)));
  EXPECT_EQ(Database()->cecolor().color(), Index(4).color());
  EXPECT_TRUE(events.heard.empty());
}

TEST_F(ColorComboBoxTest, ColourDialogChoiceIsAddedOnceAndCancelChangesNothing) {
  const QyDbObjectId line = AddLine(Index(3));
  Database()->setCecolor(Index(2));
  // Cancelled: neither the document nor the list changes, and CECOLOR is shown again.
  {
    UiDialogScript script;
    Answer(script, RGB(10, 20, 30), IDCANCEL);
    // With ten items the choice entry is item 9.
    Pick(*box, 9);
    // Nothing pending means the dialog did open and took its answer; nothing unexpected means no
    // other dialog came up.
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(script.Unexpected(), 0u);
  }
  EXPECT_EQ(Database()->cecolor().color(), Index(2).color());
  EXPECT_EQ(box->GetCount(), 10);
  EXPECT_EQ(Shown(), NameOf(Index(2)));
  // Chosen twice with an entity selected: the entity takes it, the list holds it once.
  Select({line});
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    UiDialogScript script;
    Answer(script, RGB(10, 20, 30), IDOK);
    // In round 0 the choice entry is item 9 and the new colour pushes it to 10. In round 1 item 10
    // is picked, the colour is found at 9, and the count stays 11.
    Pick(*box, box->GetCount() - 1);
    EXPECT_EQ(box->GetCount(), 11);
    EXPECT_EQ(box->FindColor(TrueColor(10, 20, 30)), 9);
    EXPECT_EQ(box->GetCurSel(), 9);
    EXPECT_EQ(ColorOf(line).color(), TrueColor(10, 20, 30).color());
  }
  EXPECT_EQ(NameOf(TrueColor(10, 20, 30)), CString(_T("10,20,30")));
  EXPECT_EQ(Database()->cecolor().color(), Index(2).color());
}

TEST_F(ColorComboBoxTest, FollowsCurrentColourAndGoesBlankWithoutOne) {
  Database()->setCecolor(TrueColor(7, 8, 9));
  // The test tells the box itself that the current colour has changed.
  box->ColorSysVarChanged();
  EXPECT_FALSE(box->IsEmptyText());
  EXPECT_EQ(Shown(), CString(_T("7,8,9"))) << "a colour not listed is appended";
  EXPECT_EQ(box->GetCount(), 11);
  EXPECT_EQ(box->SwatchLayer(), Database()->clayer());
  // A colour whose name begins another's is not taken for it.
  const QyCmColor shorter = TrueColor(7, 8, 0);
  EXPECT_EQ(NameOf(shorter), CString(_T("7,8,0")));
  box->InsertColor(TrueColor(7, 8, 90));
  box->SelectColor(&shorter, false, QyDbObjectId());
  EXPECT_EQ(Shown(), CString(_T("7,8,0")));
  // A null colour blanks the box and drops the swatch layer, even though a layer is passed along.
  box->SelectColor(nullptr, false, Database()->clayer());
  EXPECT_TRUE(box->IsEmptyText());
  EXPECT_TRUE(box->SwatchLayer().isNull());
  // Opening the list brings a text back into a blank box; the lines below show the same for a
  // refill.
  box->OnDropDown();
  EXPECT_FALSE(box->IsEmptyText());
  box->SelectColor(nullptr, false, QyDbObjectId());
  box->FillColor();
  EXPECT_FALSE(box->IsEmptyText());
}

TEST_F(ColorComboBoxTest, WithoutDocumentOnlyTellsTheParent) {
  struct Parent : CWnd {
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      // The wParam is kept because it carries the control id of the sending box; the message still
      // goes on to the base class.
      if (message == KvColorComboBox::kColorPickedMessage) heard.push_back(wParam);
      return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<WPARAM> heard;
  } parent;
  ASSERT_TRUE(parent.CreateEx(0, _T("KvHost"), nullptr, WS_VISIBLE, RECT{0, 0, 300, 300},
                              static_cast<CWnd*>(nullptr), 0));
  KvColorComboBox plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 120, 700}, &parent, 77));
  plain.FillColor();
  const QyDbObjectId line = AddLine(Index(3));
  Select({line});
  Pick(plain, 3);
  // One message with the box's id 77, while the selected line keeps its colour: without a document
  // the parent has to act on the pick.
  EXPECT_EQ(parent.heard, (std::vector<WPARAM>{77}));
  EXPECT_EQ(ColorOf(line).color(), Index(3).color());
  {
    UiDialogScript script;
    Answer(script, RGB(1, 1, 1), IDCANCEL);
    Pick(plain, plain.GetCount() - 1);
  }
  EXPECT_EQ(parent.heard.size(), 1u) << "a refused choice sends nothing";
  plain.SelectColor(nullptr, true, QyDbObjectId());
  EXPECT_TRUE(plain.IsEmptyText()) << "no document, no current colour";
  // The windows go child first, while both C++ objects still exist.
  plain.DestroyWindow();
  parent.DestroyWindow();
}

// The swatch is a framed 10 by 10 square at (5, top + 4); the text area starts at x 20.
TEST_F(ColorComboBoxTest, DrawsSwatchesIntoTheItemsDc) {
  const QyDbObjectId green = AddLayer(_T("Green"), 3);
  struct Case {
    int item;
    QyDbObjectId layer;
    COLORREF inside;
  } const cases[] = {
      {box->FindColor(Index(1)), {}, RGB(255, 0, 0)},
      {box->FindColor(Index(5)), {}, RGB(0, 0, 255)},
      {0, {}, RGB(255, 255, 255)},  // ByLayer without a layer
      {0, green, RGB(0, 255, 0)},   // ByLayer of the green layer
      {1, {}, RGB(255, 255, 255)},  // ByBlock
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const QyCmColor shown = box->GetColor(c.item);
    // A colour has to be selected before drawing, since a blank box paints no swatch; the layer
    // passed here gives ByLayer its colour.
    box->SelectColor(&shown, false, c.layer);
    auto picture = DrawItem(*box, c.item);
    // The swatch covers x 5 to 14 and y 4 to 13, so (10, 9) is inside, (5, 4) and (14, 13) are
    // opposite frame corners, and x 2 lies left of it.
    EXPECT_EQ(picture->At(10, 9), c.inside);
    EXPECT_EQ(picture->At(5, 4), RGB(0, 0, 0)) << "frame";
    EXPECT_EQ(picture->At(14, 13), RGB(0, 0, 0)) << "frame";
    EXPECT_EQ(picture->At(2, 8), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(picture->At(199, 1), GetSysColor(COLOR_WINDOW)) << "text area, not selected";
  }
  // Colour 7: the lower left half white, the upper right half black.
  auto seven = DrawItem(*box, box->FindColor(Index(7)));
  // Relative to the swatch corner this is (2, 7), below the diagonal; the next point is (7, 2),
  // above it.
  EXPECT_EQ(seven->At(7, 11), RGB(255, 255, 255));
  EXPECT_EQ(seven->At(12, 6), RGB(0, 0, 0));
  // The selection field without an item index shows the item its text names.
  const QyCmColor blue = Index(5);
  box->SelectColor(&blue, false, QyDbObjectId());
  auto field = DrawItem(*box, -1, ODS_COMBOBOXEDIT);
  EXPECT_EQ(field->At(10, 9), RGB(0, 0, 255));
  // A selected item's text area takes the highlight colour; a blank box draws no swatch.
  auto selected = DrawItem(*box, 2, ODS_SELECTED);
  EXPECT_EQ(selected->At(199, 1), GetSysColor(COLOR_HIGHLIGHT));
  box->SelectColor(nullptr, false, QyDbObjectId());
  auto blank = DrawItem(*box, 2);
  EXPECT_EQ(blank->At(10, 9), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(blank->At(5, 4), GetSysColor(COLOR_WINDOW));
}

TEST_F(ColorComboBoxTest, EscapeGivesTheFocusBackAndShowsCurrentColour) {
  Database()->setCecolor(Index(6));
  // Item 3 is index 2, so the shown text differs from the current colour until Escape restores it.
  box->SetCurSel(3);
  MSG msg{box->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  // TRUE means the key is consumed and is not dispatched any further.
  EXPECT_TRUE(box->PreTranslateMessage(&msg));
  EXPECT_EQ(::GetFocus(), doc->GetViewWindow());
  EXPECT_EQ(Shown(), NameOf(Index(6)));
}

}  // namespace
