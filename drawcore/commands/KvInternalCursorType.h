#pragma once
// The kinds of the control's built-in cursors (KvDraw::InternalCursorType), which the resources
// manager hands out and KvDraw::SetCursor and the kernel's callbacks also use. Kind 0 stands, for
// the callers, for the view's default cursor; the resources manager gives a cursor for kinds 1
// to 30 only, the system arrow at 25.
enum KvInternalCursorType : int {
  kViewDefaultCursor = 0,
  kFirstInternalCursor = 1,
  // The pan hand, also the aerial view's move cursor; the magnifier's cursor.
  kPanHandCursor = 4,
  kMagnifierCursor = 15,
  kSystemArrowCursor = 25,
  kLastInternalCursor = 30,
};
