/*
 * Implements a one-line edit box as three positions over the window's text: m_start and m_end
 * bound the selection, with the caret at m_end, and m_first is the first character shown. Typing
 * and deleting go through ReplaceSel, which changes the text, scrolls the caret into view and then
 * notifies the parent. Keys that only move the caret or select end in ScrollCaret without a
 * notice.
 */
#include "platform/ui/CEdit.h"

#include <algorithm>
#include <utility>

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, _T("EDIT"), nullptr, style | WS_CHILD, rect, parent, id);
}

void CEdit::Changed() {
  // The id goes in the low word and the code in the high word: id 5 gives 0x03000005. The parent's
  // handler runs before this returns.
  if (HWND parent = ::GetParent(m_hWnd))
    ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

CString CEdit::Shown(int first, int count) const {
  const CString part = count < 0 ? m_text.Mid(first) : m_text.Mid(first, count);
  if ((GetStyle() & ES_PASSWORD) == 0) return part;
  // Masks by length, so ScrollCaret measures the same stars that WM_PAINT draws.
  return CString(L'*', part.GetLength());
}

void CEdit::SetSel(int start, int end, BOOL noScroll) {
  const int length = m_text.GetLength();
  if (start < 0) {
    m_start = m_end;  // no selection; the caret stays
  } else {
    if (end < 0) end = length;
    // Clamps, then orders: in a text of 5, (0, -1) becomes 0 to 5, (4, 2) becomes 2 to 4 and (7,
    // 9) becomes 5 to 5. ReplaceSel relies on m_start <= m_end within the text.
    m_start = std::min(start, length);
    m_end = std::min(end, length);
    if (m_start > m_end) std::swap(m_start, m_end);
  }
  if (!noScroll) ScrollCaret();
}

void CEdit::GetSel(int& start, int& end) const {
  start = m_start;
  end = m_end;
}

void CEdit::ReplaceSel(LPCTSTR text) {
  const CString insert = text ? CString(text) : CString();
  // With "abcd", selection 1 to 3 and "X", the text becomes "aXd" and the caret 2. Null text just
  // deletes the selection.
  m_text = m_text.Left(m_start) + insert + m_text.Mid(m_end);
  m_start = m_end = m_start + insert.GetLength();
  ScrollCaret();
  Changed();
}

void CEdit::ScrollCaret() {
  if (m_hWnd == nullptr) return;
  // A caret left of the view becomes the first character shown; one beyond the right edge is
  // handled by the loop below.
  if (m_end < m_first) m_first = m_end;
  RECT r;
  GetClientRect(&r);
  CDC measure;
  measure.CreateCompatibleDC(nullptr);
  if (GetFont() != nullptr && GetFont()->IsCreated()) measure.SelectObject(GetFont());
  // The text from the first shown character up to the caret has to fit.
  while (m_first < m_end) {
    const CString shown = Shown(m_first, m_end - m_first);
    if (measure.GetTextExtent(shown.GetString(), shown.GetLength()).cx <= r.right - r.left) break;
    // With characters 8 pixels wide, a 40-pixel box and the caret at 10, m_first goes from 0 to 5.
    // It stops at the caret even if a single character is too wide.
    ++m_first;
  }
}

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // The old positions could lie past the end of the new text.
      m_start = m_end = m_first = 0;
      Changed();
      return result;
    }
    case WM_CHAR: {
      const auto c = static_cast<TCHAR>(wParam);
      if (c == _T('\b')) {
        // Without a selection, selects the character before the caret so that ReplaceSel removes
        // it. At position 0 nothing changes and no notice goes out.
        if (m_start == m_end && m_start > 0) --m_start;
        if (m_start != m_end) ReplaceSel(_T(""));
      } else if (static_cast<uint32_t>(c) >= 0x20 && c != 0x7F) {
        // Control characters never get here; the one that Ctrl+A produces would otherwise replace
        // the text just selected.
        const TCHAR one[2] = {c, 0};
        ReplaceSel(one);
      }
      return 0;
    }
    case WM_KEYDOWN:
      switch (static_cast<int>(wParam)) {
        case VK_LEFT:
          // A selection collapses to its near edge instead of moving: from 2 to 5, Left goes to 2
          // and Right to 5.
          m_start = m_end = std::max(0, m_start == m_end ? m_end - 1 : m_start);
          break;
        case VK_RIGHT:
          m_start = m_end = std::min(m_text.GetLength(), m_start == m_end ? m_end + 1 : m_end);
          break;
        case VK_HOME:
          m_start = m_end = 0;
          break;
        case VK_END:
          m_start = m_end = m_text.GetLength();
          break;
        case 'A':
          // Ctrl+A selects the whole text, so that what is typed next replaces it.
          if (GetKeyState(VK_CONTROL) >= 0) return 0;
          m_start = 0;
          m_end = m_text.GetLength();
          break;
        case VK_DELETE:
          // Backspace mirrored: takes in the character after the caret, if there is one.
          if (m_start == m_end && m_end < m_text.GetLength()) ++m_end;
          if (m_start != m_end) ReplaceSel(_T(""));
          return 0;
        default:
          return 0;
      }
      ScrollCaret();
      return 0;
    case WM_LBUTTONDOWN:
      // A click in the box gives it the keyboard, as the system's edit control takes it.
      if (IsWindowEnabled()) SetFocus();
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_PAINT: {
      CPaintDC dc(this);
      RECT r;
      GetClientRect(&r);
      dc.FillSolidRect(&r, RGB(255, 255, 255));
      // Has to be the font ScrollCaret measures with, or the caret could end up out of view.
      if (GetFont() != nullptr && GetFont()->IsCreated()) dc.SelectObject(GetFont());
      dc.SetBkMode(TRANSPARENT);
      const CString shown = Shown(m_first);
      dc.TextOut(0, 0, shown.GetString(), shown.GetLength());
      return CWnd::WindowProc(message, wParam, lParam);
    }
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
