#pragma once
// The cursor of the magnifier over the main view: the kernel's cursor of the display stays while
// a rectangle the size of the magnified area travels with it.
#include "kernel/desktop/KvDisplayCursor.h"

class KvSpecialCursorForCoustomRect : public KvSpecialCursor {
 public:
  KvSpecialCursorForCoustomRect(void* display, int width, int height);
  void SetCursorWidth(int width, int height);
  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  int m_width;
  int m_height;
};
