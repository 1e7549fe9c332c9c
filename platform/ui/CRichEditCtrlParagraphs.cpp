// The rich edit control's paragraph formats, streaming, text ranges, limit, background and
// selection notices.
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/ui/CRichEditCtrl.h"
#include "platform/win/CodePage.h"

namespace {

// Looks only at the fields OverlayPara can write, so two runs it calls equal can be joined without
// losing an indent or a tab stop. Stops beyond cTabCount play no part.
bool SameParaFormat(const PARAFORMAT2& a, const PARAFORMAT2& b) {
  if (a.dxStartIndent != b.dxStartIndent || a.dxRightIndent != b.dxRightIndent ||
      a.dxOffset != b.dxOffset || a.cTabCount != b.cTabCount)
    return false;
  return std::equal(a.rgxTabs, a.rgxTabs + a.cTabCount, b.rgxTabs);
}

// Copies just the fields named in from.dwMask; with PFM_OFFSET alone, the indents and tab stops
// already in place stay as they were.
void OverlayPara(PARAFORMAT2& into, const PARAFORMAT2& from) {
  if (from.dwMask & PFM_STARTINDENT) into.dxStartIndent = from.dxStartIndent;
  if (from.dwMask & PFM_RIGHTINDENT) into.dxRightIndent = from.dxRightIndent;
  if (from.dwMask & PFM_OFFSET) into.dxOffset = from.dxOffset;
  if (from.dwMask & PFM_TABSTOPS) {
    // The count comes from the caller and bounds the copy below, so it is held to the size of the
    // array; a negative count becomes 0 and clears the stops.
    into.cTabCount = static_cast<SHORT>(std::clamp<int>(from.cTabCount, 0, MAX_TAB_STOPS));
    std::fill(std::begin(into.rgxTabs), std::end(into.rgxTabs), 0);
    std::copy(from.rgxTabs, from.rgxTabs + into.cTabCount, into.rgxTabs);
  }
}

bool IsBreakChar(TCHAR c) { return c == _T('\n') || c == _T('\r'); }

}  // namespace

// A position right after a break is itself a start: in "ab\ncd" position 4 gives 3, while position
// 2, on the break, gives 0.
LONG CRichEditCtrl::ParagraphStart(LONG position) const {
  const TCHAR* text = m_text.GetString();
  LONG i = std::clamp<LONG>(position, 0, m_text.GetLength());
  while (i > 0 && !IsBreakChar(text[i - 1])) --i;
  return i;
}

// The end is exclusive and takes in the break, with CR LF counted as one: in "ab\r\ncd" position 0
// gives 4. The last paragraph ends at the text's length.
LONG CRichEditCtrl::ParagraphEnd(LONG position) const {
  const TCHAR* text = m_text.GetString();
  const LONG length = m_text.GetLength();
  for (LONG i = std::clamp<LONG>(position, 0, length); i < length; ++i) {
    if (!IsBreakChar(text[i])) continue;
    return (text[i] == _T('\r') && i + 1 < length && text[i + 1] == _T('\n')) ? i + 2 : i + 1;
  }
  return length;
}

// A run holds from its start until the next run's start, so the last run at or before the
// paragraph's start decides. With runs at 0 and 10, a paragraph starting at 7 reads the one at 0.
// The search needs m_paraRuns sorted by start.
PARAFORMAT2 CRichEditCtrl::ParaFormatAt(LONG position) const {
  const LONG at = ParagraphStart(position);
  auto it = std::upper_bound(m_paraRuns.begin(), m_paraRuns.end(), at,
                             [](LONG p, const ParaRun& run) { return p < run.start; });
  if (it == m_paraRuns.begin()) return m_paraDefault;
  return std::prev(it)->format;
}

// Answers for the paragraph where the selection starts, even when the selection spans paragraphs
// of different formats.
DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT2& format) const {
  format = ParaFormatAt(m_start);
  format.cbSize = sizeof(PARAFORMAT2);
  format.dwMask = PFM_ALL2;
  return format.dwMask;
}

BOOL CRichEditCtrl::SetParaFormat(const PARAFORMAT2& format) {
  const LONG length = m_text.GetLength();
  const LONG start = ParagraphStart(m_start);
  if (start >= length) {
    // The empty paragraph after the last break (or of an empty text) has no character to hold
    // a format: it is what new paragraphs start with.
    OverlayPara(m_paraDefault, format);
    return TRUE;
  }
  // A selection that ends just after a break must not reach the next paragraph, hence m_end - 1:
  // with 0 to 3 selected in "ab\ncd" the range ends at 3, where ParagraphEnd(3) would give 5.
  ApplyParaFormat(start, ParagraphEnd(m_end > m_start ? m_end - 1 : m_end), format);
  return TRUE;
}

// Cuts the runs at both bounds first, so that the overlay changes whole runs within [start, end)
// and nothing outside. With one run at 0 and the range 3 to 6 of a longer text, the runs become 0,
// 3 and 6, and only the one at 3 changes.
void CRichEditCtrl::ApplyParaFormat(LONG start, LONG end, const PARAFORMAT2& format) {
  const auto byStart = [](const ParaRun& run, LONG p) { return run.start < p; };
  for (LONG cut : {start, end}) {
    if (cut >= m_text.GetLength()) continue;
    auto it = std::lower_bound(m_paraRuns.begin(), m_paraRuns.end(), cut, byStart);
    if (it != m_paraRuns.end() && it->start == cut) continue;
    // The new run starts with the format already in force there, so a cut alone changes no
    // paragraph. It is copied out before the insertion moves the vector's elements.
    const PARAFORMAT2 held = it == m_paraRuns.begin() ? m_paraDefault : std::prev(it)->format;
    m_paraRuns.insert(it, ParaRun{cut, held});
  }
  const auto first = std::lower_bound(m_paraRuns.begin(), m_paraRuns.end(), start, byStart);
  const auto last = std::lower_bound(first, m_paraRuns.end(), end, byStart);
  for (auto it = first; it != last; ++it) OverlayPara(it->format, format);
  MergeParagraphs(m_text.GetLength());
}

// Compacts the sorted runs in place: those at or past length go, and a run equal to the one before
// it is absorbed.
void CRichEditCtrl::MergeParagraphs(LONG length) {
  size_t kept = 0;
  for (size_t i = 0; i < m_paraRuns.size(); ++i) {
    const ParaRun run = m_paraRuns[i];
    if (run.start >= length) continue;
    // Of two runs with one start the later wins. A deletion makes such pairs, when the tail's run
    // lands on a run kept at start. Stepping back first lets the winner be compared with the run
    // before both.
    if (kept > 0 && m_paraRuns[kept - 1].start == run.start) --kept;
    if (kept > 0 && SameParaFormat(m_paraRuns[kept - 1].format, run.format)) continue;
    m_paraRuns[kept++] = run;
  }
  m_paraRuns.resize(kept);
}

// start, end and the stored runs are positions in the text before the change; the runs are rebuilt
// for the text after it.
void CRichEditCtrl::ReplaceParagraphs(LONG start, LONG end, LONG inserted, LONG oldLength) {
  if (oldLength == 0) {
    m_paraRuns.assign(1, ParaRun{0, m_paraDefault});
    return;
  }
  // The text after the replaced part keeps its paragraph's format; the inserted text takes the
  // format of the paragraph it goes into.
  auto at = std::upper_bound(m_paraRuns.begin(), m_paraRuns.end(), end,
                             [](LONG p, const ParaRun& run) { return p < run.start; });
  // Saved here because the loop drops the runs that start after start and up to end, and one of
  // them may have governed the tail.
  const PARAFORMAT2 atEnd = at == m_paraRuns.begin() ? m_paraDefault : std::prev(at)->format;
  // Replacing 4 to 6 by five characters gives a delta of 3: a run at 8 moves to 11, and the tail's
  // own run starts at 9.
  const LONG delta = inserted - (end - start);
  std::vector<ParaRun> runs;
  runs.reserve(m_paraRuns.size() + 1);
  // When the replaced part reaches the old end there is no tail to give a run.
  bool placed = end >= oldLength;
  for (const ParaRun& run : m_paraRuns) {
    if (run.start <= start) {
      runs.push_back(run);
    } else if (run.start > end) {
      if (!placed) runs.push_back(ParaRun{start + inserted, atEnd});
      placed = true;
      runs.push_back(ParaRun{run.start + delta, run.format});
    }
  }
  if (!placed) runs.push_back(ParaRun{start + inserted, atEnd});
  m_paraRuns.swap(runs);
  MergeParagraphs(oldLength + delta);
}

// removed is the number of characters about to be replaced: with a limit of 10, 8 characters held
// and 3 removed, 5 fit. A text already over the limit gives 0, and a limit of 0 or less means
// none.
LONG CRichEditCtrl::Room(LONG removed) const {
  if (m_limit <= 0) return std::numeric_limits<LONG>::max();
  return std::max<LONG>(0, m_limit - (m_text.GetLength() - removed));
}

void CRichEditCtrl::SelectionMoved() {
  if (m_toldSelection.cpMin == m_start && m_toldSelection.cpMax == m_end) return;
  // Stored before the checks and the send, so a move made while ENM_SELCHANGE is off is not
  // reported later, and a handler that comes back here with the same selection causes no second
  // notice.
  m_toldSelection = CHARRANGE{m_start, m_end};
  if (!(m_eventMask & ENM_SELCHANGE) || m_hWnd == nullptr) return;
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return;
  SELCHANGE notice{};
  notice.nmhdr.hwndFrom = m_hWnd;
  notice.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  notice.nmhdr.code = EN_SELCHANGE;
  notice.chrg = m_toldSelection;
  notice.seltyp = m_start == m_end ? 0 : 1;
  ::SendMessage(parent, WM_NOTIFY, notice.nmhdr.idFrom, reinterpret_cast<LPARAM>(&notice));
}

int CRichEditCtrl::GetTextRange(LONG first, LONG last, CString& text) const {
  const LONG length = m_text.GetLength();
  // A negative or too large last means the end of the text. first is then held to last, so a
  // reversed range gives an empty string.
  if (last < 0 || last > length) last = length;
  first = std::clamp<LONG>(first, 0, last);
  text = m_text.Mid(first, last - first);
  return text.GetLength();
}

LONG CRichEditCtrl::StreamIn(WPARAM kind, EDITSTREAM& stream) {
  stream.dwError = 0;
  if (stream.pfnCallback == nullptr || !(kind & (SF_TEXT | SF_UNICODE))) return 0;
  // The whole stream is gathered before conversion, so a character split between two callback
  // calls is joined again.
  std::string bytes;
  BYTE buffer[4096];
  for (;;) {
    LONG got = 0;
    const DWORD error = stream.pfnCallback(stream.dwCookie, buffer, sizeof buffer, &got);
    if (error != 0) {
      // A failed stream inserts nothing: half a text is worse than none.
      stream.dwError = error;
      return 0;
    }
    if (got <= 0) break;
    bytes.append(reinterpret_cast<const char*>(buffer),
                 static_cast<size_t>(std::min<LONG>(got, sizeof buffer)));
  }
  CString text;
  if (kind & SF_UNICODE) {
    // Rounds down: bytes at the end that don't fill a TCHAR are dropped.
    const int count = static_cast<int>(bytes.size() / sizeof(TCHAR));
    if (count > 0) {
      std::memcpy(text.GetBufferSetLength(count), bytes.data(),
                  static_cast<size_t>(count) * sizeof(TCHAR));
      text.ReleaseBuffer(count);
    }
  } else {
    text = CString(WinMultiByteToWide(bytes, CP_ACP).c_str());
  }
  const bool intoSelection = (kind & SFF_SELECTION) != 0;
  // Kept from before Replace, which moves the selection; the result is measured from here.
  const LONG from = intoSelection ? m_start : 0;
  Replace(from, intoSelection ? m_end : m_text.GetLength(), text, false);
  // The replacement leaves the caret after what went in.
  return m_end - from;
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL system, COLORREF colour) {
  const COLORREF old = m_background;
  m_background = system ? RGB(255, 255, 255) : colour;
  return old;
}

// An empty optional means the message isn't one of these, which a plain 0 could not tell apart
// from a handled message.
std::optional<LRESULT> CRichEditCtrl::HandleFormats(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case EM_GETPARAFORMAT:
      if (auto* format = reinterpret_cast<PARAFORMAT2*>(lParam)) return GetParaFormat(*format);
      return 0;
    case EM_SETPARAFORMAT:
      if (const auto* format = reinterpret_cast<const PARAFORMAT2*>(lParam))
        return SetParaFormat(*format);
      return 0;
    case EM_STREAMIN:
      if (auto* stream = reinterpret_cast<EDITSTREAM*>(lParam)) return StreamIn(wParam, *stream);
      return 0;
    case EM_GETTEXTRANGE: {
      auto* range = reinterpret_cast<TEXTRANGE*>(lParam);
      if (range == nullptr || range->lpstrText == nullptr) return 0;
      CString text;
      const int count = GetTextRange(range->chrg.cpMin, range->chrg.cpMax, text);
      // The caller's buffer needs room for count characters and the terminator; no size comes with
      // the message.
      std::memcpy(range->lpstrText, text.GetString(), static_cast<size_t>(count) * sizeof(TCHAR));
      range->lpstrText[count] = 0;
      return count;
    }
    case EM_EXLIMITTEXT:
      LimitText(static_cast<LONG>(lParam));
      return 0;
    case EM_SETBKGNDCOLOR:
      return static_cast<LRESULT>(
          SetBackgroundColor(static_cast<BOOL>(wParam), static_cast<COLORREF>(lParam)));
    case EM_EMPTYUNDOBUFFER:
      EmptyUndoBuffer();
      return 0;
    default:
      return std::nullopt;
  }
}
