#pragma once
// The flat progress bar of the progress strip: a static window that fills the part of its
// client area the position has reached, in one colour.
#include <cstdint>

#include "platform/ui/CStatic.h"

class CCustomProgressCtrl : public CStatic {
 public:
  static constexpr COLORREF kFillColour = RGB(0, 55, 111);

  void SetRange32(int32_t minimum, int32_t maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
  }
  void GetRange32(int32_t& minimum, int32_t& maximum) const {
    minimum = m_minimum;
    maximum = m_maximum;
  }
  int32_t GetPos() const { return m_position; }
  // Sets the position and draws the filled part at once through a client DC.
  void SetPos(int32_t position);
  // The client rectangle's part the position fills: right = left + (position - minimum) *
  // width / (maximum - minimum) in 32-bit arithmetic, the whole rectangle when the range is
  // empty; a position past the maximum reaches past the right edge, which the window clips.
  RECT FilledRect() const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(CDC& dc);

  int32_t m_minimum = 0;
  int32_t m_maximum = 1;
  int32_t m_position = 0;
};
