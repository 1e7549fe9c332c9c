#pragma once
// The rich edit control ("RichEdit20W"), headless: its text, its selection, character formats
// kept as runs (each run a start and a format that holds up to the next run), the event mask
// that decides which changes the parent hears of, and a first shown line for scrolling. Typed
// characters, backspace, delete and the arrow, Home and End keys edit it; Enter adds a line break
// only in a multi-line control with ES_WANTRETURN. WM_COPY, WM_CUT and WM_PASTE go through the
// clipboard's text. A change made by typing, EM_REPLACESEL, cut, paste or clear tells the parent
// (EN_CHANGE) while the event mask holds ENM_CHANGE; WM_SETTEXT replaces the text silently.
//
// Line breaks are "\n", "\r\n" or a lone "\r", each one break; a paragraph runs from one break
// to the next, and its format (indents, tab stops) is kept as runs beside the character runs.
// Text streams in (EM_STREAMIN) as the ANSI code page's bytes or, with SF_UNICODE, as the
// platform's wide characters. A text limit, once set, caps what typing, replacing and
// streaming may add. While the event mask holds ENM_SELCHANGE the parent hears of every move of
// the selection (WM_NOTIFY, EN_SELCHANGE). The focused control owns the thread's caret (1 pixel
// wide, a line high) and gives it up with the focus.
#include <optional>
#include <vector>

#include "platform/ui/CEdit.h"
#include "platform/ui/CWnd.h"

constexpr LPCTSTR RICHEDIT_CLASS = _T("RichEdit20W");

// Styles.
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_WANTRETURN = 0x1000;

// Messages.
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT EM_SCROLL = 0x00B5;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
constexpr UINT EM_GETPARAFORMAT = WM_USER + 61;
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
constexpr UINT EM_SETPARAFORMAT = WM_USER + 71;
constexpr UINT EM_STREAMIN = WM_USER + 73;
constexpr UINT EM_GETTEXTRANGE = WM_USER + 75;

// Notices.
constexpr UINT EN_SELCHANGE = 0x0702;

// Event mask.
constexpr DWORD ENM_NONE = 0x00000000u;
constexpr DWORD ENM_CHANGE = 0x00000001u;
constexpr DWORD ENM_SELCHANGE = 0x00080000u;

// EM_GETCHARFORMAT and EM_SETCHARFORMAT: which characters.
constexpr WPARAM SCF_DEFAULT = 0x0000;
constexpr WPARAM SCF_SELECTION = 0x0001;
constexpr WPARAM SCF_ALL = 0x0004;

// Character format fields (dwMask) and effects (dwEffects).
constexpr DWORD CFM_BOLD = 0x00000001u;
constexpr DWORD CFM_ITALIC = 0x00000002u;
constexpr DWORD CFM_UNDERLINE = 0x00000004u;
constexpr DWORD CFM_STRIKEOUT = 0x00000008u;
constexpr DWORD CFM_STYLE = 0x00080000u;
constexpr DWORD CFM_WEIGHT = 0x00400000u;
constexpr DWORD CFM_BACKCOLOR = 0x04000000u;
constexpr DWORD CFM_CHARSET = 0x08000000u;
constexpr DWORD CFM_OFFSET = 0x10000000u;
constexpr DWORD CFM_FACE = 0x20000000u;
constexpr DWORD CFM_COLOR = 0x40000000u;
constexpr DWORD CFM_SIZE = 0x80000000u;
constexpr DWORD CFM_EFFECTS = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR;
constexpr DWORD CFM_ALL2 = CFM_EFFECTS | CFM_WEIGHT | CFM_BACKCOLOR | CFM_CHARSET | CFM_OFFSET |
                           CFM_FACE | CFM_SIZE | CFM_STYLE;
constexpr DWORD CFE_BOLD = 0x00000001u;
constexpr DWORD CFE_ITALIC = 0x00000002u;
constexpr DWORD CFE_UNDERLINE = 0x00000004u;
constexpr DWORD CFE_STRIKEOUT = 0x00000008u;
constexpr DWORD CFE_AUTOCOLOR = 0x40000000u;
constexpr DWORD CFE_AUTOBACKCOLOR = 0x04000000u;

// The fields callers use of the format; sizes are in twips (1/1440 inch, 15 to a pixel).
struct CHARFORMAT2 {
  UINT cbSize;
  DWORD dwMask;
  DWORD dwEffects;
  LONG yHeight;
  LONG yOffset;
  COLORREF crTextColor;
  BYTE bCharSet;
  BYTE bPitchAndFamily;
  TCHAR szFaceName[LF_FACESIZE];
  WORD wWeight;
  COLORREF crBackColor;
  // A word the control keeps per character for its user (CFM_STYLE) and never interprets.
  SHORT sStyle;
};
using CHARFORMAT = CHARFORMAT2;

// Paragraph format fields (dwMask); lengths are in twips.
constexpr DWORD PFM_STARTINDENT = 0x00000001u;
constexpr DWORD PFM_RIGHTINDENT = 0x00000002u;
constexpr DWORD PFM_OFFSET = 0x00000004u;
constexpr DWORD PFM_TABSTOPS = 0x00000010u;
constexpr DWORD PFM_ALL2 = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_TABSTOPS;
constexpr int MAX_TAB_STOPS = 32;

struct PARAFORMAT2 {
  UINT cbSize;
  DWORD dwMask;
  LONG dxStartIndent;
  LONG dxRightIndent;
  // Of the first line against the others.
  LONG dxOffset;
  SHORT cTabCount;
  LONG rgxTabs[MAX_TAB_STOPS];
};
using PARAFORMAT = PARAFORMAT2;

// EM_STREAMIN: the kinds of text and where it goes.
constexpr WPARAM SF_TEXT = 0x0001;
constexpr WPARAM SF_UNICODE = 0x0010;
constexpr WPARAM SFF_SELECTION = 0x8000;

// Fills up to cb bytes of buffer and says how many it gave; 0 bytes ends the stream, a non-zero
// result fails it.
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR cookie, BYTE* buffer, LONG cb, LONG* pcb);
struct EDITSTREAM {
  DWORD_PTR dwCookie;
  DWORD dwError;
  EDITSTREAMCALLBACK pfnCallback;
};

struct CHARRANGE {
  LONG cpMin;
  LONG cpMax;
};

struct TEXTRANGE {
  CHARRANGE chrg;
  LPTSTR lpstrText;
};

// EN_SELCHANGE's record.
struct SELCHANGE {
  NMHDR nmhdr;
  CHARRANGE chrg;
  WORD seltyp;
};

class CRichEditCtrl : public CWnd {
 public:
  CRichEditCtrl();
  // A child of the parent at the rectangle (the parent's client coordinates).
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The selection in characters (cpMax -1: to the end; cpMin -1: none, the caret stays).
  void SetSel(LONG start, LONG end);
  void GetSel(LONG& start, LONG& end) const;
  void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
  CString GetSelText() const;
  int GetWindowTextLength() const { return m_text.GetLength(); }
  DWORD GetEventMask() const { return m_eventMask; }
  DWORD SetEventMask(DWORD mask);
  // The default format (SCF_DEFAULT) or that of the selection's first character; answers the
  // mask of the fields given.
  DWORD GetDefaultCharFormat(CHARFORMAT2& format) const;
  DWORD GetSelectionCharFormat(CHARFORMAT2& format) const;
  BOOL SetDefaultCharFormat(const CHARFORMAT2& format);
  BOOL SetSelectionCharFormat(const CHARFORMAT2& format);
  // The format of the paragraph holding the selection's start / given to every paragraph the
  // selection touches (of an empty text: the format its first paragraph will have).
  DWORD GetParaFormat(PARAFORMAT2& format) const;
  BOOL SetParaFormat(const PARAFORMAT2& format);
  // The whole text as the control holds it, without a copy.
  const CString& Text() const { return m_text; }
  // The text of [first, last) (last -1: to the end); its length.
  int GetTextRange(LONG first, LONG last, CString& text) const;
  // Reads the stream into the selection (SFF_SELECTION) or in place of the whole text; the
  // number of characters read.
  LONG StreamIn(WPARAM kind, EDITSTREAM& stream);
  // The most characters typing, replacing and streaming may make (0: no limit).
  void LimitText(LONG chars) { m_limit = chars > 0 ? chars : 0; }
  LONG GetLimitText() const { return m_limit; }
  COLORREF SetBackgroundColor(BOOL system, COLORREF colour);
  COLORREF GetBackgroundColor() const { return m_background; }
  // The control keeps no undo record, so there is nothing to empty.
  void EmptyUndoBuffer() {}
  int GetLineCount() const { return m_breaks + 1; }
  int GetFirstVisibleLine() const { return m_firstLine; }
  // The lines the client area shows whole at the default format's height (at least 1).
  int VisibleLines() const;

  // The format runs: each start with the format that holds up to the next start. Adjacent runs
  // of the same format are one run.
  struct Run {
    LONG start;
    CHARFORMAT2 format;
  };
  const std::vector<Run>& Runs() const { return m_runs; }
  // The format of the character at the position (the default one past the end).
  CHARFORMAT2 FormatAt(LONG position) const;
  // The paragraph format runs, kept as the character runs are.
  struct ParaRun {
    LONG start;
    PARAFORMAT2 format;
  };
  const std::vector<ParaRun>& ParaRuns() const { return m_paraRuns; }
  // The start of the paragraph holding the position, and the end of that paragraph (after its
  // break, or the text's length).
  LONG ParagraphStart(LONG position) const;
  LONG ParagraphEnd(LONG position) const;
  // The format of the paragraph holding the position.
  PARAFORMAT2 ParaFormatAt(LONG position) const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Replaces [start, end) by the text, in place; the inserted text takes the format of the
  // character before it (the default format at the start of an empty text).
  void Replace(LONG start, LONG end, const CString& text, bool notify);
  void ApplyFormat(LONG start, LONG end, const CHARFORMAT2& format);
  // Tidies the runs from index `from` up to `to` and one on either side.
  void Merge(size_t from, size_t to);
  void Changed();
  // Tells the parent of a moved selection while the mask asks (the last told one is kept).
  void SelectionMoved();
  // Keeps the paragraph runs in step with a replacement of [start, end) by `inserted` characters.
  void ReplaceParagraphs(LONG start, LONG end, LONG inserted, LONG oldLength);
  void ApplyParaFormat(LONG start, LONG end, const PARAFORMAT2& format);
  // Drops runs at or past the length and joins neighbours of one format.
  void MergeParagraphs(LONG length);
  // What may still be inserted in place of `removed` characters under the limit.
  LONG Room(LONG removed) const;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  // The paragraph, stream, range, limit and background messages' answers; none for any other.
  std::optional<LRESULT> HandleFormats(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnKey(WPARAM key);
  LRESULT OnChar(TCHAR c);
  void Scroll(int action);
  void Paint();

  CHARFORMAT2 m_default{};
  std::vector<Run> m_runs;
  PARAFORMAT2 m_paraDefault{};
  std::vector<ParaRun> m_paraRuns;
  LONG m_limit = 0;
  COLORREF m_background = RGB(255, 255, 255);
  CHARRANGE m_toldSelection{0, 0};
  DWORD m_eventMask = ENM_NONE;
  LONG m_start = 0;
  LONG m_end = 0;
  int m_breaks = 0;
  int m_firstLine = 0;
};
