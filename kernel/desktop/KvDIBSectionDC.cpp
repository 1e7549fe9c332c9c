/*
 * Fills a new picture with its background while it is constructed. A gradient is drawn as
 * one-pixel rows or columns, each in a colour mixed per channel by Blend; without pixel memory
 * nothing is filled.
 */
#include "kernel/desktop/KvDIBSectionDC.h"

namespace {

// Integer steps, truncated towards zero: 200 to 100 at step 1 of 4 gives 200 - 25 = 175. The steps
// must not be 0.
BYTE Blend(BYTE from, BYTE to, int step, int steps) {
  return static_cast<BYTE>(from + (static_cast<int>(to) - from) * step / steps);
}

}  // namespace

KvDIBSectionDC::KvDIBSectionDC(const RECT& rect, CDC* screen, COLORREF background,
                               COLORREF gradient, int mode)
    : KvBmpDC(rect, screen) {
  if (!HasBits()) return;
  if (mode == kTopToBottom || mode == kLeftToRight)
    FillGradient(background, gradient, mode == kTopToBottom);
  else
    FillSolidColor(background);
}

void KvDIBSectionDC::FillGradient(COLORREF from, COLORREF to, bool rows) {
  // The first line has the first colour and the last line the second.
  const int lines = rows ? Height() : Width();
  // A picture of one line would otherwise divide by zero; it gets the first colour.
  const int steps = lines > 1 ? lines - 1 : 1;
  for (int line = 0; line < lines; ++line) {
    const COLORREF color = RGB(Blend(GetRValue(from), GetRValue(to), line, steps),
                               Blend(GetGValue(from), GetGValue(to), line, steps),
                               Blend(GetBValue(from), GetBValue(to), line, steps));
    if (rows)
      FillSolidRect(0, line, Width(), 1, color);
    else
      FillSolidRect(line, 0, 1, Height(), color);
  }
}
