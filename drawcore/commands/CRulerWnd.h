#pragma once
// One ruler of a control window: a strip of ticks along the view's edge, every tenth tick
// labelled with its drawing coordinate and every fifth a little longer.
#include "platform/ui/CWnd.h"

class CRulerWnd : public CWnd {
 public:
  enum Flag : int {
    kVertical = 0x1,
    kHorizontal = 0x2,
    kTicksTopLeft = 0x4,
    kTicksBottomRight = 0x8,
    kRaised = 0x10,
    kSunken = 0x20
  };

  CRulerWnd();
  ~CRulerWnd() override;

  // Registers the window class "CRulerWnd" once and makes the window, a bordered child.
  BOOL Create(const RECT& rect, CWnd* parent, UINT id);

  int GetFlags() const { return m_flags; }
  void SetFlags(int flags) { m_flags = flags; }
  COLORREF GetBackgroundColour() const { return m_background; }
  void SetBackgroundColour(COLORREF colour) { m_background = colour; }
  void SetScale(double minorSpacing, double labelStep, double firstPosition, double firstValue);
  double MinorSpacing() const { return m_minorSpacing; }
  double LabelStep() const { return m_labelStep; }
  double FirstPosition() const { return m_firstPosition; }
  double FirstValue() const { return m_firstValue; }

  // A label's text: "%lf" without its trailing zeros and then a trailing point.
  static CString FormatLabel(double value);
  // Draws the whole ruler over the client rectangle.
  void Paint(CDC* dc);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void PaintHorizontal(CDC* dc, const RECT& r);
  void PaintVertical(CDC* dc, const RECT& r);

  int m_flags = kVertical | kTicksTopLeft;
  COLORREF m_background;
  COLORREF m_text = RGB(0, 0, 0);
  double m_minorSpacing = 10.0;
  double m_labelStep = 10.0;
  double m_firstPosition = 5.0;
  double m_firstValue = 0.0;
};
