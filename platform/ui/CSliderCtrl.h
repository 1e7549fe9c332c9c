#pragma once
// A slider (track bar) control, headless: a range and a thumb position. Whenever it draws itself
// again (a position set with redraw, or moved by a person with the arrow, Home and End keys or a
// press on its track) it tells its parent with WM_NOTIFY NM_CUSTOMDRAW, as the window system's
// control does while it paints; the parent reads the position then.
#include "platform/ui/CWnd.h"
#include "platform/ui/WinMessage.h"

constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_SETPOS = WM_USER + 5;
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);

class CSliderCtrl : public CWnd {
 public:
  CSliderCtrl() = default;
  // A child of the parent at the rectangle (the parent's client coordinates).
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange(int minPos, int maxPos, BOOL redraw = FALSE);
  int GetRangeMin() const { return m_min; }
  int GetRangeMax() const { return m_max; }
  // Kept within the range.
  void SetPos(int pos, BOOL redraw = TRUE);
  int GetPos() const { return m_pos; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Redrawn();
  // The position under a client x of the track.
  int PositionAt(int x) const;
  int m_min = 0;
  int m_max = 100;
  int m_pos = 0;
};
