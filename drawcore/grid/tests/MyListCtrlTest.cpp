// The report list over the grid: item insertion and its texts, the saved selection, deletion
// by the user, editing through the grid's notices, selection and validation events, each event
// record checked field by field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "drawcore/grid/CGridCellColor.h"
#include "drawcore/grid/CGridCellColorEx.h"
#include "drawcore/grid/CMyListCtrl.h"
#include "drawcore/grid/CWndHook.h"
#include "drawcore/grid/tests/GridTestSupport.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/SystemParameters.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"

using gridtest::Pump;
using gridtest::Step;

namespace {

constexpr UINT kListId = 500;

// The window holding the list: it keeps a copy of every event and answers through `answer`,
// which may change the record as a receiver does.
class Holder : public CWnd {
 public:
  std::vector<MyListEvent> events;
  std::function<LRESULT(MyListEvent&)> answer;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kListEventMessage) {
      auto* event = reinterpret_cast<MyListEvent*>(wParam);
      const LRESULT result = answer ? answer(*event) : 0;
      events.push_back(*event);
      return result;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    for (const MyListEvent& e : events) kinds.push_back(e.kind);
    return kinds;
  }
};

using Field = int32_t MyListEvent::*;
struct NamedField {
  const char* name;
  Field field;
};
const NamedField kFields[] = {
    {"reserved", &MyListEvent::reserved},
    {"deleteItem", &MyListEvent::deleteItem},
    {"freeItem", &MyListEvent::freeItem},
    {"insertItem", &MyListEvent::insertItem},
    {"selectedItem", &MyListEvent::selectedItem},
    {"beginEditItem", &MyListEvent::beginEditItem},
    {"beginEditColumn", &MyListEvent::beginEditColumn},
    {"endEditItem", &MyListEvent::endEditItem},
    {"endEditColumn", &MyListEvent::endEditColumn},
    {"buttonItem", &MyListEvent::buttonItem},
    {"buttonColumn", &MyListEvent::buttonColumn},
    {"validateItem", &MyListEvent::validateItem},
    {"validateColumn", &MyListEvent::validateColumn},
    {"valid", &MyListEvent::valid},
    {"clickItem", &MyListEvent::clickItem},
    {"clickColumn", &MyListEvent::clickColumn},
    {"doubleClickItem", &MyListEvent::doubleClickItem},
    {"doubleClickColumn", &MyListEvent::doubleClickColumn},
};

// The record holds the kind, the list and the given fields; every other field is "none".
void ExpectRecord(const MyListEvent& e, const CMyListCtrl* list, int kind,
                  std::vector<std::pair<Field, int32_t>> set) {
  EXPECT_EQ(e.kind, kind);
  EXPECT_EQ(e.list, list);
  for (const NamedField& f : kFields) {
    int32_t expected = kListNone;
    for (const auto& [field, value] : set)
      if (field == f.field) expected = value;
    EXPECT_EQ(e.*(f.field), expected) << f.name << " of kind " << kind;
  }
}

class MyList : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    WinSetProfilePath(folder.File("profile.ini"));
    ASSERT_TRUE(holder.CreateEx(0, _T("Holder"), _T(""), WS_POPUP | WS_VISIBLE,
                                RECT{50, 50, 550, 450}, nullptr, 0));
  }
  void TearDown() override {
    list.reset();
    holder.DestroyWindow();
    CWndHook::FreeAllMem();
    WinSetProfilePath("");
    UiResetThreadQueue();
  }
  CMyListCtrl& Make(const wchar_t* entry = nullptr) {
    list = std::make_unique<CMyListCtrl>(nullptr, entry, 3);
    EXPECT_TRUE(list->Create(RECT{0, 0, 400, 300}, &holder, kListId));
    for (int c = 0; c < 3; ++c) list->SetColumn(c, L"Head", 100, FALSE);
    return *list;
  }
  POINT CellCentre(int item, int col) {
    CRect cell;
    list->GetGridCtrl().GetCellRect(item + 1, col, &cell);
    return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  }

  kvtest::TempFolder folder{"kvgridlist"};
  Holder holder;
  std::unique_ptr<CMyListCtrl> list;
};

TEST_F(MyList, InsertedItemsTakeTheirPlaceAndTextAndAreReported) {
  CMyListCtrl& l = Make();
  EXPECT_EQ(l.GetCurSel(), kListNone);
  for (const wchar_t* t : {L"a", L"b", L"c"}) l.InsertItem(t, -1);
  struct Case {
    int at;
    const wchar_t* text;
    int index;
  };
  const Case cases[] = {{5, L"x", 2}, {-1, L"y", 4}, {0, L"z", 0}};
  for (const Case& c : cases) {
    holder.events.clear();
    EXPECT_EQ(l.InsertItem(c.text, c.at), c.index) << c.text;
    ASSERT_EQ(holder.events.size(), 1u);
    ExpectRecord(holder.events[0], &l, MyListEvent::kInsertItem,
                 {{&MyListEvent::insertItem, c.index}});
  }
  const wchar_t* order[] = {L"z", L"a", L"b", L"x", L"c", L"y"};
  ASSERT_EQ(l.GetItemCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(l.GetItemText(i, 0), CString(order[i]));

  struct Text {
    int index;
    const wchar_t* text;
  };
  const Text texts[] = {
      {l.InsertItem(1.5, 2, -1), L"1.50"},
      {l.InsertItem(kListNone, -1), L""},
      {l.InsertItem(42, -1), L"42"},
      {l.InsertItem(RGB(255, 128, 0), 0, FALSE, nullptr), L"255,128,0"},
      {l.InsertItem(RGB(1, 2, 3), 0, TRUE, L"own"), L"own"},
  };
  for (const Text& t : texts) EXPECT_EQ(l.GetItemText(t.index, 0), CString(t.text));
  auto* color = dynamic_cast<CGridCellColor*>(l.GetGridCtrl().GetCell(texts[3].index + 1, 0));
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color->GetCellColor(), RGB(255, 128, 0));
  EXPECT_NE(dynamic_cast<CGridCellColorEx*>(l.GetGridCtrl().GetCell(texts[4].index + 1, 0)),
            nullptr);
  EXPECT_EQ(l.GetItemInt(texts[2].index, 0), 42);
  EXPECT_DOUBLE_EQ(l.GetItemDouble(texts[0].index, 0), 1.5);
  EXPECT_EQ(l.GetItemText(99, 0), CString());
  EXPECT_FALSE(l.SetItemText(0, 3, L"no such column"));
  EXPECT_FALSE(l.SetItemImage(0, kListNone));
  EXPECT_EQ(l.GetItemImage(99), 0);
}

TEST_F(MyList, ASavedSelectionIsTakenOnceWhenItsItemArrivesAndSavedAgainAtTheEnd) {
  ASSERT_TRUE(CMyListCtrl::SetProfileInt(L"LayerList", 4));
  CMyListCtrl& l = Make(L"LayerList");
  for (int i = 0; i < 4; ++i) l.InsertItem(i);
  EXPECT_EQ(l.GetCurSel(), kListNone);
  l.InsertItem(4);
  EXPECT_EQ(l.GetCurSel(), 4);
  l.SetCurSel(1);
  for (int i = 5; i < 8; ++i) l.InsertItem(i);
  EXPECT_EQ(l.GetCurSel(), 1);
  holder.events.clear();
  l.GetGridCtrl().DestroyWindow();
  EXPECT_EQ(CMyListCtrl::GetProfileIntW(L"LayerList", 0), 1);
  ASSERT_EQ(holder.events.size(), 8u);
  for (int i = 0; i < 8; ++i)
    ExpectRecord(holder.events[i], &l, MyListEvent::kFreeItem, {{&MyListEvent::freeItem, i}});
}

TEST_F(MyList, NoSavedSelectionCountsAsTheFirstItem) {
  ASSERT_TRUE(CMyListCtrl::SetProfileInt(L"Empty", kListNone));
  CMyListCtrl& l = Make(L"Empty");
  l.InsertItem(L"only", -1);
  EXPECT_EQ(l.GetCurSel(), 0);
}

TEST_F(MyList, DeletionByTheUserAsksFirstAndTheHolderMayCancelIt) {
  CMyListCtrl& l = Make();
  for (const wchar_t* t : {L"a", L"b", L"c"}) l.InsertItem(t, -1);
  l.SetCurSel(2);
  WinMessageBoxScript boxes;
  holder.events.clear();
  boxes.Answer(IDNO);
  EXPECT_TRUE(l.OnDeleteItem());
  EXPECT_EQ(l.GetItemCount(), 3);
  EXPECT_TRUE(holder.events.empty());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "真的要删除该项吗?");
  EXPECT_EQ(boxes.Shown()[0].type & 0xF, MB_YESNO);

  holder.answer = [](MyListEvent& e) -> LRESULT {
    if (e.kind == MyListEvent::kDeleteItem) e.deleteItem = kListNone;
    return 0;
  };
  boxes.Answer(IDYES);
  EXPECT_TRUE(l.OnDeleteItem());
  EXPECT_EQ(l.GetItemCount(), 3);
  ASSERT_EQ(holder.events.size(), 1u);
  EXPECT_EQ(holder.events[0].kind, MyListEvent::kDeleteItem);

  holder.answer = nullptr;
  holder.events.clear();
  boxes.Answer(IDYES);
  EXPECT_TRUE(l.OnDeleteItem());
  ASSERT_EQ(l.GetItemCount(), 2);
  ASSERT_GE(holder.events.size(), 2u);
  ExpectRecord(holder.events[0], &l, MyListEvent::kDeleteItem, {{&MyListEvent::deleteItem, 2}});
  ExpectRecord(holder.events[1], &l, MyListEvent::kFreeItem, {{&MyListEvent::freeItem, 2}});
  EXPECT_EQ(l.GetCurSel(), 1);  // the deleted item was the last
  EXPECT_TRUE(boxes.Unexpected().empty());
}

TEST_F(MyList, EditingReportsItsStepsAndAnEmptiedCellThatMayNotBeEmptyKeepsItsText) {
  CMyListCtrl& l = Make();
  l.InsertItem(L"row", -1);
  l.SetItemText(0, 1, L"keep");
  l.SetItemText(0, 2, L"free");
  ASSERT_NE(l.ShowEdit(0, 1, FALSE), nullptr);
  ASSERT_NE(l.ShowEdit(0, 2, TRUE), nullptr);
  struct Case {
    int col;
    LRESULT answer;
    int backspaces;
    const wchar_t* typed;
    const wchar_t* after;
  };
  const Case cases[] = {
      {1, 0, 4, L"", L"keep"},   // emptied, but the cell may not be empty
      {2, 0, 4, L"", L""},       // the cell may be empty
      {2, 0, 0, L"er", L"er"},   // typed text is written
      {2, -1, 2, L"zz", L"er"},  // the holder rejects it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    holder.events.clear();
    holder.answer = [&](MyListEvent& e) -> LRESULT {
      return e.kind == MyListEvent::kEndEdit ? c.answer : 0;
    };
    l.GetGridCtrl().SetFocusCell(-1, -1);
    InputInjector input(l.GetGridCtrl().GetSafeHwnd());
    const POINT at = CellCentre(0, c.col);
    input.LDoubleClick(at.x, at.y);
    Step(input);
    for (int i = 0; i < c.backspaces; ++i) input.Key(VK_BACK);
    if (*c.typed) input.Text(c.typed);
    input.Enter();
    Step(input, c.backspaces + (*c.typed ? 1 : 0) + 1);
    EXPECT_EQ(l.GetItemText(0, c.col), CString(c.after));
    // The double click, the start and the end of the edit, in that order.
    std::vector<int> kinds = holder.Kinds();
    auto dbl = std::find(kinds.begin(), kinds.end(), MyListEvent::kDoubleClick);
    auto begin = std::find(dbl, kinds.end(), MyListEvent::kBeginEdit);
    auto end = std::find(begin, kinds.end(), MyListEvent::kEndEdit);
    ASSERT_NE(end, kinds.end());
    const MyListEvent& last = holder.events[static_cast<size_t>(end - kinds.begin())];
    ExpectRecord(last, &l, MyListEvent::kEndEdit,
                 {{&MyListEvent::endEditItem, 0}, {&MyListEvent::endEditColumn, c.col}});
    const MyListEvent& dblRecord = holder.events[static_cast<size_t>(dbl - kinds.begin())];
    ExpectRecord(dblRecord, &l, MyListEvent::kDoubleClick,
                 {{&MyListEvent::doubleClickItem, 0}, {&MyListEvent::doubleClickColumn, c.col}});
  }
}

TEST_F(MyList, SelectionEventsComeOncePerItemAndValidationStopsAtTheFirstRejectedCell) {
  CMyListCtrl& l = Make();
  for (const wchar_t* t : {L"a", L"b", L"c"}) l.InsertItem(t, -1);
  holder.events.clear();
  l.SetCurSel(1);
  l.SetCurSel(1);
  InputInjector input(l.GetGridCtrl().GetSafeHwnd());
  const POINT at = CellCentre(1, 2);
  input.LClick(at.x, at.y);  // the same item, another cell
  Step(input);
  const std::vector<int> kinds = holder.Kinds();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), MyListEvent::kSelChange), 1);
  auto sel = std::find(kinds.begin(), kinds.end(), MyListEvent::kSelChange);
  ExpectRecord(holder.events[static_cast<size_t>(sel - kinds.begin())], &l, MyListEvent::kSelChange,
               {{&MyListEvent::selectedItem, 1}});
  auto click = std::find(kinds.begin(), kinds.end(), MyListEvent::kLButtonDown);
  ASSERT_NE(click, kinds.end());
  ExpectRecord(holder.events[static_cast<size_t>(click - kinds.begin())], &l,
               MyListEvent::kLButtonDown,
               {{&MyListEvent::clickItem, 1}, {&MyListEvent::clickColumn, 2}});

  holder.events.clear();
  holder.answer = [](MyListEvent& e) -> LRESULT {
    if (e.kind == MyListEvent::kValidate && e.validateItem == 1 && e.validateColumn == 2)
      e.valid = 0;
    return 0;
  };
  EXPECT_FALSE(l.IsValidData(TRUE, FALSE));
  ASSERT_EQ(holder.events.size(), 6u);  // (0,0) .. (0,2), (1,0) .. (1,2)
  ExpectRecord(holder.events[4], &l, MyListEvent::kValidate,
               {{&MyListEvent::validateItem, 1},
                {&MyListEvent::validateColumn, 1},
                {&MyListEvent::valid, 1}});
  holder.answer = nullptr;
  EXPECT_TRUE(l.IsValidData(FALSE, FALSE));
  l.DeleteAllItems();
  EXPECT_FALSE(l.IsValidData(FALSE, FALSE));
  EXPECT_TRUE(l.IsValidData(FALSE, TRUE));
}

}  // namespace

TEST_F(MyList, ImagesAreAddedFromBitmapsAndIconsWithTheirNewIndex) {
  CMyListCtrl& l = Make();
  UiImage red;
  red.width = 8;
  red.height = 4;
  red.pixels.assign(32, 0xFFFF0000u);
  CBitmap strip;
  ASSERT_TRUE(strip.CreateFromImage(red));
  HICON icon = UiCreateIcon(red);
  ASSERT_NE(icon, nullptr);
  // Without an image list nothing is added.
  l.SetImageList(nullptr);
  EXPECT_EQ(l.AddImage(&strip, RGB(255, 0, 255)), kListNone);
  EXPECT_EQ(l.AddImage(icon), kListNone);
  CImageList images;
  ASSERT_TRUE(images.Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 1));
  l.SetImageList(&images);
  EXPECT_EQ(l.AddImage(&strip, RGB(255, 0, 255)), 0);  // two images of the strip
  EXPECT_EQ(l.AddImage(icon), 2);
  EXPECT_EQ(l.AddImage(static_cast<HICON>(nullptr)), kListNone);
  EXPECT_EQ(images.GetImageCount(), 3);
  l.SetImageList(nullptr);
  DestroyIcon(icon);
}

TEST_F(MyList, ColumnSharesFollowTheListsWidthWhileColumnsInPixelsKeepTheirs) {
  list = std::make_unique<CMyListCtrl>(nullptr, nullptr, 3);
  ASSERT_TRUE(list->Create(RECT{0, 0, 400, 300}, &holder, kListId));
  std::vector<std::pair<CString, double>> columns{{L"名称", 1}, {L"颜色", 3}};
  ASSERT_TRUE(list->SetColumn(columns, TRUE));
  list->SetColCount(3);
  ASSERT_TRUE(list->SetColumn(2, L"线型", 40, FALSE));
  auto usable = [this] {
    RECT client{0, 0, 0, 0};
    list->GetGridCtrl().GetClientRect(&client);
    return client.right - GetSystemMetrics(SM_CXVSCROLL);
  };
  struct Case {
    int width;
  };
  for (const Case& c : {Case{400}, Case{800}, Case{200}}) {
    SCOPED_TRACE(c.width);
    list->GetGridCtrl().MoveWindow(0, 0, c.width, 300);
    list->RecalcColunWidth();
    EXPECT_EQ(list->GetGridCtrl().GetColumnWidth(0), static_cast<int>(usable() * 25.0 / 100.0));
    EXPECT_EQ(list->GetGridCtrl().GetColumnWidth(1), static_cast<int>(usable() * 75.0 / 100.0));
    EXPECT_EQ(list->GetGridCtrl().GetColumnWidth(2), 40);
  }
}
