#pragma once
// An off-screen picture with pixel memory of its own that a render draws into before it is copied
// to a screen-compatible bitmap, made with the view's background: one colour, or a gradient from
// the background colour to a second colour.
#include "kernel/desktop/KvBmpDC.h"

class KvDIBSectionDC : public KvBmpDC {
 public:
  // How the background runs from the first colour to the second.
  enum GradientMode { kSingleColor = 0, kTopToBottom = 1, kLeftToRight = 2 };

  // A section of the rectangle's size for the screen DC (not read), filled with the background.
  // A mode not listed above fills with the first colour. No pixel memory for a rectangle with
  // no area or one the picture stand-in refuses.
  KvDIBSectionDC(const RECT& rect, CDC* screen, COLORREF background, COLORREF gradient, int mode);

  // Whether the section holds pixel memory; every other member draws nothing without it.
  bool HasBits() const { return Width() > 0; }

 private:
  void FillGradient(COLORREF from, COLORREF to, bool rows);
};
