#include "platform/ui/CEdit.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/CDC.h"

namespace {

// The parent that counts the change notices of its edit control.
class Parent : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.push_back(MSG{m_hWnd, message, wParam, lParam, 0, {}});
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<MSG> commands;
};

TEST(CEditTest, TypesSelectsAndTellsItsParentOfEveryChange) {
  struct Case {
    const wchar_t* start;
    int selStart, selEnd;
    std::vector<WPARAM> chars;
    const wchar_t* result;
    int caret;
  };
  const Case cases[] = {
      {L"12.346", 0, -1, {'3', '0'}, L"30", 2},           // a selected value is replaced
      {L"100", -1, 0, {'5'}, L"5100", 1},                 // no selection: typed at the caret
      {L"100", 3, 3, {'\b', '\b', '9'}, L"19", 2},        // backspace takes the one before
      {L"ab", 0, 1, {'\b'}, L"b", 0},                     // or the selection
      {L"ab", 2, 2, {'\t', '\r', 0x1B, 'c'}, L"abc", 3},  // control characters type nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.result));
    Parent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, WS_POPUP, RECT{0, 0, 200, 20},
                                static_cast<CWnd*>(nullptr), 0));
    CEdit edit;
    ASSERT_TRUE(
        edit.Create(WS_TABSTOP | ES_AUTOHSCROLL | ES_CENTER, RECT{0, 0, 200, 20}, &parent, 3214));
    edit.SetWindowText(c.start);
    ASSERT_EQ(parent.commands.size(), 1u);  // setting the text is a change too
    EXPECT_EQ(parent.commands.back().wParam, MAKEWPARAM(3214, EN_CHANGE));
    EXPECT_EQ(parent.commands.back().lParam, reinterpret_cast<LPARAM>(edit.m_hWnd));
    edit.SetSel(c.selStart, c.selEnd);
    size_t changes = 1;
    for (WPARAM ch : c.chars) {
      const CString before = edit.GetWindowText();
      edit.SendMessage(WM_CHAR, ch, 1);
      if (edit.GetWindowText() != before) ++changes;
    }
    EXPECT_EQ(edit.GetWindowText(), CString(c.result));
    EXPECT_EQ(edit.GetCaret(), c.caret);
    EXPECT_EQ(parent.commands.size(), changes);
  }
}

TEST(CEditTest, TheCaretIsScrolledIntoView) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, WS_POPUP, RECT{0, 0, 30, 20},
                              static_cast<CWnd*>(nullptr), 0));
  CEdit edit;
  ASSERT_TRUE(edit.Create(ES_AUTOHSCROLL, RECT{0, 0, 30, 20}, &parent, 1));
  edit.SetWindowText(L"123456789012345678901234567890");
  edit.SetSel(0, -1);
  EXPECT_GT(edit.GetFirstVisibleChar(), 0);
  edit.SendMessage(WM_KEYDOWN, VK_HOME, 1);
  EXPECT_EQ(edit.GetFirstVisibleChar(), 0);
  EXPECT_EQ(edit.GetCaret(), 0);
  edit.SendMessage(WM_KEYDOWN, VK_END, 1);
  EXPECT_EQ(edit.GetCaret(), 30);
  EXPECT_GT(edit.GetFirstVisibleChar(), 0);
}

// Ctrl+A selects the whole text and what is typed then replaces it; A alone does nothing.
TEST(CEditTest, CtrlASelectsAllAndTypingReplacesIt) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, WS_POPUP, RECT{0, 0, 200, 20},
                              static_cast<CWnd*>(nullptr), 0));
  CEdit edit;
  ASSERT_TRUE(edit.Create(ES_AUTOHSCROLL, RECT{0, 0, 200, 20}, &parent, 1));
  edit.SetWindowText(L"/home/kvempty.pdf");
  edit.SendMessage(WM_KEYDOWN, VK_END, 1);
  edit.SendMessage(WM_KEYDOWN, 'A', 1);
  edit.SendMessage(WM_CHAR, 'x', 1);
  EXPECT_EQ(edit.GetWindowText(), CString(L"/home/kvempty.pdfx"));
  UiSetKeyState(VK_CONTROL, true);
  edit.SendMessage(WM_KEYDOWN, 'A', 1);
  UiResetKeyState();
  edit.SendMessage(WM_CHAR, 'o', 1);
  edit.SendMessage(WM_CHAR, 'k', 1);
  EXPECT_EQ(edit.GetWindowText(), CString(L"ok"));
  EXPECT_EQ(edit.GetCaret(), 2);
}

// A click in the box takes the keyboard from wherever it was, so that what is typed next lands
// in the box (a dialog's text box clicked while another window held the focus).
TEST(CEditTest, AClickGivesTheBoxTheKeyboard) {
  Parent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, WS_POPUP, RECT{0, 0, 200, 40},
                              static_cast<CWnd*>(nullptr), 0));
  CEdit other, edit;
  ASSERT_TRUE(other.Create(WS_TABSTOP, RECT{0, 0, 200, 20}, &parent, 1));
  ASSERT_TRUE(edit.Create(WS_TABSTOP, RECT{0, 20, 200, 40}, &parent, 2));
  other.SetFocus();
  ASSERT_EQ(::GetFocus(), other.m_hWnd);
  edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(::GetFocus(), edit.m_hWnd);
}

// A password box paints a star for each character, however the text scrolls: the box of a
// typed password looks like a plain box holding as many stars, never like one holding the text.
TEST(CEditTest, APasswordBoxShowsStarsInPlaceOfTheText) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, WS_POPUP, RECT{0, 0, 120, 20},
                              static_cast<CWnd*>(nullptr), 0));
  const auto picture = [&parent](DWORD style, const wchar_t* text) {
    CEdit edit;
    EXPECT_TRUE(edit.Create(style, RECT{0, 0, 120, 20}, &parent, 7));
    edit.SetWindowText(text);
    edit.SetSel(0, -1);
    edit.RedrawWindow();
    const CBitmap* bitmap = edit.WindowPicture();
    return bitmap != nullptr ? bitmap->ToImage().pixels : std::vector<uint32_t>();
  };
  const std::vector<uint32_t> hidden = picture(ES_AUTOHSCROLL | ES_PASSWORD, L"Wm口令 7");
  ASSERT_FALSE(hidden.empty());
  EXPECT_EQ(hidden, picture(ES_AUTOHSCROLL, L"******"));
  EXPECT_NE(hidden, picture(ES_AUTOHSCROLL, L"Wm口令 7"));
  EXPECT_NE(hidden, picture(ES_AUTOHSCROLL, L""));
}

}  // namespace
