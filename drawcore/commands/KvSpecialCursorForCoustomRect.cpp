/*
 * Stores the width and height that go with a display's special cursor, whose kind is read from the
 * display itself.
 */
#include "drawcore/commands/KvSpecialCursorForCoustomRect.h"

KvSpecialCursorForCoustomRect::KvSpecialCursorForCoustomRect(void* display, int width, int height)
    : KvSpecialCursor(display, KvSpecialCursor::GetKind(display)),
      m_width(width),
      m_height(height) {}

void KvSpecialCursorForCoustomRect::SetCursorWidth(int width, int height) {
  m_width = width;
  m_height = height;
}
