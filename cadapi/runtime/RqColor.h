#pragma once
// The web viewer's colour: four single-precision components red, green, blue and alpha in 0 to
// 1, the form in which web entities and their draw buffers hand colours to the browser. It
// converts to and from the colour-index table through a constant copy of the table as it is at
// start-up, so that a later change of the run-time table (a new white) does not reach it. The
// server family builds it; the CAD API itself never calls it.
#include <cstdint>

class RqColor {
 public:
  static const RqColor ZERO;  // opaque black, like Black
  static const RqColor Black;
  static const RqColor White;
  static const RqColor Red;
  static const RqColor Green;
  static const RqColor Blue;
  static const RqColor Error;  // (-1, -1, -1) with alpha 0
  static const RqColor Mask;
  static const RqColor Gray;

  // Opaque white.
  RqColor() = default;
  explicit RqColor(int colorIndex) { SetFromColorIndex(colorIndex); }
  // Stored as given, without clamping.
  RqColor(float r, float g, float b, float a) : red(r), green(g), blue(b), alpha(a) {}
  RqColor(const RqColor&) = default;
  RqColor& operator=(const RqColor&) = default;

  // The component times 255 (a single-precision product), truncated toward zero.
  int GetIntR() const;
  int GetIntG() const;
  int GetIntB() const;
  int GetIntA() const;

  // The first index 1 to 255 of the smallest channel distance to the truncated bytes; alpha is
  // ignored and black is looked up as white, so neither ever gives 0.
  int ToColorIndex() const;
  // The table entry of 0 to 255 (index 0 is black), anything else black; alpha 1 either way.
  void SetFromColorIndex(int colorIndex);

  float red = 1.0f;
  float green = 1.0f;
  float blue = 1.0f;
  float alpha = 1.0f;
};

namespace KvWebColor {
// The constant table entry of 0 to 255 as 0xRRGGBB; 0 for any other index.
uint32_t Entry(int index);
// A component times 255 in single precision, truncated toward zero. Not-a-number gives 0 and a
// product outside the range of int is held at its end, where the plain conversion is undefined.
int Scaled(float component);
}  // namespace KvWebColor
