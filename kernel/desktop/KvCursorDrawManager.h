#pragma once
// The kernel's cross-hair over a display: where it was last drawn, its drawing, what it draws
// (the cross, or nothing so that the window's icon cursor shows alone) and its sizes. Each display
// has its own; what is kept for a display goes with it.
#include "kernel/core/KvKernelGeometry.h"

class CDC;

class KvCursorDrawManager {
 public:
  // What the display draws at the cursor.
  enum CursorType : int { kCrossCursor = 1, kIconCursor = 3 };

  // Draws the cross-hair at the view pixel: a line through it each way, across the whole view
  // or of the display's cross-hair length, in the complement of the display's ground colour;
  // into `dc`, or without one into the picture of the view's document (nothing is drawn
  // without either, nor for an icon cursor). The pixel becomes the display's cursor position
  // either way.
  static void DrawCursor(void* display, const QyGePoint2d& pixel, CDC* dc = nullptr);
  // The cursor position last drawn, in view pixels; false when none was drawn since the display
  // was made or the position was forgotten.
  static bool GetBakCursorPos(void* display, QyGePoint2d& pixel);
  // The same position in document coordinates (z 0); false likewise, and without view data.
  static bool GetCursorPosDocCoord(void* display, QyGePoint3d& point);
  // The cursor left the view.
  static void ForgetCursorPos(void* display);

  // What the display draws: the cross unless set; a type that is neither is refused (false).
  static CursorType GetCursorType(void* display);
  static bool SetCursorType(void* display, int type);
  // The pick box width and the cross-hair length (0: across the whole view) in pixels: as set
  // for the display, else its view's document's, else the kernel's defaults. A display of none
  // keeps nothing.
  static int GetCursorRectWidth(void* display);
  static void SetCursorRectWidth(void* display, int width);
  static int GetCursorCrossLong(void* display);
  static void SetCursorCrossLong(void* display, int length);
};
