#pragma once
// The Windows integer and handle types the system is written with, at their Windows widths.
#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using INT = int32_t;
using UINT = uint32_t;
using BOOL = int32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HANDLE = void*;
using HMODULE = void*;
using HINSTANCE = void*;
using HWND = void*;
using LPVOID = void*;
using LPCVOID = const void*;
using WCHAR = wchar_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;

// A macro, not an alias, so that "unsigned __int64" names the unsigned 64-bit type as it does on
// Windows (with an alias it would silently become a 32-bit unsigned int).
#ifndef __int64
#define __int64 long long
#endif

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#ifdef KV_SERVER_FAMILY
using TCHAR = char;
#define _T(x) x
#else
using TCHAR = wchar_t;
#define _T(x) L##x
#endif
using LPTSTR = TCHAR*;
using LPCTSTR = const TCHAR*;

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))
#define MAX_PATH 260

// A rectangle of the window system: left, top, right, bottom (screen or client coordinates).
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
