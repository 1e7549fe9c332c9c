#pragma once
// A window's placement kept in the application profile under a section ("KvCadWndPos" for the
// desktop program's frame): its screen rectangle, so that the next start puts it back.
#include "platform/win/WinTypes.h"

class CWnd;

class CXTWindowPos {
 public:
  // Writes the window's rectangle; FALSE without a window or when the profile is not written.
  BOOL SaveWindowPos(CWnd* window, LPCTSTR section = _T("KvCadWndPos"));
  // Puts the window where it was saved; FALSE (the window left as it is) when nothing usable
  // was saved: a missing value or an empty or absurd rectangle.
  BOOL LoadWindowPos(CWnd* window, LPCTSTR section = _T("KvCadWndPos"));
};
