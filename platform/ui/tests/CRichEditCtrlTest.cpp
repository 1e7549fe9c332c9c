/*
 * Drives a rich edit control by messages and injected keys, and checks its text, format runs,
 * scrolling, clipboard, notices and caret; plain tests of the caret and window DC functions
 * follow. The fixture gives each of its tests a new parent and a multiline box of 200 by 100
 * pixels. Its Format and Replace helpers first set the selection and then act on it, so they leave
 * the selection moved, and Runs turns the control's runs into one string to compare. Tests that
 * type give the box the focus, queue the keys and pump messages until GetMessage returns 0.
 */
#include "platform/ui/CRichEditCtrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Caret.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/WindowDC.h"

namespace {

// A parent that counts the change notices of its controls.
class Parent : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // WM_COMMAND carries the notice code in the high word and the control's id in the low word;
    // the id is what is kept, so a change in the fixture's box adds 1000.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) changes.push_back(LOWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<int> changes;
};

class RichEdit : public ::testing::Test {
 public:
  void SetUp() override {
    // Messages left in the thread's queue by an earlier test would otherwise be pumped in this
    // one.
    UiResetThreadQueue();
    ASSERT_TRUE(parent.CreateEx(0, nullptr, _T("parent"), WS_POPUP | WS_VISIBLE,
                                RECT{0, 0, 400, 300}, nullptr, 0));
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, RECT{10, 10, 210, 110},
                            &parent, 1000));
  }
  // The runs as "start:effects" with B, I, U for bold, italic and underline.
  std::string Runs() const {
    std::string out;
    for (const auto& run : edit.Runs()) {
      if (!out.empty()) out += ",";
      out += std::to_string(run.start) + ":";
      const DWORD e = run.format.dwEffects;
      out += (e & CFE_BOLD) ? "B" : "";
      out += (e & CFE_ITALIC) ? "I" : "";
      out += (e & CFE_UNDERLINE) ? "U" : "";
      // The dash means none of the three effects; a run that has only some other effect shows as a
      // dash too.
      if (!(e & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE))) out += "-";
    }
    return out;
  }
  // Changes only the effects named in the mask: CFM_BOLD with effects 0 takes bold away and leaves
  // italic as it was. An end of -1 reaches to the end of the text.
  void Format(LONG from, LONG to, DWORD mask, DWORD effects) {
    CHARRANGE range{from, to};
    edit.SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2 format{};
    format.cbSize = sizeof format;
    format.dwMask = mask;
    format.dwEffects = effects;
    edit.SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  }
  // Equal ends insert at that position, and an empty text deletes the range.
  void Replace(LONG from, LONG to, LPCTSTR text) {
    CHARRANGE range{from, to};
    edit.SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    edit.SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
  }
  Parent parent;
  CRichEditCtrl edit;
};

TEST_F(RichEdit, IsTheRichEditClass) { EXPECT_EQ(edit.GetClassName(), CString(_T("RichEdit20W"))); }

// Formats are runs over the text: set on a range they split and merge runs, and edited text
// takes the format of the character it follows.
TEST_F(RichEdit, FormatRunsFollowSettingAndEditing) {
  struct Case {
    const char* what;
    std::function<void(RichEdit&)> step;
    const char* runs;
    const TCHAR* text;
  };
  // The cases are steps on one text, each starting from what the one before left, so their order
  // matters. For example, "xy" put in at 3 follows a bold italic character: that run grows to
  // cover 2 to 4, and the later starts move by two, from 3 to 5 and from 5 to 7.
  const std::vector<Case> cases = {
      {"plain text is one run", [](RichEdit&) {}, "0:-", _T("abcdef")},
      {"bold in the middle splits", [](RichEdit& t) { t.Format(1, 3, CFM_BOLD, CFE_BOLD); },
       "0:-,1:B,3:-", _T("abcdef")},
      {"italic over the edge overlays", [](RichEdit& t) { t.Format(2, 5, CFM_ITALIC, CFE_ITALIC); },
       "0:-,1:B,2:BI,3:I,5:-", _T("abcdef")},
      {"typed text takes the format before it", [](RichEdit& t) { t.Replace(3, 3, _T("xy")); },
       "0:-,1:B,2:BI,5:I,7:-", _T("abcxydef")},
      {"a replaced range takes its first character's format",
       [](RichEdit& t) { t.Replace(1, 6, _T("Z")); }, "0:-,1:B,2:I,3:-", _T("aZef")},
      {"clearing bold merges runs back", [](RichEdit& t) { t.Format(0, 4, CFM_BOLD, 0); },
       "0:-,2:I,3:-", _T("aZef")},
      {"deleting the odd run joins its neighbours", [](RichEdit& t) { t.Replace(2, 3, _T("")); },
       "0:-", _T("aZf")},
      {"all of it underlined", [](RichEdit& t) { t.Format(0, -1, CFM_UNDERLINE, CFE_UNDERLINE); },
       "0:U", _T("aZf")},
  };
  edit.SetWindowText(_T("abcdef"));
  for (const Case& c : cases) {
    c.step(*this);
    // Runs must start at 0 and neighbours must differ; a run left unmerged would show up as an
    // extra entry in the string.
    EXPECT_EQ(Runs(), c.runs) << c.what;
    EXPECT_EQ(edit.GetWindowText(), CString(c.text)) << c.what;
  }
  // The selection's format is that of its first character.
  CHARRANGE range{1, 2};
  edit.SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  CHARFORMAT2 format{};
  edit.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(format.dwEffects & CFE_UNDERLINE, CFE_UNDERLINE);
  // Underlining all of the text changed its runs but not the default format, which is asked for
  // here.
  edit.SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(format.dwEffects & CFE_UNDERLINE, 0u);
}

// A history that gives each line a format of its own keeps one run a line, and lines of the
// same format as the one before join it.
TEST_F(RichEdit, AppendedLinesWithAFormatEachKeepARunEach) {
  // The two italic lines stand next to each other and share a run, so five lines make four runs
  // and 200 lines make 200 / 5 * 4 = 160. The last line of one round and the first of the next
  // differ, so rounds do not join.
  const DWORD effects[] = {CFE_BOLD, 0, CFE_ITALIC, CFE_ITALIC, 0};
  for (int i = 0; i < 200; ++i) {
    const LONG start = edit.GetWindowText().GetLength();
    edit.SetSel(start, start);
    edit.ReplaceSel(_T("line\n"));
    // The new line has taken the format of the line before it, so both effects are in the mask: an
    // entry of 0 must clear what was taken over.
    Format(start, -1, CFM_BOLD | CFM_ITALIC, effects[i % 5]);
  }
  ASSERT_EQ(edit.Runs().size(), 160u);
  // The break after the last line opens one more, empty line.
  EXPECT_EQ(edit.GetLineCount(), 201);
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(edit.FormatAt(i * 5 + 2).dwEffects & (CFE_BOLD | CFE_ITALIC), effects[i % 5]) << i;
  EXPECT_EQ(edit.Runs()[3].start, 20);
  EXPECT_EQ(edit.Runs()[4].start, 25);
}

TEST_F(RichEdit, AFontSetsTheDefaultFormatAndSizesInTwips) {
  LOGFONT description{};
  description.lfHeight = 14;
  description.lfWeight = 700;
  description.lfItalic = 1;
  description.lfCharSet = 134;
  const CString face(_T("Noto Sans CJK SC"));
  // The description was zeroed, so the name stays terminated after its last copied character.
  for (int i = 0; i < face.GetLength(); ++i) description.lfFaceName[i] = face[i];
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&description));
  edit.SetFont(&font, FALSE);
  CHARFORMAT2 format{};
  EXPECT_EQ(edit.SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format)),
            static_cast<LRESULT>(CFM_ALL2));
  // An inch has 1440 twips and 96 pixels, which makes 15 twips a pixel: 14 pixels are 210 twips.
  EXPECT_EQ(format.yHeight, 14 * 15);
  EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC), CFE_BOLD | CFE_ITALIC);
  EXPECT_EQ(format.wWeight, 700);
  EXPECT_EQ(format.bCharSet, 134);
  EXPECT_EQ(CString(format.szFaceName), face);
}

TEST_F(RichEdit, ChangesReachTheParentOnlyWhileTheMaskAsks) {
  // Injected keys go to the window with the focus.
  edit.SetFocus();
  InputInjector input;
  // The handler does nothing when the steps run out, which lets the loops below end.
  input.SetExhaustedHandler([](const char*) {});
  input.Text(L"ab");
  MSG m{};
  while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
  EXPECT_EQ(edit.GetWindowText(), CString(_T("ab")));
  EXPECT_TRUE(parent.changes.empty());
  EXPECT_EQ(edit.SendMessage(EM_GETEVENTMASK), static_cast<LRESULT>(ENM_NONE));
  // Setting the mask returns the one it replaces, so this also proves that no earlier call had
  // turned notices on.
  EXPECT_EQ(edit.SendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE), static_cast<LRESULT>(ENM_NONE));
  // Three keys give three notices: "abc", back to "ab", then "ab" with a break. Return types a
  // break because the box was made with ES_WANTRETURN.
  input.Text(L"c").Key(VK_BACK).Key(VK_RETURN);
  while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
  EXPECT_EQ(edit.GetWindowText(), CString(_T("ab\n")));
  EXPECT_EQ(parent.changes, (std::vector<int>{1000, 1000, 1000}));
  // Setting the text is no change the parent hears of.
  edit.SetWindowText(_T("new"));
  EXPECT_EQ(parent.changes.size(), 3u);
}

TEST_F(RichEdit, ScrollingToTheBottomShowsTheLastLines) {
  CHARFORMAT2 format{};
  format.dwMask = CFM_SIZE;
  format.yHeight = 20 * 15;  // 20-pixel lines: 5 lines in the 100-pixel box
  edit.SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  // All three kinds of break are mixed in; "\r\n" counts once, so seven breaks make eight lines.
  edit.SetWindowText(_T("1\n2\r\n3\r4\n5\n6\n7\n8"));
  EXPECT_EQ(edit.SendMessage(EM_GETLINECOUNT), 8);
  // Five of the eight lines fit, so the first visible line is at most 8 - 5 = 3. The result holds
  // the lines scrolled in its low word and TRUE in its high word.
  EXPECT_EQ(edit.SendMessage(EM_SCROLL, SB_BOTTOM), MAKELPARAM(3, TRUE));
  EXPECT_EQ(edit.SendMessage(EM_GETFIRSTVISIBLELINE), 3);
  edit.SendMessage(EM_SCROLL, SB_LINEDOWN);
  EXPECT_EQ(edit.SendMessage(EM_GETFIRSTVISIBLELINE), 3);
  edit.SendMessage(EM_SCROLL, SB_PAGEUP);
  EXPECT_EQ(edit.SendMessage(EM_GETFIRSTVISIBLELINE), 0);
  // Appending lines counts only the new breaks.
  const LONG length = edit.GetWindowText().GetLength();
  Replace(length, length, _T("\n9\n10"));
  EXPECT_EQ(edit.SendMessage(EM_GETLINECOUNT), 10);
  edit.SendMessage(EM_SCROLL, SB_BOTTOM);
  // Ten lines with five showing put the first visible line at 5.
  EXPECT_EQ(edit.SendMessage(EM_GETFIRSTVISIBLELINE), 5);
}

TEST_F(RichEdit, CtrlCCopiesAndPasteKeepsOneLineInASingleLineBox) {
  kvtest::TempFolder system{"kvclip"};
  // Declared after the folder, so it ends before the folder it names is gone.
  kvtest::EnvironmentScope tmp{"TMPDIR", system.Path()};
  CRichEditCtrl single;
  // Without ES_MULTILINE this is the single-line box of the test.
  ASSERT_TRUE(single.Create(WS_VISIBLE, RECT{10, 150, 210, 170}, &parent, 1002));
  edit.SetWindowText(_T("first line\nsecond"));
  // Selects "line", the break and "second", so that the paste below has a second line to drop.
  edit.SetSel(6, 17);
  edit.SetFocus();
  InputInjector input;
  input.SetExhaustedHandler([](const char*) {});
  input.KeyDown(VK_CONTROL).Key('C').KeyUp(VK_CONTROL);
  MSG m{};
  while (GetMessage(&m, nullptr, 0, 0)) DispatchMessage(&m);
  // The control character of Ctrl+C types nothing.
  EXPECT_EQ(edit.GetWindowText(), CString(_T("first line\nsecond")));
  single.SetWindowText(_T("ab"));
  single.SetSel(1, 1);
  single.SendMessage(WM_PASTE);
  EXPECT_EQ(single.GetWindowText(), CString(_T("alineb")));
  // The cut takes the selection out and keeps it.
  single.SetSel(0, 2);
  single.SendMessage(WM_CUT);
  EXPECT_EQ(single.GetWindowText(), CString(_T("ineb")));
  single.SetSel(4, 4);
  // The cut took "al" from "alineb" and replaced the earlier copy, so this adds "al" at the end.
  single.SendMessage(WM_PASTE);
  EXPECT_EQ(single.GetWindowText(), CString(_T("inebal")));
}

TEST_F(RichEdit, TheFocusedBoxOwnsTheCaret) {
  CRichEditCtrl other;
  ASSERT_TRUE(other.Create(WS_VISIBLE, RECT{10, 150, 210, 170}, &parent, 1002));
  edit.SetFocus();
  UiCaretState caret = UiGetCaret();
  EXPECT_EQ(caret.owner, edit.GetSafeHwnd());
  EXPECT_TRUE(caret.shown);
  EXPECT_EQ(caret.width, 1);
  // The default text height of 200 twips at 15 twips a pixel, rounded down to 13.
  EXPECT_EQ(caret.height, 200 / 15);
  other.SetFocus();
  EXPECT_EQ(UiGetCaret().owner, other.GetSafeHwnd());
  // The parent makes no caret of its own, so the caret is gone once the box loses the focus.
  parent.SetFocus();
  EXPECT_EQ(UiGetCaret().owner, nullptr);
}

TEST(Caret, BelongsToOneWindowAndShowsWhenUnhidden) {
  HWND a = CreateWindowRecord([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  HWND b = CreateWindowRecord([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  // A new caret starts hidden, and only its owner can show it: the call for the other window
  // fails.
  ASSERT_TRUE(CreateCaret(a, nullptr, 2, 17));
  EXPECT_FALSE(UiGetCaret().shown);
  EXPECT_FALSE(ShowCaret(b));
  EXPECT_TRUE(ShowCaret(a));
  UiCaretState state = UiGetCaret();
  EXPECT_TRUE(state.shown);
  EXPECT_EQ(state.owner, a);
  EXPECT_EQ(state.width, 2);
  EXPECT_EQ(state.height, 17);
  // A null window stands for whichever one owns the caret.
  EXPECT_TRUE(HideCaret(nullptr));
  EXPECT_FALSE(UiGetCaret().shown);
  DestroyWindow(a);
  EXPECT_EQ(UiGetCaret().owner, nullptr);
  // Destroying the owner took the caret along, so there is none left to destroy.
  EXPECT_FALSE(DestroyCaret());
  DestroyWindow(b);
}

}  // namespace

namespace {

TEST(WindowDC, OneWindowIsLockedAtATimeAndTheDesktopCoversTheScreen) {
  HWND a = CreateWindowRecord([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; },
                              RECT{10, 10, 50, 30});
  EXPECT_TRUE(LockWindowUpdate(GetDesktopWindow()));
  // The lock is refused while another window holds it, and the desktop stays the locked one; a
  // null window releases it.
  EXPECT_FALSE(LockWindowUpdate(a));
  EXPECT_EQ(UiLockedWindow(), GetDesktopWindow());
  EXPECT_TRUE(LockWindowUpdate(nullptr));
  EXPECT_EQ(UiLockedWindow(), nullptr);
  CDC* desktop = GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE);
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(desktop->GetCurrentBitmap()->Width(), 1920);
  EXPECT_EQ(desktop->GetCurrentBitmap()->Height(), 1080);
  // What was drawn stays until the window is gone.
  desktop->SetPixel(5, 5, RGB(1, 2, 3));
  // The second call returns the same DC although its flags differ, so the pixel is still there.
  EXPECT_EQ(GetDCEx(GetDesktopWindow(), nullptr, DCX_WINDOW), desktop);
  EXPECT_EQ(desktop->GetPixel(5, 5), RGB(1, 2, 3));
  EXPECT_EQ(ReleaseDC(GetDesktopWindow(), desktop), 1);
  CDC* own = GetDCEx(a, nullptr, DCX_WINDOW);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetCurrentBitmap()->Width(), 40);
  // A DC is released only through its own window; the desktop's DC given with this window returns
  // 0.
  EXPECT_EQ(ReleaseDC(a, desktop), 0);
  DestroyWindow(a);
  EXPECT_EQ(GetDCEx(a, nullptr, DCX_WINDOW), nullptr);
}

}  // namespace
