/*
 * Draws a ruler from the four numbers of SetScale. Paint fills the client area, adds the optional
 * edges, selects a font turned for a vertical ruler and then walks the ticks from the first
 * position in both directions, counting them modulo ten. The setters only store their values, so
 * the window has to be invalidated for a change to show.
 */
#include "drawcore/commands/CRulerWnd.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/ui/SystemParameters.h"

namespace {

const TCHAR kClassName[] = _T("CRulerWnd");
constexpr double kFarOff = 1e6;

// A tick: a two-pixel frame across the ruler, at least 2 pixels long.
void Tick(CDC* dc, bool horizontal, int at, int from, int to) {
  if (to == from) to = from + 2;
  const RECT r = horizontal ? RECT{at, from, at + 2, to} : RECT{from, at, to, at + 2};
  dc->Draw3dRect(&r, RGB(0, 0, 0), RGB(255, 255, 255));
}

// The ends of the three tick lengths across a ruler of the edge coordinates low and high.
struct TickEnds {
  int labelFrom, labelTo, fifthFrom, fifthTo, plainFrom, plainTo;
};
// Ticks run one pixel past the edge, so the outer line of their frame is clipped away. With edges
// 0 and 30, ticks at the far edge span 21 to 31 when labelled, 24 to 31 for a fifth and 26 to 31
// otherwise; at the near edge they span -1 to 9, -1 to 6 and -1 to 4.
TickEnds Ends(bool farEdge, int low, int high) {
  if (farEdge) return {high - 9, high + 1, high - 6, high + 1, high - 4, high + 1};
  return {low - 1, low + 9, low - 1, low + 6, low - 1, low + 4};
}

}  // namespace

CRulerWnd::CRulerWnd() : m_background(GetSysColor(COLOR_BTNFACE)) {}

CRulerWnd::~CRulerWnd() {
  // The window must go before the object that handles its messages.
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

BOOL CRulerWnd::Create(const RECT& rect, CWnd* parent, UINT id) {
  // The static initialiser runs on the first call, and later rulers share the class.
  static const bool registered = [] {
    WNDCLASS windowClass{};
    windowClass.lpszClassName = kClassName;
    windowClass.hbrBackground = nullptr;
    return AfxRegisterClass(&windowClass) != FALSE;
  }();
  (void)registered;
  // Made without WS_VISIBLE, so the ruler stays hidden until it is shown.
  return CreateEx(0, kClassName, nullptr, WS_CHILD | WS_BORDER, rect, parent, id);
}

// Spacing and position are in pixels, step and value in drawing units, and one label step spans
// ten spacings. The defaults on a horizontal ruler put 0 at pixel 5, 10 at 105 and 20 at 205.
// Ticks before the first position get no labels, so it should be the labelled tick nearest the
// edge where the values start.
void CRulerWnd::SetScale(double minorSpacing, double labelStep, double firstPosition,
                         double firstValue) {
  m_minorSpacing = minorSpacing;
  m_labelStep = labelStep;
  m_firstPosition = firstPosition;
  m_firstValue = firstValue;
}

CString CRulerWnd::FormatLabel(double value) {
  // Room for the longest "%lf" text: some 309 digits, a sign, a point and six decimals.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%lf", value);
  std::string text(buffer);
  while (!text.empty() && text.back() == '0') text.pop_back();
  // The point goes after the zeros because it stops them being stripped from the whole part:
  // 100.000000 becomes "100." and then "100", and 12.500000 becomes "12.5".
  if (!text.empty() && text.back() == '.') text.pop_back();
  return CString(text.c_str());
}

LRESULT CRulerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    {
      // The inner block ends the paint DC before the default handling runs.
      CPaintDC dc(this);
      Paint(&dc);
    }
    // The default marks the window painted.
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Reports the background as erased, since Paint fills the whole client area and erasing as well
  // would flicker.
  if (message == WM_ERASEBKGND) return TRUE;
  return CWnd::WindowProc(message, wParam, lParam);
}

void CRulerWnd::Paint(CDC* dc) {
  RECT r;
  GetClientRect(&r);
  dc->FillSolidRect(&r, m_background);
  if (m_flags & kRaised) dc->Draw3dRect(&r, RGB(230, 230, 230), RGB(100, 100, 100));
  if (m_flags & kSunken) dc->Draw3dRect(&r, RGB(100, 100, 100), RGB(230, 230, 230));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(m_text);
  LOGFONT description = UiDefaultLogFont();
  description.lfHeight = -11;  // 8 points
  wcscpy(description.lfFaceName, L"Arial");
  // Tenths of a degree, counterclockwise: 900 reads upwards, -900 downwards.
  if (m_flags & kVertical) description.lfEscapement = (m_flags & kTicksTopLeft) ? -900 : 900;
  // GDI's compatible graphics mode needs both angles to be the same.
  description.lfOrientation = description.lfEscapement;
  CFont font;
  font.CreateFontIndirect(&description);
  CFont* previous = dc->SelectObject(&font);
  // A spacing below half a pixel, or a first tick far off the ruler, would take endless steps
  // to cross it; such a scale draws no ticks.
  if (std::isfinite(m_minorSpacing) && m_minorSpacing >= 0.5 &&
      std::fabs(m_firstPosition) < kFarOff) {
    // Vertical wins when both directions are set, and it is in the default flags, so the flags of
    // a horizontal ruler must leave it out.
    if (m_flags & kVertical)
      PaintVertical(dc, r);
    else if (m_flags & kHorizontal)
      PaintHorizontal(dc, r);
  }
  // The old font goes back before the local one is destroyed, as GDI should not delete a selected
  // font.
  dc->SelectObject(previous);
}

// k is the tick's place in its group of ten: 0 is labelled and 5 is longer.
void CRulerWnd::PaintHorizontal(CDC* dc, const RECT& r) {
  const bool bottom = (m_flags & kTicksBottomRight) != 0;
  const TickEnds e = Ends(bottom, r.top, r.bottom);
  const int boxTop = bottom ? r.bottom - 23 : r.top + 10;
  double value = m_firstValue;
  int k = 0;
  for (double x = m_firstPosition; x < r.right; x += m_minorSpacing, k = (k + 1) % 10) {
    const int at = static_cast<int>(x);
    if (k == 0) {
      Tick(dc, true, at, e.labelFrom, e.labelTo);
      const CString label = FormatLabel(value);
      const CSize size = dc->GetTextExtent(label, label.GetLength());
      const int w = static_cast<int>(5 * m_minorSpacing);
      // The half width w cancels out, leaving at + 1, the middle of the two-pixel tick: for at 105
      // and w 50, (55 + 157) / 2 is 106.
      const int centre = (at - w + at + w + 2) / 2;
      dc->TextOut(centre - size.cx / 2, boxTop, label, label.GetLength());
      value += m_labelStep;
    } else {
      Tick(dc, true, at, k == 5 ? e.fifthFrom : e.plainFrom, k == 5 ? e.fifthTo : e.plainTo);
    }
  }
  // Backwards from the first label the count starts at 9, and adding 9 modulo 10 steps it down, so
  // the fifth tick back gets k 5. A tenth tick back is drawn plain and unlabelled.
  k = 9;
  for (double x = m_firstPosition - m_minorSpacing; x > r.left;
       x -= m_minorSpacing, k = (k + 9) % 10)
    Tick(dc, true, static_cast<int>(x), k == 5 ? e.fifthFrom : e.plainFrom,
         k == 5 ? e.fifthTo : e.plainTo);
}

// Mirrors the horizontal walk with y falling: from a first position of 295 and a spacing of 10,
// labels stand at 295, 195 and 95.
void CRulerWnd::PaintVertical(CDC* dc, const RECT& r) {
  const bool right = (m_flags & kTicksBottomRight) != 0;
  const TickEnds e = Ends(right, r.left, r.right);
  // Turned text extends from its top edge towards the ticks: leftwards from left + 24 when it
  // reads down, rightwards from right - 24 when it reads up. This relies on exactly one of the two
  // tick side flags being set.
  const int labelX = right ? r.right - 24 : r.left + 24;
  double value = m_firstValue;
  int k = 0;
  // Values grow upwards, as drawing y does.
  for (double y = m_firstPosition; y > r.top; y -= m_minorSpacing, k = (k + 1) % 10) {
    const int at = static_cast<int>(y);
    if (k == 0) {
      Tick(dc, false, at, e.labelFrom, e.labelTo);
      const CString label = FormatLabel(value);
      dc->TextOut(labelX, right ? at + 3 : at - 2, label, label.GetLength());
      value += m_labelStep;
    } else {
      Tick(dc, false, at, k == 5 ? e.fifthFrom : e.plainFrom, k == 5 ? e.fifthTo : e.plainTo);
    }
  }
  // Below the first label the ticks count down from 9 and carry no labels.
  k = 9;
  for (double y = m_firstPosition + m_minorSpacing; y < r.bottom;
       y += m_minorSpacing, k = (k + 9) % 10)
    Tick(dc, false, static_cast<int>(y), k == 5 ? e.fifthFrom : e.plainFrom,
         k == 5 ? e.fifthTo : e.plainTo);
}
