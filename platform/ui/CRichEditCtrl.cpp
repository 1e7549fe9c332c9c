#include "platform/ui/CRichEditCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/ui/Caret.h"
#include "platform/ui/Clipboard.h"

namespace {

bool SameFormat(const CHARFORMAT2& a, const CHARFORMAT2& b) {
  return a.dwEffects == b.dwEffects && a.yHeight == b.yHeight && a.yOffset == b.yOffset &&
         a.crTextColor == b.crTextColor && a.bCharSet == b.bCharSet &&
         a.bPitchAndFamily == b.bPitchAndFamily && a.wWeight == b.wWeight &&
         a.crBackColor == b.crBackColor && a.sStyle == b.sStyle &&
         std::memcmp(a.szFaceName, b.szFaceName, sizeof a.szFaceName) == 0;
}

// The fields of `from` that its mask names, over `into`.
void Overlay(CHARFORMAT2& into, const CHARFORMAT2& from) {
  constexpr DWORD kEffectBits = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
  const DWORD effects = from.dwMask & kEffectBits;
  into.dwEffects = (into.dwEffects & ~effects) | (from.dwEffects & effects);
  if (from.dwMask & CFM_COLOR) {
    into.dwEffects = (into.dwEffects & ~CFE_AUTOCOLOR) | (from.dwEffects & CFE_AUTOCOLOR);
    into.crTextColor = from.crTextColor;
  }
  if (from.dwMask & CFM_BOLD) into.wWeight = (from.dwEffects & CFE_BOLD) ? 700 : 400;
  if (from.dwMask & CFM_WEIGHT) {
    into.wWeight = from.wWeight;
    into.dwEffects = (into.dwEffects & ~CFE_BOLD) | (from.wWeight >= 600 ? CFE_BOLD : 0);
  }
  if (from.dwMask & CFM_BACKCOLOR) {
    into.dwEffects = (into.dwEffects & ~CFE_AUTOBACKCOLOR) | (from.dwEffects & CFE_AUTOBACKCOLOR);
    into.crBackColor = from.crBackColor;
  }
  if (from.dwMask & CFM_CHARSET) into.bCharSet = from.bCharSet;
  if (from.dwMask & CFM_OFFSET) into.yOffset = from.yOffset;
  if (from.dwMask & CFM_SIZE) into.yHeight = from.yHeight;
  if (from.dwMask & CFM_STYLE) into.sStyle = from.sStyle;
  if (from.dwMask & CFM_FACE) {
    std::memcpy(into.szFaceName, from.szFaceName, sizeof into.szFaceName);
    into.szFaceName[LF_FACESIZE - 1] = 0;
    into.bPitchAndFamily = from.bPitchAndFamily;
  }
}

bool IsBreak(const CString& text, int i) {
  const TCHAR c = text[i];
  return c == _T('\n') || (c == _T('\r') && (i + 1 >= text.GetLength() || text[i + 1] != _T('\n')));
}

int Breaks(const CString& text, int from, int to) {
  from = std::max(from, 0);
  to = std::min(to, text.GetLength());
  int n = 0;
  for (int i = from; i < to; ++i) n += IsBreak(text, i) ? 1 : 0;
  return n;
}

}  // namespace

CRichEditCtrl::CRichEditCtrl() {
  m_default.cbSize = sizeof(CHARFORMAT2);
  m_default.dwMask = CFM_ALL2;
  m_default.dwEffects = CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR;
  m_default.yHeight = 200;
  m_default.wWeight = 400;
  m_default.bCharSet = 1;  // the default character set
  m_paraDefault.cbSize = sizeof(PARAFORMAT2);
  m_paraDefault.dwMask = PFM_ALL2;
  const LOGFONT font = UiDefaultLogFont();
  for (int i = 0; i < LF_FACESIZE - 1 && font.lfFaceName[i]; ++i)
    m_default.szFaceName[i] = font.lfFaceName[i];
}

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, RICHEDIT_CLASS, nullptr, style | WS_CHILD, rect, parent, id);
}

void CRichEditCtrl::SetSel(LONG start, LONG end) {
  const LONG length = m_text.GetLength();
  if (start < 0) {
    m_start = m_end;
    return;
  }
  if (end < 0) end = length;
  m_start = std::min(start, length);
  m_end = std::min(end, length);
  if (m_start > m_end) std::swap(m_start, m_end);
  SelectionMoved();
}

void CRichEditCtrl::GetSel(LONG& start, LONG& end) const {
  start = m_start;
  end = m_end;
}

CString CRichEditCtrl::GetSelText() const { return m_text.Mid(m_start, m_end - m_start); }

void CRichEditCtrl::ReplaceSel(LPCTSTR text, BOOL) {
  Replace(m_start, m_end, text ? CString(text) : CString(), true);
}

DWORD CRichEditCtrl::SetEventMask(DWORD mask) {
  const DWORD old = m_eventMask;
  m_eventMask = mask;
  return old;
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT2& format) const {
  format = m_default;
  format.cbSize = sizeof(CHARFORMAT2);
  format.dwMask = CFM_ALL2;
  return format.dwMask;
}

CHARFORMAT2 CRichEditCtrl::FormatAt(LONG position) const {
  auto it = std::upper_bound(m_runs.begin(), m_runs.end(), position,
                             [](LONG p, const Run& run) { return p < run.start; });
  if (it == m_runs.begin() || position >= m_text.GetLength()) return m_default;
  return std::prev(it)->format;
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2& format) const {
  format = FormatAt(m_start);
  format.cbSize = sizeof(CHARFORMAT2);
  format.dwMask = CFM_ALL2;
  return format.dwMask;
}

BOOL CRichEditCtrl::SetDefaultCharFormat(const CHARFORMAT2& format) {
  Overlay(m_default, format);
  return TRUE;
}

BOOL CRichEditCtrl::SetSelectionCharFormat(const CHARFORMAT2& format) {
  if (m_start == m_end) {
    // An empty selection sets what the next typed characters get: here the default format,
    // as nothing else would carry it.
    return SetDefaultCharFormat(format);
  }
  ApplyFormat(m_start, m_end, format);
  return TRUE;
}

int CRichEditCtrl::VisibleLines() const {
  RECT r;
  GetClientRect(&r);
  const int lineHeight = std::max<int>(1, m_default.yHeight / 15);
  return std::max(1, static_cast<int>((r.bottom - r.top) / lineHeight));
}

void CRichEditCtrl::Merge(size_t from, size_t to) {
  // Only the runs an edit touched can have become empty or like a neighbour: the window and one
  // run on either side of it are tidied, in place, so that a history of one run a line grows
  // in steps of its own size.
  from = from > 0 ? from - 1 : 0;
  to = std::min(to + 1, m_runs.size());
  const LONG length = m_text.GetLength();
  size_t kept = from;
  for (size_t i = from; i < to; ++i) {
    const Run run = m_runs[i];
    if (run.start >= length) continue;
    if (kept > from && m_runs[kept - 1].start == run.start) --kept;
    if (kept > from && SameFormat(m_runs[kept - 1].format, run.format)) continue;
    m_runs[kept++] = run;
  }
  m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(kept),
               m_runs.begin() + static_cast<std::ptrdiff_t>(to));
}

void CRichEditCtrl::Replace(LONG start, LONG end, const CString& text, bool notify) {
  const LONG length = m_text.GetLength();
  start = std::clamp<LONG>(start, 0, length);
  end = std::clamp<LONG>(end, start, length);
  const LONG room = Room(end - start);
  if (text.GetLength() > room) {
    // What the limit leaves no room for is not inserted, as the system's control does.
    Replace(start, end, text.Left(room), notify);
    return;
  }
  const LONG inserted = text.GetLength();
  if (start == length && end == length) {
    // Appending, the common case of a growing history: the last run (or a first one of the
    // default format) carries the new text, and only the breaks at the seam are counted again.
    if (inserted == 0) return;
    if (m_runs.empty()) m_runs.push_back(Run{0, m_default});
    ReplaceParagraphs(start, end, inserted, length);
    const int before = Breaks(m_text, start - 1, start);
    m_text.Append(text);
    m_breaks += Breaks(m_text, start - 1, start + inserted) - before;
    m_start = m_end = start + inserted;
    SelectionMoved();
    if (notify) Changed();
    return;
  }
  const CHARFORMAT2 atEnd = FormatAt(end);
  const CHARFORMAT2 forInsert = start < end  ? FormatAt(start)
                                : start > 0  ? FormatAt(start - 1)
                                : length > 0 ? FormatAt(0)
                                             : m_default;
  const int breaksBefore = Breaks(m_text, start - 1, end + 1);
  // Runs: those before the start stay, the replaced ones go, the later ones move.
  auto first = std::lower_bound(m_runs.begin(), m_runs.end(), start,
                                [](const Run& run, LONG p) { return run.start < p; });
  auto last = std::upper_bound(first, m_runs.end(), end,
                               [](LONG p, const Run& run) { return p < run.start; });
  const size_t at = static_cast<size_t>(first - m_runs.begin());
  ReplaceParagraphs(start, end, inserted, length);
  m_runs.erase(first, last);
  for (size_t i = at; i < m_runs.size(); ++i) m_runs[i].start += inserted - (end - start);
  size_t added = 0;
  if (inserted > 0)
    m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(at + added++),
                  Run{start, forInsert});
  if (end < length)
    m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(at + added++),
                  Run{start + inserted, atEnd});
  if (end > start) m_text.Delete(start, end - start);
  if (inserted > 0) m_text.Insert(start, text.GetString());
  m_breaks += Breaks(m_text, start - 1, start + inserted + 1) - breaksBefore;
  Merge(at, at + added);
  m_start = m_end = start + inserted;
  SelectionMoved();
  if (notify) Changed();
}

void CRichEditCtrl::ApplyFormat(LONG start, LONG end, const CHARFORMAT2& format) {
  const LONG length = m_text.GetLength();
  start = std::clamp<LONG>(start, 0, length);
  end = std::clamp<LONG>(end, start, length);
  if (start == end) return;
  // Split at both ends, then overlay the runs between.
  for (LONG cut : {start, end}) {
    if (cut >= length) continue;
    auto it = std::lower_bound(m_runs.begin(), m_runs.end(), cut,
                               [](const Run& run, LONG p) { return run.start < p; });
    if (it == m_runs.end() || it->start != cut) m_runs.insert(it, Run{cut, FormatAt(cut)});
  }
  const auto byStart = [](const Run& run, LONG p) { return run.start < p; };
  const auto first = std::lower_bound(m_runs.begin(), m_runs.end(), start, byStart);
  const auto last = std::lower_bound(first, m_runs.end(), end, byStart);
  for (auto it = first; it != last; ++it) Overlay(it->format, format);
  Merge(static_cast<size_t>(first - m_runs.begin()), static_cast<size_t>(last - m_runs.begin()));
}

void CRichEditCtrl::Changed() {
  if (!(m_eventMask & ENM_CHANGE)) return;
  if (HWND parent = ::GetParent(m_hWnd))
    ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

void CRichEditCtrl::Scroll(int action) {
  const int last = std::max(0, GetLineCount() - VisibleLines());
  switch (action) {
    case SB_LINEUP:
      --m_firstLine;
      break;
    case SB_LINEDOWN:
      ++m_firstLine;
      break;
    case SB_PAGEUP:
      m_firstLine -= VisibleLines();
      break;
    case SB_PAGEDOWN:
      m_firstLine += VisibleLines();
      break;
    case SB_TOP:
      m_firstLine = 0;
      break;
    case SB_BOTTOM:
      m_firstLine = last;
      break;
    default:
      break;
  }
  m_firstLine = std::clamp(m_firstLine, 0, last);
}

LRESULT CRichEditCtrl::OnKey(WPARAM key) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const LONG length = m_text.GetLength();
  switch (static_cast<int>(key)) {
    case VK_LEFT:
      m_start = m_end = std::max<LONG>(0, m_start == m_end ? m_end - 1 : m_start);
      return 0;
    case VK_RIGHT:
      m_start = m_end = std::min<LONG>(length, m_start == m_end ? m_end + 1 : m_end);
      return 0;
    case VK_HOME:
      m_start = m_end = 0;
      return 0;
    case VK_END:
      m_start = m_end = length;
      return 0;
    case VK_DELETE:
      Replace(m_start, m_start == m_end ? m_end + 1 : m_end, CString(), true);
      return 0;
    default:
      break;
  }
  if (!control) return 0;
  switch (static_cast<int>(key)) {
    case 'C':
      return SendMessage(WM_COPY);
    case 'X':
      return SendMessage(WM_CUT);
    case 'V':
      return SendMessage(WM_PASTE);
    case 'A':
      SetSel(0, -1);
      return 0;
    default:
      return 0;
  }
}

LRESULT CRichEditCtrl::OnChar(TCHAR c) {
  if (c == _T('\b')) {
    if (m_start != m_end)
      Replace(m_start, m_end, CString(), true);
    else if (m_start > 0)
      Replace(m_start - 1, m_start, CString(), true);
    return 0;
  }
  if (c == _T('\r')) {
    if ((GetStyle() & ES_MULTILINE) && (GetStyle() & ES_WANTRETURN))
      Replace(m_start, m_end, CString(_T("\n")), true);
    return 0;
  }
  if (static_cast<uint32_t>(c) < 0x20 || c == 0x7F) return 0;
  const TCHAR one[2] = {c, 0};
  Replace(m_start, m_end, CString(one), true);
  return 0;
}

void CRichEditCtrl::Paint() {
  CPaintDC dc(this);
  RECT r;
  GetClientRect(&r);
  dc.FillSolidRect(&r, m_background);
  if (GetFont() != nullptr && GetFont()->IsCreated()) dc.SelectObject(GetFont());
  dc.SetBkMode(TRANSPARENT);
  const int lineHeight = std::max<int>(1, m_default.yHeight / 15);
  int line = 0;
  int y = 0;
  int from = 0;
  const int length = m_text.GetLength();
  for (int i = 0; i <= length && y < r.bottom; ++i) {
    if (i < length && !IsBreak(m_text, i)) continue;
    if (line >= m_firstLine) {
      int to = i;
      if (to > from && m_text[to - 1] == _T('\r')) --to;
      const CString shown = m_text.Mid(from, to - from);
      dc.TextOut(0, y, shown.GetString(), shown.GetLength());
      y += lineHeight;
    }
    ++line;
    from = i + 1;
  }
  CWnd::WindowProc(WM_PAINT, 0, 0);
}

LRESULT CRichEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Handle(message, wParam, lParam);
  SelectionMoved();
  return result;
}

LRESULT CRichEditCtrl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> answered = HandleFormats(message, wParam, lParam))
    return *answered;
  switch (message) {
    case WM_SETTEXT: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      m_runs.clear();
      if (!m_text.IsEmpty()) m_runs.push_back(Run{0, m_default});
      m_paraRuns.clear();
      if (!m_text.IsEmpty()) m_paraRuns.push_back(ParaRun{0, m_paraDefault});
      m_breaks = Breaks(m_text, 0, m_text.GetLength());
      m_start = m_end = 0;
      m_firstLine = std::min(m_firstLine, std::max(0, GetLineCount() - 1));
      return result;
    }
    case WM_SETFOCUS:
      // The focused box owns the thread's caret, a line high, as an edit control makes it.
      CreateCaret(m_hWnd, nullptr, 1, std::max<int>(1, m_default.yHeight / 15));
      ShowCaret(m_hWnd);
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_KILLFOCUS:
      if (UiGetCaret().owner == m_hWnd) DestroyCaret();
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return m_text.GetLength();
    case WM_SETFONT:
      if (const auto* font = reinterpret_cast<const CFont*>(wParam)) {
        const LOGFONT& f = font->LogFont();
        CHARFORMAT2 format{};
        format.dwMask = CFM_SIZE | CFM_FACE | CFM_WEIGHT | CFM_ITALIC | CFM_UNDERLINE |
                        CFM_STRIKEOUT | CFM_CHARSET;
        format.yHeight = std::abs(f.lfHeight) * 15;
        format.wWeight = static_cast<WORD>(f.lfWeight > 0 ? f.lfWeight : 400);
        format.dwEffects = (f.lfItalic ? CFE_ITALIC : 0) | (f.lfUnderline ? CFE_UNDERLINE : 0) |
                           (f.lfStrikeOut ? CFE_STRIKEOUT : 0);
        format.bCharSet = f.lfCharSet;
        format.bPitchAndFamily = f.lfPitchAndFamily;
        std::memcpy(format.szFaceName, f.lfFaceName, sizeof format.szFaceName);
        SetDefaultCharFormat(format);
      }
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_CHAR:
      return OnChar(static_cast<TCHAR>(wParam));
    case WM_KEYDOWN:
      return OnKey(wParam);
    case WM_COPY:
    case WM_CUT: {
      if (m_start == m_end || !OpenClipboard(m_hWnd)) return 0;
      const CString text = GetSelText();
      EmptyClipboard();
      HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.GetLength() + 1) * sizeof(TCHAR));
      if (void* bytes = GlobalLock(memory)) {
        std::memcpy(bytes, text.GetString(), (text.GetLength() + 1) * sizeof(TCHAR));
        GlobalUnlock(memory);
      }
      const bool stored = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
      if (!stored) GlobalFree(memory);
      CloseClipboard();
      // A cut that could not keep the text leaves it where it is.
      if (message == WM_CUT && stored) Replace(m_start, m_end, CString(), true);
      return 0;
    }
    case WM_PASTE: {
      if (!OpenClipboard(m_hWnd)) return 0;
      CString text;
      if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const TCHAR*>(GlobalLock(memory))) {
          text = chars;
          GlobalUnlock(memory);
        }
      }
      CloseClipboard();
      if (!(GetStyle() & ES_MULTILINE)) {
        const int cut = text.FindOneOf(_T("\r\n"));
        if (cut >= 0) text = text.Left(cut);
      }
      if (!text.IsEmpty()) Replace(m_start, m_end, text, true);
      return 0;
    }
    case WM_CLEAR:
      if (m_start != m_end) Replace(m_start, m_end, CString(), true);
      return 0;
    case EM_REPLACESEL:
      ReplaceSel(reinterpret_cast<LPCTSTR>(lParam), static_cast<BOOL>(wParam));
      return 0;
    case EM_EXGETSEL:
      if (auto* range = reinterpret_cast<CHARRANGE*>(lParam)) *range = CHARRANGE{m_start, m_end};
      return 0;
    case EM_EXSETSEL:
      if (const auto* range = reinterpret_cast<const CHARRANGE*>(lParam))
        SetSel(range->cpMin, range->cpMax);
      return m_end;
    case EM_GETEVENTMASK:
      return static_cast<LRESULT>(m_eventMask);
    case EM_SETEVENTMASK:
      return static_cast<LRESULT>(SetEventMask(static_cast<DWORD>(lParam)));
    case EM_GETCHARFORMAT: {
      auto* format = reinterpret_cast<CHARFORMAT2*>(lParam);
      if (format == nullptr) return 0;
      return static_cast<LRESULT>(wParam == SCF_DEFAULT ? GetDefaultCharFormat(*format)
                                                        : GetSelectionCharFormat(*format));
    }
    case EM_SETCHARFORMAT: {
      const auto* format = reinterpret_cast<const CHARFORMAT2*>(lParam);
      if (format == nullptr) return 0;
      if (wParam & SCF_ALL) {
        ApplyFormat(0, m_text.GetLength(), *format);
        return SetDefaultCharFormat(*format);
      }
      return (wParam & SCF_SELECTION) ? SetSelectionCharFormat(*format)
                                      : SetDefaultCharFormat(*format);
    }
    case EM_SCROLL: {
      const int before = m_firstLine;
      Scroll(static_cast<int>(wParam));
      return static_cast<LRESULT>(MAKELPARAM(m_firstLine - before, TRUE));
    }
    case EM_GETLINECOUNT:
      return GetLineCount();
    case EM_GETFIRSTVISIBLELINE:
      return m_firstLine;
    case WM_PAINT:
      Paint();
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
