#pragma once
// The cursor's position over a document's view, in the view's pixels (x right, y down from the
// view window's top left), read from and set on the window system's cursor.
#include "kernel/core/KvKernelGeometry.h"

class KvDocBase;

class KvCursorPosPrecisionMag {
 public:
  // Where the cursor is over the view window of the document (Kv::RegisterDocWindows); the
  // origin for a document without a view window.
  static QyGePoint2d GetCurCursorPos(KvDocBase* doc);
  // Moves the cursor to the view pixel; nothing for a document without a view window.
  static void SetCursorPos(KvDocBase* doc, const QyGePoint2d& pixel);
  // The point a cursor pixel stands for. This kernel keeps no finer position than the pixel,
  // so it is the pixel itself (z 0).
  static QyGePoint2d GetRealPoint(KvDocBase* doc, const QyGePoint2d& pixel);
  static QyGePoint3d GetReal3dPoint(KvDocBase* doc, const QyGePoint2d& pixel);
};
