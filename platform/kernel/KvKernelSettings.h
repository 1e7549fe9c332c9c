#pragma once
// Settings of the desktop kernel that windows of the CAD API read: the build name shown in
// captions and the program's main window.
#include "platform/win/CString.h"

class CWnd;

namespace Kv {
// The build name ("KvDraw" until the host sets another).
CString GetBulidName();
void SetBulidName(const CString& name);
// The program's main window (not owned); null until the host sets it.
CWnd* GetMainWnd();
void SetMainWnd(CWnd* window);
}  // namespace Kv
