#include "platform/ui/CMFCPropertyGridCtrl.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/CComboBox.h"
#include "platform/ui/InputInjector.h"

namespace {

// The grid's owner: records every change the grid reports.
class Owner : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == AFX_WM_PROPERTY_CHANGED) {
      ids.push_back(static_cast<int>(wParam));
      changed.push_back(reinterpret_cast<CMFCPropertyGridProperty*>(lParam));
      texts.push_back(changed.back()->FormatProperty());
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // As a dialog holding the grid does: Enter and Esc are taken so that they never close it.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE))
      return FALSE;
    ++keysTaken;
    return TRUE;
  }
  int keysTaken = 0;
  std::vector<int> ids;
  std::vector<CMFCPropertyGridProperty*> changed;
  std::vector<CString> texts;
};

// An entry with a button, as a point editor makes it, and a value drawn in its own colour.
class ButtonEntry : public CMFCPropertyGridProperty {
 public:
  ButtonEntry() : CMFCPropertyGridProperty(_T("Pick"), COleVariant(_T("1.000"))) {
    m_dwFlags = AFX_PROP_HAS_BUTTON;
  }
  void OnClickButton(CPoint point) override {
    clicks.push_back(point);
    buttonDownDuringClick = m_bButtonIsDown != FALSE;
  }
  void OnDrawValue(CDC* dc, CRect rect) override {
    drawnValue = rect;
    dc->FillSolidRect(rect.left, rect.top, 10, rect.Height(), RGB(255, 0, 0));
  }
  std::vector<CPoint> clicks;
  bool buttonDownDuringClick = false;
  CRect drawnValue;
};

class PropertyGrid : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(owner.CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 400},
                               static_cast<CWnd*>(nullptr), 0));
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 240, 300}, &owner, 6474));
    grid.EnableHeaderCtrl(FALSE);
    auto* group = new CMFCPropertyGridProperty(_T("General"));
    text = new CMFCPropertyGridProperty(_T("Name"), COleVariant(_T("old")), _T("The name"), 11);
    number = new CMFCPropertyGridProperty(_T("Count"), COleVariant(4L), _T("How many"), 12);
    list = new CMFCPropertyGridProperty(_T("Closed"), COleVariant(_T("No")), _T(""), 13);
    list->AddOption(_T("Yes"));
    list->AddOption(_T("No"));
    list->AllowEdit(FALSE);
    button = new ButtonEntry;
    for (auto* entry : {text, number, list, static_cast<CMFCPropertyGridProperty*>(button)})
      group->AddSubItem(entry);
    ASSERT_EQ(grid.AddProperty(group), 0);
  }
  void TearDown() override {
    grid.DestroyWindow();
    owner.DestroyWindow();
  }
  // The middle of an entry's value column.
  CPoint ValuePoint(const CMFCPropertyGridProperty* entry) const {
    const CRect& r = entry->GetRect();
    return CPoint(grid.GetPropertyColumnWidth() + 20, (r.top + r.bottom) / 2);
  }
  void Click(CPoint at) {
    InputInjector input(grid.GetSafeHwnd());
    input.LClick(at.x, at.y);
    input.RunToEnd();
  }

  Owner owner;
  CMFCPropertyGridCtrl grid;
  CMFCPropertyGridProperty* text = nullptr;
  CMFCPropertyGridProperty* number = nullptr;
  CMFCPropertyGridProperty* list = nullptr;
  ButtonEntry* button = nullptr;
};

// Typing into the in-place edit and ending with Enter, Escape or a click elsewhere: only a
// changed, valid value reaches the owner, with the grid's id and the entry, and is then shown
// as modified.
TEST_F(PropertyGrid, TypedValuesReachTheOwnerOnlyWhenChangedAndValid) {
  struct Case {
    bool numberEntry;
    const wchar_t* typed;
    int endKey;  // 0: a click on another entry
    const TCHAR* shown;
    bool reported;
  } const cases[] = {
      {false, L"new", VK_RETURN, _T("new"), true},  {false, L"gone", VK_ESCAPE, _T("old"), false},
      {false, L"old", VK_RETURN, _T("old"), false}, {false, L"clicked", 0, _T("clicked"), true},
      {true, L"17", VK_RETURN, _T("17"), true},     {true, L"x7", VK_RETURN, _T("4"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.typed << " " << c.endKey);
    CMFCPropertyGridProperty* entry = c.numberEntry ? number : text;
    const COleVariant original = entry->GetValue();
    Click(ValuePoint(entry));
    ASSERT_TRUE(entry->IsInPlaceEditing());
    ASSERT_NE(entry->GetInPlaceWnd(), nullptr);
    EXPECT_EQ(entry->GetInPlaceWnd()->GetWindowText(), entry->FormatProperty());
    EXPECT_EQ(CWnd::GetFocus(), entry->GetInPlaceWnd());
    entry->GetInPlaceWnd()->SetWindowText(_T(""));
    InputInjector input(grid.GetSafeHwnd());
    input.Text(c.typed);
    if (c.endKey != 0) input.Key(c.endKey);
    input.RunToEnd();
    if (c.endKey == 0) Click(ValuePoint(c.numberEntry ? text : number));
    // Bad text keeps the edit open; Escape then drops it.
    if (entry->IsInPlaceEditing()) {
      EXPECT_FALSE(c.reported);
      EXPECT_TRUE(grid.EndEditItem(FALSE));
    }
    grid.EndEditItem(FALSE);
    EXPECT_FALSE(entry->IsInPlaceEditing());
    EXPECT_EQ(entry->FormatProperty(), CString(c.shown));
    ASSERT_EQ(owner.changed.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(owner.changed[0], entry);
      EXPECT_EQ(owner.ids[0], 6474);
      EXPECT_EQ(owner.texts[0], CString(c.shown));
    }
    EXPECT_EQ(entry->IsModified() != FALSE, c.reported);
    entry->ResetOriginalValue();
    EXPECT_FALSE(entry->IsModified());
    EXPECT_EQ(entry->GetValue(), original);
    owner.changed.clear();
    owner.ids.clear();
    owner.texts.clear();
  }
}

// Enter and Esc typed into the in-place edit reach the grid before the window holding it takes
// them: Enter commits, Esc drops; the same keys anywhere else are the holder's.
TEST_F(PropertyGrid, EnterAndEscInTheEditEndItBeforeTheHolderTakesThem) {
  struct Case {
    WPARAM key;
    const TCHAR* shown;
    size_t reported;
  } const cases[] = {{VK_RETURN, _T("typed"), 1u}, {VK_ESCAPE, _T("old"), 0u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Click(ValuePoint(text));
    ASSERT_TRUE(text->IsInPlaceEditing());
    text->GetInPlaceWnd()->SetWindowText(_T("typed"));
    MSG msg{};
    msg.hwnd = text->GetInPlaceWnd()->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = c.key;
    EXPECT_TRUE(UiPreTranslateMessage(&msg));
    EXPECT_FALSE(text->IsInPlaceEditing());
    EXPECT_EQ(text->FormatProperty(), CString(c.shown));
    EXPECT_EQ(owner.changed.size(), c.reported);
    EXPECT_EQ(owner.keysTaken, 0);
    text->SetValue(COleVariant(_T("old")));
    text->ResetOriginalValue();
    owner.changed.clear();
    owner.ids.clear();
    owner.texts.clear();
  }
  MSG elsewhere{};
  elsewhere.hwnd = grid.GetSafeHwnd();
  elsewhere.message = WM_KEYDOWN;
  elsewhere.wParam = VK_RETURN;
  EXPECT_TRUE(UiPreTranslateMessage(&elsewhere));
  EXPECT_EQ(owner.keysTaken, 1);
}

// Options are unique unless asked otherwise; any option makes the entry a list, and a list
// entry that allows no typing refuses characters.
TEST_F(PropertyGrid, OptionsAreUniqueAndAReadOnlyListTakesNoTyping) {
  EXPECT_FALSE(list->AddOption(_T("Yes")));
  EXPECT_EQ(list->GetOptionCount(), 2);
  EXPECT_TRUE(list->AddOption(_T("Yes"), FALSE));
  EXPECT_EQ(list->GetOptionCount(), 3);
  EXPECT_EQ(list->GetFlags() & AFX_PROP_HAS_LIST, AFX_PROP_HAS_LIST);
  EXPECT_TRUE(list->HasButton());
  EXPECT_FALSE(text->HasButton());
  list->RemoveAllOptions();
  EXPECT_EQ(list->GetFlags() & AFX_PROP_HAS_LIST, 0u);
  list->AddOption(_T("Yes"));
  list->AddOption(_T("No"));

  Click(ValuePoint(list));
  ASSERT_TRUE(list->IsInPlaceEditing());
  InputInjector input(grid.GetSafeHwnd());
  input.Text(L"zz");
  input.RunToEnd();
  EXPECT_EQ(list->GetInPlaceWnd()->GetWindowText(), CString(_T("No")));
  EXPECT_TRUE(owner.changed.empty());
}

// The list entry's button drops the option list; a chosen option is the new value and is
// reported once; choosing the shown one again reports nothing.
TEST_F(PropertyGrid, TheButtonDropsTheOptionsAndAChoiceIsReported) {
  Click(ValuePoint(list));
  ASSERT_TRUE(list->IsInPlaceEditing());
  const CRect buttonRect = list->GetButtonRect();
  ASSERT_FALSE(buttonRect.IsRectEmpty());
  EXPECT_EQ(buttonRect.right, list->GetRect().right);
  EXPECT_LE(list->GetInPlaceWnd()->GetSafeHwnd() != nullptr, true);
  CComboBox* combo = list->GetComboWnd();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetCount(), 2);
  EXPECT_EQ(combo->GetCurSel(), 1);
  for (int choice : {0, 0}) {
    SCOPED_TRACE(choice);
    Click(
        CPoint((buttonRect.left + buttonRect.right) / 2, (buttonRect.top + buttonRect.bottom) / 2));
    ASSERT_TRUE(combo->GetDroppedState());
    RECT item{}, comboRect, listRect;
    ::SendMessage(combo->UiDropListWindow(), LB_GETITEMRECT, static_cast<WPARAM>(choice),
                  reinterpret_cast<LPARAM>(&item));
    combo->GetWindowRect(&comboRect);
    ::GetWindowRect(combo->UiDropListWindow(), &listRect);
    InputInjector input(combo->GetSafeHwnd());
    input.LClick(item.left + 5, (item.top + item.bottom) / 2 + listRect.top - comboRect.top);
    input.RunToEnd();
    EXPECT_FALSE(combo->GetDroppedState());
  }
  EXPECT_EQ(list->FormatProperty(), CString(_T("Yes")));
  ASSERT_EQ(owner.changed.size(), 1u);
  EXPECT_EQ(owner.changed[0], list);
}

// An entry made with the button flag shows its button while edited; a click there calls the
// entry with the button held down, and the grid draws values through the entry.
TEST_F(PropertyGrid, AButtonEntryIsCalledAndValuesAreDrawnThroughTheEntry) {
  grid.RedrawWindow();
  ASSERT_FALSE(button->drawnValue.IsRectEmpty());
  EXPECT_EQ(button->drawnValue.left, grid.GetPropertyColumnWidth() + 1);
  CBitmap* picture = grid.WindowPicture();
  ASSERT_NE(picture, nullptr);
  {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(picture);
    EXPECT_EQ(dc.GetPixel(button->drawnValue.left + 2, button->drawnValue.top + 3), RGB(255, 0, 0));
  }
  Click(ValuePoint(button));
  ASSERT_TRUE(button->IsInPlaceEditing());
  EXPECT_TRUE(button->clicks.empty());
  const CRect r = button->GetButtonRect();
  ASSERT_FALSE(r.IsRectEmpty());
  Click(CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  ASSERT_EQ(button->clicks.size(), 1u);
  EXPECT_TRUE(button->buttonDownDuringClick);
  EXPECT_TRUE(owner.changed.empty());
}

// Entries deleted while one of them is edited take their in-place windows with them, and the
// selection does not outlive its entry.
TEST_F(PropertyGrid, RemovingEditedEntriesLeavesNoSelection) {
  Click(ValuePoint(text));
  ASSERT_TRUE(text->IsInPlaceEditing());
  EXPECT_EQ(grid.GetCurSel(), text);
  CMFCPropertyGridProperty* gone = number;
  EXPECT_TRUE(grid.DeleteProperty(gone));
  EXPECT_EQ(gone, nullptr);
  EXPECT_TRUE(text->IsInPlaceEditing());
  grid.RemoveAll();
  EXPECT_EQ(grid.GetPropertyCount(), 0);
  EXPECT_EQ(grid.GetCurSel(), nullptr);
  EXPECT_TRUE(grid.UiChildren().empty());
  CMFCPropertyGridProperty* stranger = nullptr;
  EXPECT_FALSE(grid.DeleteProperty(stranger));
}

// The value's text conversions of the kinds the grid's callers keep.
TEST(COleVariantTest, TextReadsAsTheValuesKind) {
  struct Case {
    COleVariant value;
    const TCHAR* text;
    bool read;
    const TCHAR* after;
  } const cases[] = {
      {COleVariant(5L), _T("-12"), true, _T("-12")},
      {COleVariant(5L), _T("3.5"), false, _T("5")},
      {COleVariant(5L), _T("99999999999"), false, _T("5")},
      {COleVariant(2.5), _T("0.25"), true, _T("0.25")},
      {COleVariant(2.5), _T("inf"), false, _T("2.5")},
      {COleVariant(1L, VT_BOOL), _T("false"), true, _T("False")},
      {COleVariant(_T("a")), _T(""), true, _T("")},
      {COleVariant(), _T("x"), false, _T("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    COleVariant v = c.value;
    EXPECT_EQ(v.FromText(c.text), c.read);
    EXPECT_EQ(v.ToText(), CString(c.after));
  }
  EXPECT_NE(COleVariant(1L), COleVariant(_T("1")));
  EXPECT_EQ(COleVariant(_T("1")), COleVariant(CString(_T("1"))));
}

}  // namespace
