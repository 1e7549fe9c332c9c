#pragma once
// Process-wide settings of the desktop kernel that the layers above read: the build name shown
// in captions, the program's main window and the permanent exception guard.
#include "platform/win/CString.h"

class CWnd;

namespace Kv {
// The build name ("KvDraw" until the host sets another).
CString GetBulidName();
void SetBulidName(const CString& name);
// The program's main window (not owned); null until the host sets it.
CWnd* GetMainWnd();
void SetMainWnd(CWnd* window);
// The permanent exception guard: while on, the handlers that run under it report a fault to
// the debugger output and return normally instead of letting it reach the message loop. On
// unless switched off.
bool IsEnablePermanentTrySeh();
void SetEnablePermanentTrySeh(bool on);
}  // namespace Kv
