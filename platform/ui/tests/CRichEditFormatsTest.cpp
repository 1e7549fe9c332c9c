// The rich edit control's style word, paragraph formats, streaming, text ranges, text limit and
// selection notices.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ui/CRichEditCtrl.h"

namespace {

// A parent that keeps the selection notices of its controls.
class Parent : public CWnd {
 public:
  // Only the common header is read before the code is checked, since other notices need not carry
  // a range. The message still goes on to the base class.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      const auto* notice = reinterpret_cast<const SELCHANGE*>(lParam);
      if (notice->nmhdr.code == EN_SELCHANGE) selections.push_back(notice->chrg);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<CHARRANGE> selections;
};

// The bytes a stream is read from, with the position reached. A nonzero `fail` is the error
// returned once some bytes have been handed out.
struct Source {
  std::string bytes;
  size_t at = 0;
  DWORD fail = 0;
};

// Stream callback: the cookie is the address of a Source. Each call copies at most `cb` bytes and
// moves the position on; at the end it reports 0 bytes with result 0, which ends the stream
// without an error.
DWORD Read(DWORD_PTR cookie, BYTE* buffer, LONG cb, LONG* pcb) {
  auto* source = reinterpret_cast<Source*>(cookie);
  // The first call still delivers, so the failure comes part of the way through.
  if (source->fail != 0 && source->at > 0) return source->fail;
  const size_t count = std::min(source->bytes.size() - source->at, static_cast<size_t>(cb));
  std::memcpy(buffer, source->bytes.data() + source->at, count);
  source->at += count;
  *pcb = static_cast<LONG>(count);
  return 0;
}

class RichEditFormats : public ::testing::Test {
 public:
  void SetUp() override {
    UiResetThreadQueue();
    ASSERT_TRUE(parent.CreateEx(0, nullptr, _T("parent"), WS_POPUP | WS_VISIBLE,
                                RECT{0, 0, 400, 300}, nullptr, 0));
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, RECT{10, 10, 210, 110},
                            &parent, 1000));
  }
  // Returns the count the control reports and keeps the stream's error in `error`. The source is
  // passed by address and must outlive the call; its position moves, so each source serves one
  // stream.
  LONG Stream(WPARAM kind, Source& source) {
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &Read};
    const LONG read =
        static_cast<LONG>(edit.SendMessage(EM_STREAMIN, kind, reinterpret_cast<LPARAM>(&stream)));
    error = stream.dwError;
    return read;
  }
  // Sets the start indent alone, through the mask, and leaves the selection on the given range.
  void Indent(LONG from, LONG to, LONG start) {
    edit.SetSel(from, to);
    PARAFORMAT2 format{};
    format.cbSize = sizeof format;
    format.dwMask = PFM_STARTINDENT;
    format.dxStartIndent = start;
    edit.SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
  }
  LONG IndentAt(LONG position) { return edit.ParaFormatAt(position).dxStartIndent; }
  Parent parent;
  CRichEditCtrl edit;
  DWORD error = 0;
};

}  // namespace

TEST_F(RichEditFormats, TheStyleWordIsKeptPerCharacter) {
  edit.SetWindowText(_T("abcd"));
  CHARFORMAT2 format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_STYLE;
  format.sStyle = 0x182;
  edit.SetSel(1, 3);
  edit.SetSelectionCharFormat(format);
  EXPECT_EQ(edit.FormatAt(0).sStyle, 0);
  EXPECT_EQ(edit.FormatAt(1).sStyle, 0x182);
  EXPECT_EQ(edit.FormatAt(2).sStyle, 0x182);
  EXPECT_EQ(edit.FormatAt(3).sStyle, 0);
  // The middle two characters share the style, which leaves one run before them, theirs, and one
  // after.
  EXPECT_EQ(edit.Runs().size(), 3u);
  // A format without the style field leaves the word alone.
  format.dwMask = CFM_BOLD;
  format.dwEffects = CFE_BOLD;
  // Set to 0 so that a control which ignored the mask would wipe the style and fail the check
  // below.
  format.sStyle = 0;
  edit.SetSel(0, -1);
  edit.SetSelectionCharFormat(format);
  EXPECT_EQ(edit.FormatAt(2).sStyle, 0x182);
}

TEST_F(RichEditFormats, ParagraphFormatsCoverWholeParagraphsAndFollowEdits) {
  edit.SetWindowText(_T("one\ntwo\r\nthree"));
  // Selects only the "w" of "two", yet the indent covers its whole paragraph, positions 4 to 8.
  // The "\r\n" takes two positions, so "three" starts at 9.
  Indent(5, 6, 300);
  EXPECT_EQ(IndentAt(0), 0);
  EXPECT_EQ(IndentAt(4), 300);
  EXPECT_EQ(IndentAt(8), 300);
  EXPECT_EQ(IndentAt(9), 0);
  // A selection over two paragraphs gives both the format; tabs come and go with their mask.
  PARAFORMAT2 tabs{};
  tabs.cbSize = sizeof tabs;
  // The start indent is not in the mask, so the 300 set on the second paragraph has to survive
  // this.
  tabs.dwMask = PFM_TABSTOPS | PFM_OFFSET;
  tabs.cTabCount = 2;
  tabs.rgxTabs[0] = 100;
  tabs.rgxTabs[1] = 250;
  tabs.dxOffset = -20;
  edit.SetSel(2, 10);
  edit.SetParaFormat(tabs);
  PARAFORMAT2 read{};
  // Reads through an empty selection inside "three", which the range above had only just reached.
  edit.SetSel(11, 11);
  EXPECT_EQ(edit.SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&read)),
            static_cast<LRESULT>(PFM_ALL2));
  EXPECT_EQ(read.cTabCount, 2);
  EXPECT_EQ(read.rgxTabs[1], 250);
  EXPECT_EQ(read.dxOffset, -20);
  EXPECT_EQ(read.dxStartIndent, 0);
  EXPECT_EQ(IndentAt(5), 300);
  // Text typed before a paragraph moves its format with it; a break typed inside one leaves
  // both halves with it.
  edit.SetSel(0, 0);
  edit.ReplaceSel(_T("zero "));
  // The five characters typed in front move the start of "two" from 4 to 9; position 8 is the
  // break that ends the paragraph before it.
  EXPECT_EQ(IndentAt(9), 300);
  EXPECT_EQ(IndentAt(8), 0);
  // Splits "two" after the "w", so the new paragraph starts at 12 with the "o".
  edit.SetSel(11, 11);
  edit.ReplaceSel(_T("\n"));
  EXPECT_EQ(edit.ParagraphStart(12), 12);
  EXPECT_EQ(IndentAt(10), 300);
  EXPECT_EQ(IndentAt(12), 300);
  // Replacing the whole text leaves one run of the first paragraph's format.
  edit.SetSel(0, -1);
  edit.ReplaceSel(_T("new\ntext"));
  // The new text has two paragraphs, but equal formats side by side share one run.
  EXPECT_EQ(edit.ParaRuns().size(), 1u);
}

TEST_F(RichEditFormats, TextStreamsInAsWideCharactersOrAnsiBytes) {
  edit.SetWindowText(_T("[]"));
  const std::wstring wide = L"中文 and more";
  Source unicode{
      std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t))};
  edit.SetSel(1, 1);
  // The count is in characters, not bytes: two Chinese ones and nine others. SFF_SELECTION puts
  // them at the caret between the brackets.
  EXPECT_EQ(Stream(SF_TEXT | SF_UNICODE | SFF_SELECTION, unicode), 11);
  EXPECT_EQ(edit.GetWindowText(), CString(_T("[中文 and more]")));
  Source ansi{"\xd6\xd0 x"};  // code page 936
  // Two of the four bytes make one character, so three are counted; without SFF_SELECTION the
  // whole text is replaced.
  EXPECT_EQ(Stream(SF_TEXT, ansi), 3);
  EXPECT_EQ(edit.GetWindowText(), CString(_T("中 x")));
  // A stream that fails part of the way inserts nothing.
  Source failing{std::string(9000, 'a'), 0, 7};
  EXPECT_EQ(Stream(SF_TEXT, failing), 0);
  EXPECT_EQ(error, 7u);
  EXPECT_EQ(edit.GetWindowText(), CString(_T("中 x")));
  Source rich{"{\\rtf1 x}"};
  EXPECT_EQ(Stream(0x0002, rich), 0);
}

TEST_F(RichEditFormats, ATextRangeIsCopiedOut) {
  edit.SetWindowText(_T("abcdef"));
  TCHAR buffer[8] = {};
  // The end is exclusive: 1 to 4 gives three characters, and the buffer needs room for a
  // terminator as well.
  TEXTRANGE range{{1, 4}, buffer};
  EXPECT_EQ(edit.SendMessage(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range)), 3);
  EXPECT_EQ(CString(buffer), CString(_T("bcd")));
  CString rest;
  // An end of -1 reads to the end of the text.
  EXPECT_EQ(edit.GetTextRange(4, -1, rest), 2);
  EXPECT_EQ(rest, CString(_T("ef")));
}

TEST_F(RichEditFormats, TheLimitCapsTypingReplacingAndStreaming) {
  edit.SendMessage(EM_EXLIMITTEXT, 0, 5);
  EXPECT_EQ(edit.GetLimitText(), 5);
  // Text too long for the limit is cut to what fits, not refused.
  edit.ReplaceSel(_T("abcdefgh"));
  EXPECT_EQ(edit.GetWindowText(), CString(_T("abcde")));
  edit.SendMessage(WM_CHAR, _T('x'));
  EXPECT_EQ(edit.GetWindowText(), CString(_T("abcde")));
  edit.SetSel(0, 2);
  // Two selected characters make room: 5 - 2 + 1 leaves four.
  edit.SendMessage(WM_CHAR, _T('x'));
  EXPECT_EQ(edit.GetWindowText(), CString(_T("xcde")));
  Source more{"123"};
  edit.SetSel(4, 4);
  // One place is left under the limit, so one of the three characters goes in and 1 is returned.
  EXPECT_EQ(Stream(SF_TEXT | SFF_SELECTION, more), 1);
  EXPECT_EQ(edit.GetWindowText(), CString(_T("xcde1")));
}

TEST_F(RichEditFormats, SelectionMovesReachTheParentOnlyWhileTheMaskAsks) {
  edit.SetWindowText(_T("abcdef"));
  edit.SetSel(1, 2);
  EXPECT_TRUE(parent.selections.empty());
  edit.SendMessage(EM_SETEVENTMASK, 0, ENM_SELCHANGE);
  edit.SetSel(2, 4);
  // Selecting the same range again tells nothing, so this line and the one before give one notice.
  // The End key then gives the second, at 6.
  edit.SetSel(2, 4);
  edit.SendMessage(WM_KEYDOWN, VK_END);
  ASSERT_EQ(parent.selections.size(), 2u);
  EXPECT_EQ(parent.selections[0].cpMin, 2);
  EXPECT_EQ(parent.selections[0].cpMax, 4);
  EXPECT_EQ(parent.selections[1].cpMin, 6);
  // Returns the colour it replaces, which is white until one is set.
  EXPECT_EQ(edit.SendMessage(EM_SETBKGNDCOLOR, 0, RGB(0, 0, 0)),
            static_cast<LRESULT>(RGB(255, 255, 255)));
  EXPECT_EQ(edit.GetBackgroundColor(), RGB(0, 0, 0));
}
