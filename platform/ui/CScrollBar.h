#pragma once
// A scroll bar control, headless: a range, a thumb position and the scroll messages a person
// makes with the mouse. On a vertical bar (SBS_VERT) a press in the top arrow square is
// SB_LINEUP, in the bottom one SB_LINEDOWN; a press between them drags the thumb: SB_THUMBTRACK
// with the position under the mouse at the press and at every move while the bar holds the
// capture, SB_THUMBPOSITION at the release, then SB_ENDSCROLL. A horizontal bar does the same
// across. The messages go to the parent (WM_VSCROLL or WM_HSCROLL, the bar as lParam); the bar
// moves its thumb only when told (SetScrollPos), as the real control does.
#include "platform/ui/CWnd.h"

constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

class CScrollBar : public CWnd {
 public:
  CScrollBar() = default;
  // A child of the parent at the rectangle (the parent's client coordinates).
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE);
  void GetScrollRange(int* minPos, int* maxPos) const;
  // Kept within the range; answers the position before.
  int SetScrollPos(int pos, BOOL redraw = TRUE);
  int GetScrollPos() const { return m_pos; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool Vertical() const { return (GetStyle() & SBS_VERT) != 0; }
  // The position of the range under a client point of the track.
  int PositionAt(int x, int y) const;
  void Notify(int code, int pos);
  int m_min = 0;
  int m_max = 100;
  int m_pos = 0;
  bool m_dragging = false;
  int m_dragPos = 0;
};
