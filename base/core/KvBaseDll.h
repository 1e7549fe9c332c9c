#pragma once
// Start-up of the base library, its two process-wide settings (server mode, application code
// page) and the folders and temporary names of the process.
#include "platform/win/CString.h"

namespace Kv {

// Initialises the library: the thread lock and the process-wide debug and error objects.
// A repeated call keeps the objects that callers may still hold.
void InitBaseDll();

// Server mode: no message box is ever shown; user-facing error texts go to the debugger output.
bool isServerMode();
void setServerMode(bool on);

// The code page of number tests, text lists and row table files; 0 means the system's ANSI
// code page.
unsigned int GetAppCodePage();
void SetAppCodePage(unsigned int codePage);

// Folders without a trailing separator.
CString GetAppPath();
CString GetDllPath();
CString GetCurrentPath();
// The per-user temporary folder, with its trailing separator.
CString GetTempPathW();
// "<temp>KvBase<year><month><day><minute><second>-<n>" for the first n whose file does not exist.
CString GetTmpFileName();
// Whether the path exists; with nonEmpty also whether its size is above 0.
bool IsFileExist(const wchar_t* path, bool nonEmpty);

}  // namespace Kv

namespace KvT {
// The desktop family's file name of a module: base name, version word, "x64"; no extension.
CString ProcDllFileName(const wchar_t* baseName);
}  // namespace KvT

// The version word that the module loaders append to a module's base name.
#define KV_MODULE_VERSION_WORD L"52(2017)"
