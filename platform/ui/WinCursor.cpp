#include <cstdint>

#include "platform/ui/CursorFile.h"
#include "platform/ui/WinMessage.h"

// The cursor shapes: the standard ones stand for themselves, a module's come from its
// resources; each thread shows the one it set last.

namespace {

thread_local HCURSOR tlsCursor = nullptr;

bool IsStandardCursor(uintptr_t id) {
  switch (id) {
    case IDC_ARROW:
    case IDC_IBEAM:
    case IDC_WAIT:
    case IDC_CROSS:
    case IDC_SIZENWSE:
    case IDC_SIZENESW:
    case IDC_SIZEWE:
    case IDC_SIZENS:
    case IDC_SIZEALL:
    case IDC_NO:
    case IDC_HAND:
      return true;
    default:
      return false;
  }
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, uintptr_t id) {
  if (instance != nullptr)
    return id <= 0xFFFF ? UiLoadCursorResource(instance, static_cast<UINT>(id)) : nullptr;
  // The standard cursors are the only ones without a module; they stand for themselves.
  if (!IsStandardCursor(id)) return nullptr;
  return reinterpret_cast<HCURSOR>(id);
}

uintptr_t UiStandardCursorId(HCURSOR cursor) {
  const auto id = reinterpret_cast<uintptr_t>(cursor);
  return IsStandardCursor(id) ? id : 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = tlsCursor;
  tlsCursor = cursor;
  return previous;
}

HCURSOR GetCursor() { return tlsCursor; }
