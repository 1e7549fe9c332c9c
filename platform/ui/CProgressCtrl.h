#pragma once
// A progress bar, headless: a range and a position, set by calls or by the messages another
// thread sends to its window. The position stays inside the range.
#include "platform/ui/CWnd.h"

constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_GETPOS = WM_USER + 8;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;

class CProgressCtrl : public CWnd {
 public:
  CProgressCtrl() = default;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  // The previous position.
  int SetPos(int position);
  int GetPos() const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int m_lower = 0;
  int m_upper = 100;
  int m_position = 0;
};
