#pragma once
// Settings and services of the desktop kernel that the DWG module asks for while it reads: the
// font download switch and address, the search for drawings of external references, and the
// folder, readiness switch and progress events of the TArch conversion.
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
// The address of the TArch conversion service; empty (the default) while none is set, and then
// no drawing is handed to it unless a reactor of the host asks for it.
CString GetProcessTzServer();
void SetProcessTzServer(const CString& address);
// The address the converted drawings are asked for and fetched from; empty (the default) while
// none is set, and then the process server answers those requests too.
CString GetDownloadTzServer();
void SetDownloadTzServer(const CString& address);
// Whether a drawing with TArch objects may go to the conversion service: the host's answer
// (IKernel::AskWhetherToConvertTz); without a host, whether a service address is set.
bool AskWhetherToConvertTz();
// Whether the host's TArch conversion is ready to take packages: the host switched it on
// (off unless it says so) and the drawing may go out (AskWhetherToConvertTz).
bool isReadyProcessTz();
void setReadyProcessTz(bool on);
// A progress event of a TArch job (window, stage, result), handed to the host
// (IKernel::PostConvertTzEvent); any thread may raise one, and the host is called under a lock,
// one event at a time. Nothing happens without a host.
void convertTzEvent(HWND window, int stage, int result);

}  // namespace Kv
