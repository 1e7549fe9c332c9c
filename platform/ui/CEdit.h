#pragma once
// A single-line edit control, headless: it keeps its text, its selection and its caret, types
// the characters it gets (WM_CHAR; backspace deletes), moves the caret with the arrow, Home and
// End keys, selects the whole text with Ctrl+A, and tells its parent of every change of its text
// with EN_CHANGE (also for SetWindowText, as a single-line edit control does).
#include "platform/ui/CWnd.h"

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
// Each character shows as '*', on screen and in the measure of what fits.
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr WORD EN_CHANGE = 0x0300;

class CEdit : public CWnd {
 public:
  CEdit() = default;
  // A child of the parent at the rectangle (the parent's client coordinates).
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Start and end of the selection in characters; an end of -1 runs to the end of the text; a
  // start of -1 removes the selection. The caret stands at the end.
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void GetSel(int& start, int& end) const;
  int GetCaret() const { return m_end; }
  // Replaces the selection by the text and notifies the parent.
  void ReplaceSel(LPCTSTR text);
  // Scrolls the text so that the caret is in view (EM_SCROLLCARET).
  void ScrollCaret();
  // The first character shown.
  int GetFirstVisibleChar() const { return m_first; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Changed();
  // The characters from `first` on (`count` of them, -1: to the end) as they show.
  CString Shown(int first, int count = -1) const;
  int m_start = 0;
  int m_end = 0;
  int m_first = 0;
};
