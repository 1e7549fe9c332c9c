#pragma once
// Settings and services of the desktop kernel that the DWG module asks for while it reads: the
// font download switch and address, the search for drawings of external references, and the
// folder, readiness switch and progress events of the TArch conversion.
#include <functional>
#include <vector>

#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

namespace Kv {

// Whether SHX fonts a drawing lacks may be fetched from the web (off unless the host says so).
bool IsDownLoadFont();
void SetDownLoadFont(bool on);
// The address folder that fonts are fetched from in place of the drawing's web folder; empty
// unless the host sets one.
CString ShxWebsiteAddress2();
void SetShxWebsiteAddress2(const CString& address);

// The folders the host lists for drawings of external references (none unless it sets them).
void SetDwgSearchFolders(const std::vector<CString>& folders);
// The first of those folders that holds a file of the path's file name, as "<folder>/<name>";
// false (and found untouched) when none does.
bool FindDwgFilePath2(const CString& path, CString& found);

// The folder of the TArch conversion's files: the one the host set, else the per-user temporary
// folder, without its closing separator, as 8-bit text; empty when there is none.
CStringA GetKvTzTmpFileDir();
// Sets that folder (null or empty: back to the temporary folder).
void SetKvTzTmpFileDir(const char* folder);
// Whether the host's TArch conversion is ready to take packages (off unless the host says so).
bool isReadyProcessTz();
void setReadyProcessTz(bool on);
// A progress event of a TArch job (window, type, detail), handed to the host's receiver; any
// thread may raise one, and the receiver is called under a lock, one event at a time.
using TzEventReceiver = std::function<void(HWND window, int type, int detail)>;
void SetConvertTzEventReceiver(TzEventReceiver receiver);
void convertTzEvent(HWND window, int type, int detail);

}  // namespace Kv
