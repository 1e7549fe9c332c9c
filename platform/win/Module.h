#pragma once
// Modules: LoadLibrary over dlopen (RTLD_NOW | RTLD_LOCAL). A name ending in ".dll" loads the
// ".so" of the same name; a name without extension gets ".so"; file names are matched without
// regard to case. A name without folder is looked for in the folder set with SetDllDirectory,
// then the executable's folder, then the current folder, then by the dynamic loader's own
// search. Loader messages go to the debug sink.
#include "platform/win/WinTypes.h"

#include <string>

using FARPROC = INT_PTR (*)();

HMODULE LoadLibraryA(LPCSTR fileName);
HMODULE LoadLibraryW(LPCWSTR fileName);
inline HMODULE LoadLibrary(LPCSTR fileName) { return LoadLibraryA(fileName); }
inline HMODULE LoadLibrary(LPCWSTR fileName) { return LoadLibraryW(fileName); }
BOOL FreeLibrary(HMODULE module);
// Exported symbol by name; ordinals (values below 0x10000) are not supported and give null.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);

// Null: the executable. A name: a module already loaded by LoadLibrary (same matching rules).
HMODULE GetModuleHandleA(LPCSTR moduleName);
HMODULE GetModuleHandleW(LPCWSTR moduleName);
inline HMODULE GetModuleHandle(LPCSTR n) { return GetModuleHandleA(n); }
inline HMODULE GetModuleHandle(LPCWSTR n) { return GetModuleHandleW(n); }

// The module's file path ("/" separators). The module may be null (the executable), a handle
// from LoadLibrary/GetModuleHandle, or any address inside a loaded module (its instance handle).
// Win32 results: the count copied without terminator; when the buffer is too small the path is
// cut, terminated, the result is `size` and the last error ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
inline DWORD GetModuleFileName(HMODULE m, LPSTR b, DWORD n) { return GetModuleFileNameA(m, b, n); }
inline DWORD GetModuleFileName(HMODULE m, LPWSTR b, DWORD n) { return GetModuleFileNameW(m, b, n); }

BOOL SetDllDirectoryA(LPCSTR path);  // null or "" clears it
BOOL SetDllDirectoryW(LPCWSTR path);
inline BOOL SetDllDirectory(LPCSTR p) { return SetDllDirectoryA(p); }
inline BOOL SetDllDirectory(LPCWSTR p) { return SetDllDirectoryW(p); }

// The instance handle of the module that holds `address` (a function or object of it): what
// Windows passes a library as its HINSTANCE. Null when the address is in no module.
HMODULE WinModuleFromAddress(const void* address);
// The file-system file name a module name maps to (".dll" -> ".so", missing extension -> ".so").
std::string WinModuleFileName(std::string_view name);

// The resource handle of the module state: where resources are looked for (the executable's
// instance at start). Modules that hand out their own resources install theirs for a while.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
