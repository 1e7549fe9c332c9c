#pragma once
// Profile files (INI): the Win32 private-profile calls and the application profile, one file
// per user. Files are UTF-8; section and key names compare without regard to case. A write locks
// the file, rewrites it beside the old one and replaces it in one step, so a reader (in this or
// another process) sees the old or the new file, never half of one; every read reads the file
// again, so changes made by another process are seen.
#include "platform/win/WinTypes.h"

#include <string>

// GetPrivateProfileString: the value (surrounding blanks and one pair of enclosing quotes
// removed) or the default; with a null key the section's key names, with a null section the
// section names, each terminated, with an extra terminator at the end. Returns the count copied
// without the final terminator (size - 1, or size - 2 for lists, when cut).
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR out,
                               DWORD size, LPCSTR file);
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out,
                               DWORD size, LPCWSTR file);
// The value read as a decimal number (a sign allowed; reading stops at the first non-digit).
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file);
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR file);
// Sets a value; a null value removes the key, a null key removes the section.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file);

inline DWORD GetPrivateProfileString(LPCSTR s, LPCSTR k, LPCSTR d, LPSTR o, DWORD n, LPCSTR f) {
  return GetPrivateProfileStringA(s, k, d, o, n, f);
}
inline DWORD GetPrivateProfileString(LPCWSTR s, LPCWSTR k, LPCWSTR d, LPWSTR o, DWORD n,
                                     LPCWSTR f) {
  return GetPrivateProfileStringW(s, k, d, o, n, f);
}
inline UINT GetPrivateProfileInt(LPCSTR s, LPCSTR k, INT d, LPCSTR f) {
  return GetPrivateProfileIntA(s, k, d, f);
}
inline UINT GetPrivateProfileInt(LPCWSTR s, LPCWSTR k, INT d, LPCWSTR f) {
  return GetPrivateProfileIntW(s, k, d, f);
}
inline BOOL WritePrivateProfileString(LPCSTR s, LPCSTR k, LPCSTR v, LPCSTR f) {
  return WritePrivateProfileStringA(s, k, v, f);
}
inline BOOL WritePrivateProfileString(LPCWSTR s, LPCWSTR k, LPCWSTR v, LPCWSTR f) {
  return WritePrivateProfileStringW(s, k, v, f);
}

// The application profile of this user: the file set with WinSetProfilePath, else $KVCAD_PROFILE,
// else "kvcad/profile.ini" in the user's configuration folder ($XDG_CONFIG_HOME or ~/.config).
// Registry paths are kept as sections of the same file.
std::string WinProfilePath();                           // file-system form
void WinSetProfilePath(const std::string& nativePath);  // empty: back to the default
std::wstring WinGetProfileString(const std::wstring& section, const std::wstring& key,
                                 const std::wstring& defaultValue);
int WinGetProfileInt(const std::wstring& section, const std::wstring& key, int defaultValue);
bool WinWriteProfileString(const std::wstring& section, const std::wstring& key,
                           const std::wstring& value);
bool WinWriteProfileInt(const std::wstring& section, const std::wstring& key, int value);
