#pragma once
// The kernel's cross-hair over a display: where it was last drawn, and its drawing. Each display
// has its own; what is kept for a display goes with it.
#include "kernel/core/KvKernelGeometry.h"

class CDC;

class KvCursorDrawManager {
 public:
  // Draws the cross-hair at the view pixel: a line across the whole view through it each way,
  // in the complement of the display's ground colour; into `dc`, or without one into the
  // picture of the view's document (nothing is drawn without either). The pixel becomes the
  // display's cursor position either way.
  static void DrawCursor(void* display, const QyGePoint2d& pixel, CDC* dc = nullptr);
  // The cursor position last drawn, in view pixels; false when none was drawn since the display
  // was made or the position was forgotten.
  static bool GetBakCursorPos(void* display, QyGePoint2d& pixel);
  // The same position in document coordinates (z 0); false likewise, and without view data.
  static bool GetCursorPosDocCoord(void* display, QyGePoint3d& point);
  // The cursor left the view.
  static void ForgetCursorPos(void* display);
};
