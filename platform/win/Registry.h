#pragma once
// The registry calls over the user's profile file (Profile.h): a key is the section named by its
// whole path from the root ("HKEY_CLASSES_ROOT\\.kvg"), a value a key of that section, the
// default value under the name "@". Nothing outside the user's own file is ever written, the
// machine-wide roots included. Text values (REG_SZ) and 32-bit numbers (REG_DWORD, kept as
// "dword:" and eight hexadecimal digits, as registry files write them, so a text of exactly that
// form reads back as a number) are kept. A key exists while its section
// holds a value or a key below it does.
#include "platform/win/WinTypes.h"

struct HKEY__;
using HKEY = HKEY__*;
using LSTATUS = LONG;
using REGSAM = DWORD;

inline HKEY WinRegistryRoot(ULONG_PTR value) { return reinterpret_cast<HKEY>(value); }
#define HKEY_CLASSES_ROOT WinRegistryRoot(0x80000000u)
#define HKEY_CURRENT_USER WinRegistryRoot(0x80000001u)
#define HKEY_LOCAL_MACHINE WinRegistryRoot(0x80000002u)

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_ALL_ACCESS 0xF003Fu
#define REG_OPTION_NON_VOLATILE 0u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u
#define REG_NONE 0u
#define REG_SZ 1u
#define REG_DWORD 4u

// Opens or creates the key below the open key (a root or a handle of these calls). The
// disposition, when asked, tells whether the key was there.
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                        REGSAM access, void* security, HKEY* result, DWORD* disposition);
// Opens an existing key: ERROR_FILE_NOT_FOUND when there is none.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, HKEY* result);
// Sets a text value (null or empty name: the default value); the size is in bytes and counts
// the terminator when there is one; a number is 4 bytes. Other types are refused with
// ERROR_INVALID_PARAMETER.
LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD size);
// Reads a value: its type, and into the data its text with the terminator or its 4 bytes. The
// size is the
// buffer's in bytes and becomes the value's; a buffer too small gives ERROR_MORE_DATA and
// nothing; a missing value ERROR_FILE_NOT_FOUND.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, DWORD* reserved, DWORD* type, BYTE* data,
                         DWORD* size);
LSTATUS RegCloseKey(HKEY key);
