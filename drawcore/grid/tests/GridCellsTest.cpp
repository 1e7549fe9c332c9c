// The grid's own cell types and their in-place editors, driven headless through the injector:
// colour texts and boxes, the drop arrow, the simple combo's Escape, the "..." buttons' one
// notice at a time, and a check-combo cell that opens with the options its text names.
#include <gtest/gtest.h>

#include "drawcore/grid/CCheckComboBox.h"
#include "drawcore/grid/CGridCellCheckCombo.h"
#include "drawcore/grid/CGridCellColor.h"
#include "drawcore/grid/CGridCellColorEx.h"
#include "drawcore/grid/CGridCellComboSimple.h"
#include "drawcore/grid/CGridCellEdit.h"
#include "drawcore/grid/CGridCellEditEx.h"
#include "drawcore/grid/CInPlaceEditEx.h"
#include "drawcore/grid/CInPlaceButton.h"
#include "drawcore/grid/tests/GridTestSupport.h"
#include "platform/ui/SystemParameters.h"
#include "platform/win/Locale.h"

using gridtest::Notice;
using gridtest::Pump;
using gridtest::Step;

namespace {

constexpr UINT kGridId = 300;

class GridCells : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    KvSetLocaleRecord(KvLocaleRecord{});  // list separator ","
    ASSERT_TRUE(parent.CreateEx(0, _T("Parent"), _T(""), WS_POPUP | WS_VISIBLE,
                                RECT{100, 100, 600, 500}, nullptr, 0));
    ASSERT_TRUE(grid.Create(RECT{0, 0, 400, 300}, &parent, kGridId));
    for (int c = 0; c < 3; ++c) grid.SetColumnWidth(c, 100);
  }
  void TearDown() override {
    grid.EndEditing();
    Pump();
    grid.DestroyWindow();
    parent.DestroyWindow();
    UiResetThreadQueue();
  }
  // Opens the cell's editor as a click on the focus cell does.
  void Edit(int row, int col, UINT ch = VK_LBUTTON) {
    grid.SetFocusCell(row, col);
    grid.OnEditCell(row, col, CPoint(-1, -1), ch);
  }
  template <class Cell>
  Cell* Make(int row, int col, LPCTSTR text) {
    EXPECT_TRUE(grid.SetCellType(row, col, Cell().GetRuntimeClass()));
    grid.SetItemText(row, col, text);
    return dynamic_cast<Cell*>(grid.GetCell(row, col));
  }
  static CStringArray Options(std::initializer_list<LPCTSTR> items) {
    CStringArray options;
    for (LPCTSTR item : items) options.Add(item);
    return options;
  }

  gridtest::NoticeParent parent;
  gridtest::RecordingGrid grid{5, 3, 1, 0};
};

TEST_F(GridCells, AColourTextNamesRedGreenAndBlue) {
  CGridCellColor cell;
  struct Case {
    const wchar_t* text;
    COLORREF color;
  };
  const Case cases[] = {
      {L"255,0,0", 0x0000FF},
      {L"300,0,0", 44},
      {L"\"x\",0,0", 1},
      {L"0,\"x\",\"\"", 0x010100},
      // A bare word ends a list text before it, so no three items are read.
      {L"x,0,0", 0xFFFFFF},
      {L"0,128,255", 0xFF8000},
      {L"1,2", 0xFFFFFF},
      {L"1,2,3,4", 0xFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(cell.GetColor(c.text), c.color);
  }
  EXPECT_EQ(cell.GetCellColor(), 0xFFFFFFu);
}

TEST_F(GridCells, TheColourBoxIsHalfTheHeightSquareAndCentred) {
  CGridCellColor cell;
  struct Case {
    RECT text;
    RECT box;
    LONG textLeft, textRight;
  };
  const Case cases[] = {
      {{0, 0, 100, 20}, {1, 5, 11, 15}, 12, 100},
      {{10, 40, 100, 61}, {11, 45, 21, 55}, 22, 100},
      {{0, 0, 6, 20}, {1, 5, 11, 15}, 11, 12},  // no room: one pixel at the box's right
  };
  for (const Case& c : cases) {
    RECT text = c.text;
    const CRect box = cell.GetColorRect(&text);
    EXPECT_EQ(box, CRect(c.box));
    EXPECT_EQ(text.left, c.textLeft);
    EXPECT_EQ(text.right, c.textRight);
  }
}

TEST_F(GridCells, ColourBoxesAndDropArrowsAreDrawnIntoTheGridsPicture) {
  auto* color = Make<CGridCellColor>(1, 0, _T("255,0,0"));
  ASSERT_NE(color, nullptr);
  color->SetColor(RGB(255, 0, 0));
  ASSERT_NE(Make<CGridCellCheckCombo>(1, 1, _T("A")), nullptr);
  grid.RedrawWindow();
  CDC* dc = grid.GetDC();
  ASSERT_NE(dc, nullptr);
  CRect cell;
  grid.GetCellRect(1, 0, &cell);
  // The text rectangle starts 2 pixels in; the box one pixel further, 5 pixels down, 10 square.
  const int boxLeft = cell.left + 3, boxTop = cell.top + 5;
  EXPECT_EQ(dc->GetPixel(boxLeft, boxTop), RGB(0, 0, 0));
  EXPECT_EQ(dc->GetPixel(boxLeft + 9, boxTop + 9), RGB(0, 0, 0));
  EXPECT_EQ(dc->GetPixel(boxLeft + 5, boxTop + 5), RGB(255, 0, 0));
  EXPECT_NE(dc->GetPixel(boxLeft + 5, boxTop + 11), RGB(255, 0, 0));

  grid.GetCellRect(1, 1, &cell);
  const int arrowLeft = cell.right - GetSystemMetrics(SM_CXVSCROLL);
  int black = 0;
  for (int y = cell.top; y < cell.top + GetSystemMetrics(SM_CYHSCROLL); ++y)
    for (int x = arrowLeft; x < cell.right - 1; ++x)
      if (dc->GetPixel(x, y) == RGB(0, 0, 0)) ++black;
  EXPECT_GT(black, 4);
  EXPECT_EQ(dc->GetPixel(arrowLeft + 2, cell.top + 2), RGB(240, 240, 240));
  // A read-only cell has no arrow.
  grid.SetItemState(1, 1, grid.GetItemState(1, 1) | GVIS_READONLY);
  grid.RedrawWindow();
  dc = grid.GetDC();
  EXPECT_NE(dc->GetPixel(arrowLeft + 2, cell.top + 2), RGB(240, 240, 240));
}

TEST_F(GridCells, EscapeInASimpleComboPutsTheFirstTextBackAndSendsKey27) {
  auto* cell = Make<CGridCellComboSimple>(1, 1, _T("One"));
  ASSERT_NE(cell, nullptr);
  cell->SetOptions(Options({_T("One"), _T("Two")}));
  Edit(1, 1, 'Z');
  ASSERT_TRUE(cell->IsEditing());
  ASSERT_NE(cell->GetEditWnd(), nullptr);
  InputInjector input(grid.GetSafeHwnd());
  input.Text(L"ed");
  Step(input);
  EXPECT_EQ(cell->GetEditWnd()->GetWindowText(), CString(_T("Zed")));
  input.Esc();
  Step(input);
  ASSERT_EQ(grid.fromEditors.size(), 1u);
  EXPECT_EQ(grid.fromEditors[0].code, GVN_ENDLABELEDIT);
  EXPECT_EQ(grid.fromEditors[0].row, 1);
  EXPECT_EQ(grid.fromEditors[0].col, 1);
  EXPECT_EQ(grid.fromEditors[0].text, CString(_T("One")));
  EXPECT_EQ(grid.fromEditors[0].key, 27);
  EXPECT_FALSE(cell->IsEditing());
  EXPECT_EQ(grid.GetItemText(1, 1), CString(_T("One")));
}

TEST_F(GridCells, ASecondButtonClickDuringTheFirstNoticeSendsNothing) {
  ASSERT_NE(Make<CGridCellColorEx>(2, 0, _T("1,2,3")), nullptr);
  Edit(2, 0);
  CWnd* button = grid.GetCell(2, 0)->GetEditWnd();
  ASSERT_NE(button, nullptr);
  int nested = 0;
  parent.answer = [&](const Notice& n) -> LRESULT {
    if (n.code == GVN_INPLACEBUTTON && nested++ == 0) button->SendMessage(BM_CLICK);
    return 0;
  };
  InputInjector input(button->GetSafeHwnd());
  input.LClick(3, 3);
  Step(input);
  auto buttonNotices = [&] {
    return std::count_if(parent.heard.begin(), parent.heard.end(),
                         [](const Notice& n) { return n.code == GVN_INPLACEBUTTON; });
  };
  EXPECT_EQ(buttonNotices(), 1);
  EXPECT_EQ(parent.heard.back().row, 2);
  EXPECT_EQ(parent.heard.back().col, 0);
  input.LClick(3, 3);  // once the first notice is over, a click is heard again
  Step(input);
  EXPECT_EQ(buttonNotices(), 2);
  // The button's square stands against the cell's right edge.
  CRect cell, square;
  grid.GetCellRect(2, 0, &cell);
  button->GetWindowRect(&square);
  grid.ScreenToClient(&square);
  EXPECT_EQ(square, CRect(cell.right, cell.top, cell.right + cell.Height(), cell.bottom));
  input.Esc();
  Step(input);
  ASSERT_FALSE(grid.fromEditors.empty());
  EXPECT_EQ(grid.fromEditors.back().code, GVN_ENDLABELEDIT);
  EXPECT_EQ(grid.fromEditors.back().text, CString(_T("1,2,3")));
  EXPECT_EQ(grid.fromEditors.back().key, 27);
  EXPECT_FALSE(grid.GetCell(2, 0)->IsEditing());
}

// Mended: the list opens with the options the text names ticked, so that closing it unchanged
// keeps the value instead of erasing it.
TEST_F(GridCells, ACheckComboCellOpensWithTheOptionsItsTextNamesTicked) {
  struct Case {
    const TCHAR* text;
    std::vector<int> clicks;
    std::vector<int> ticked;  // when it opens
    const TCHAR* after;
  };
  const Case cases[] = {
      {_T("A, C"), {}, {1, 0, 1}, _T("A, C")},
      {_T(""), {0, 2}, {0, 0, 0}, _T("A, C")},
      {_T("B"), {1}, {0, 1, 0}, _T("")},
      {_T("C,A"), {1}, {1, 0, 1}, _T("A, B, C")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto* cell = Make<CGridCellCheckCombo>(3, 2, c.text);
    ASSERT_NE(cell, nullptr);
    cell->SetOptions(Options({_T("A"), _T("B"), _T("C")}));
    Edit(3, 2);
    CCheckComboBox* list = CCheckComboBox::Current();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->GetDroppedState());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list->GetCheck(i) != 0, c.ticked[i] != 0) << i;
    InputInjector input(list->GetSafeHwnd());
    for (int index : c.clicks) {
      RECT item{}, comboRect, listRect;
      ::SendMessage(list->UiDropListWindow(), LB_GETITEMRECT, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&item));
      list->GetWindowRect(&comboRect);
      ::GetWindowRect(list->UiDropListWindow(), &listRect);
      input.LClick(item.left + 30, (item.top + item.bottom) / 2 + listRect.top - comboRect.top);
      Step(input);
    }
    input.Enter();
    Step(input);
    EXPECT_FALSE(cell->IsEditing());
    EXPECT_EQ(grid.GetItemText(3, 2), CString(c.after));
    ASSERT_FALSE(grid.fromEditors.empty());
    EXPECT_EQ(grid.fromEditors.back().text, CString(c.after));
    EXPECT_EQ(grid.fromEditors.back().key, VK_RETURN);
    grid.SetFocusCell(-1, -1);
  }
}

TEST_F(GridCells, EditCellsOpenAlignedEditorsAndTheEditExButtonKeepsTheEditOpen) {
  auto* edit = Make<CGridCellEdit>(1, 0, _T("old"));
  ASSERT_NE(edit, nullptr);
  edit->SetFormat(DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  Edit(1, 0, 'x');
  ASSERT_NE(edit->GetEditWnd(), nullptr);
  EXPECT_EQ(edit->GetEditWnd()->GetStyle() & 0x3, ES_RIGHT);
  InputInjector input(grid.GetSafeHwnd());
  input.Enter();
  Step(input);
  EXPECT_EQ(grid.GetItemText(1, 0), CString(_T("x")));
  EXPECT_EQ(grid.fromEditors.back().key, VK_RETURN);

  auto* editEx = Make<CGridCellEditEx>(2, 1, _T("path"));
  ASSERT_NE(editEx, nullptr);
  Edit(2, 1);
  auto* editor = dynamic_cast<CInPlaceEditEx*>(editEx->GetEditWnd());
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->GetButton(), nullptr);
  EXPECT_EQ(editor->GetButton()->GetDlgCtrlID(), static_cast<int>(IDC_INPLACE_CONTROL + 33));
  input.Text(L"s");
  Step(input);
  editor->GetButton()->SetFocus();  // the focus on its own button keeps the edit open
  editor->GetButton()->SendMessage(BM_CLICK);
  Pump();
  ASSERT_TRUE(editEx->IsEditing());
  ASSERT_FALSE(parent.heard.empty());
  EXPECT_EQ(parent.heard.back().code, GVN_INPLACEBUTTON);
  EXPECT_EQ(parent.heard.back().row, 2);
  EXPECT_EQ(CWnd::GetFocus(), editor);
  int start = -1, end = -1;
  editor->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5);
  input.Key(VK_TAB);
  Step(input);
  EXPECT_FALSE(editEx->IsEditing());
  EXPECT_EQ(grid.GetItemText(2, 1), CString(_T("paths")));
  EXPECT_EQ(grid.fromEditors.back().key, VK_TAB);
}

}  // namespace
