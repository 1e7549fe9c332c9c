// The check combo box: its text built from the ticked items under the locale's list separator,
// ticking in the open list through injected clicks and the space key, and its drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawcore/grid/CCheckComboBox.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/Locale.h"

namespace {

constexpr UINT kComboId = 77;

// A top-level window that records the commands its children send.
class Parent : public CWnd {
 public:
  std::vector<WPARAM> commands;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.push_back(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

std::wstring TextOf(HWND window) {
  TCHAR buffer[256] = {};
  ::GetWindowText(window, buffer, 256);
  return buffer;
}

class CheckCombo : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    SetSeparator(",");
    ASSERT_TRUE(parent.CreateEx(0, _T("Parent"), _T(""), WS_POPUP | WS_VISIBLE,
                                RECT{100, 100, 500, 500}, nullptr, 0));
    ASSERT_TRUE(combo.Create(WS_VISIBLE | WS_VSCROLL, RECT{10, 10, 160, 200}, &parent, kComboId));
    for (const TCHAR* item : {_T("A"), _T("B"), _T("C")}) combo.AddString(item);
  }
  void TearDown() override {
    combo.DestroyWindow();
    parent.DestroyWindow();
    KvSetLocaleRecord(KvLocaleRecord{});
    UiResetThreadQueue();
  }
  static void SetSeparator(const char* list) {
    KvLocaleRecord record;
    record.list = list;
    KvSetLocaleRecord(record);
  }
  HWND List() const { return combo.UiDropListWindow(); }
  // A point of the open list, in the combo's client coordinates, where the injector aims.
  POINT InList(int x, int listY) const {
    RECT comboRect, listRect;
    ::GetWindowRect(combo.GetSafeHwnd(), &comboRect);
    ::GetWindowRect(List(), &listRect);
    return POINT{x + listRect.left - comboRect.left, listY + listRect.top - comboRect.top};
  }
  POINT InItem(int index) const {
    RECT item{};
    ::SendMessage(List(), LB_GETITEMRECT, static_cast<WPARAM>(index),
                  reinterpret_cast<LPARAM>(&item));
    return InList(item.left + 30, (item.top + item.bottom) / 2);
  }
  void Click(InputInjector& input, POINT at) {
    input.LClick(at.x, at.y);
    input.ApplyNextStep();
    Pump();
  }

  Parent parent;
  CCheckComboBox combo;
};

TEST_F(CheckCombo, TheTextJoinsTheTickedItemsWithTheLocalesListSeparator) {
  struct Case {
    const char* separator;
    std::vector<int> ticked;
    std::wstring text;
  };
  const Case cases[] = {
      {",", {0, 2}, L"A, C"},   {"", {0, 2}, L"A; C"},  // no separator set: a semicolon
      {";  ", {0, 1}, L"A; B"},                         // trailing blanks give way to one space
      {",", {}, L""},           {",", {1}, L"B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetSeparator(c.separator);
    combo.SelectAll(0);
    for (int i : c.ticked) EXPECT_GE(combo.SetCheck(i, 1), 0);
    EXPECT_EQ(TextOf(combo.GetSafeHwnd()), c.text);
    EXPECT_EQ(::GetWindowTextLength(combo.GetSafeHwnd()), static_cast<int>(c.text.size()));
    TCHAR buffer[16] = {};
    EXPECT_EQ(::GetWindowText(combo.GetSafeHwnd(), buffer, 16), static_cast<int>(c.text.size()));
  }
  SetSeparator(",");
  combo.SelectAll(1);
  EXPECT_EQ(TextOf(combo.GetSafeHwnd()), L"A, B, C");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(combo.GetCheck(i), 1);
  EXPECT_LT(combo.SetCheck(3, 1), 0);
}

TEST_F(CheckCombo, ATextRequestCopiesWhatTheBufferHoldsAndAnswersTheWholeLength) {
  combo.ResetContent();
  combo.AddString(_T("Alpha"));
  combo.AddString(_T("Beta"));
  combo.SelectAll(1);
  TCHAR buffer[3] = {'x', 'x', 'x'};
  EXPECT_EQ(combo.SendMessage(WM_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)), 11);
  EXPECT_EQ(buffer[0], 'A');
  EXPECT_EQ(buffer[1], 'l');
  EXPECT_EQ(buffer[2], 0);
  EXPECT_EQ(combo.SendMessage(WM_GETTEXT, 3, 0), 0);
  EXPECT_EQ(combo.SendMessage(WM_GETTEXTLENGTH), 11);
}

TEST_F(CheckCombo, ClicksAndTheSpaceTickItemsInTheOpenListWhichStaysOpen) {
  InputInjector input(combo.GetSafeHwnd());
  Click(input, POINT{20, 8});  // on the selection field: the list drops down
  ASSERT_TRUE(combo.GetDroppedState());
  EXPECT_EQ(CCheckComboBox::Current(), &combo);
  parent.commands.clear();

  Click(input, InItem(0));
  Click(input, InItem(2));
  EXPECT_TRUE(combo.GetDroppedState());
  EXPECT_EQ(TextOf(combo.GetSafeHwnd()), L"A, C");
  ASSERT_EQ(parent.commands.size(), 2u);
  for (WPARAM command : parent.commands) {
    EXPECT_EQ(LOWORD(command), kComboId);
    EXPECT_EQ(HIWORD(command), CBN_SELCHANGE);
  }

  // Below the last item: nothing is ticked and the list stays open.
  RECT last{};
  ::SendMessage(List(), LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&last));
  Click(input, InList(30, last.bottom + 20));
  EXPECT_TRUE(combo.GetDroppedState());
  EXPECT_EQ(TextOf(combo.GetSafeHwnd()), L"A, C");
  EXPECT_EQ(parent.commands.size(), 2u);

  // The space toggles the list's selection, the item pressed last.
  input.Text(L" ");
  input.ApplyNextStep();
  Pump();
  EXPECT_EQ(TextOf(combo.GetSafeHwnd()), L"A");
  EXPECT_EQ(parent.commands.size(), 3u);

  // Closing takes no selection from the list: the field keeps showing the joined text.
  input.Enter();
  input.ApplyNextStep();
  Pump();
  EXPECT_FALSE(combo.GetDroppedState());
  EXPECT_EQ(combo.GetCurSel(), -1);
  EXPECT_EQ(TextOf(combo.GetSafeHwnd()), L"A");
}

TEST_F(CheckCombo, TheOpenListDrawsATickedBoxBeforeEachTickedItem) {
  combo.SetCheck(0, 1);
  combo.ShowDropDown(TRUE);
  CWnd* list = CWnd::FromHandlePermanent(List());
  ASSERT_NE(list, nullptr);
  list->UpdateWindow();
  CDC* dc = list->GetDC();
  ASSERT_NE(dc, nullptr);
  auto darkIn = [&](int index) {
    RECT item{};
    list->SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    const int boxWidth = item.bottom - item.top - 2 + 6;  // font height and leading, plus 6
    int dark = 0;
    for (int y = item.top + 3; y < item.bottom - 3; ++y)
      for (int x = 3; x < boxWidth - 5; ++x)
        if (dc->GetPixel(x, y) == RGB(0, 0, 0)) ++dark;
    return dark;
  };
  EXPECT_GT(darkIn(0), 4);
  EXPECT_EQ(darkIn(1), 0);
  // The box sits on the window colour inside a shadowed frame.
  RECT item{};
  list->SendMessage(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(dc->GetPixel(4, (item.top + item.bottom) / 2), RGB(255, 255, 255));
  list->ReleaseDC(dc);
}

}  // namespace
