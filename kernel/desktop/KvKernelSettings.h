#pragma once
// Process-wide settings of the desktop kernel that the layers above read: the build name shown
// in captions and the build version, the program's main window, the permanent exception guard
// and its filter, the edition, the folder of SHX font files and the size of grip boxes.
#include <cstdint>

#include "platform/win/CString.h"

class CWnd;
// What a structured-exception filter is handed; no platform of this system raises one, so it
// stays opaque.
struct EXCEPTION_POINTERS;

namespace Kv {
// The build name ("KvDraw" until the host sets another).
CString GetBulidName();
void SetBulidName(const CString& name);
// The build name as a C text for formatting straight into messages; it stays valid until the
// calling thread asks again.
const TCHAR* _GetBulidName();
// The kernel's build version: the version word of the system's modules (52), minor 0.
void GetBulidVersion(int& major, int& minor);
// The build's texts for an about box: the build name, the name with the version
// ("KvDraw 52.0"), and the version alone ("Version 52.0").
void GetBulidInformation(CString& name, CString& title, CString& version);
// The program's main window (not owned); null until the host sets it.
CWnd* GetMainWnd();
void SetMainWnd(CWnd* window);
// The permanent exception guard: while on, the handlers that run under it report a fault to
// the debugger output and return normally instead of letting it reach the message loop. On
// unless switched off.
bool IsEnablePermanentTrySeh();
void SetEnablePermanentTrySeh(bool on);
// The filter answers of a structured-exception handler.
constexpr int32_t kExceptionContinueSearch = 0;
constexpr int32_t kExceptionExecuteHandler = 1;
// The kernel's exception filter, as a host's handler calls it: the kernel keeps nothing it could
// mend, so every exception (and a null one) is handed on to the next handler.
int32_t CallHandleExceptionFun(EXCEPTION_POINTERS* exception);
// Whether English texts are wanted (the international edition); off unless the host says so.
bool IsInternationalEdition();
void SetInternationalEdition(bool on);
// The folder SHX font files are looked for in (Kv::GetShxFileDir), in place of the font folder
// below the library folder; an empty folder goes back to that one.
void SetShxFileDir(const CString& folder);
// The size in pixels of the grip boxes drawn over views (10 unless set); a size below 1 is
// taken as 1.
int GripRectWdith();
void SetGripRectWdith(int size);
}  // namespace Kv
