#pragma once
// Paths between the system and the file system: the system writes "\" or "/" and paths in
// either character type; the file system takes UTF-8 with "/". A narrow path is UTF-8 bytes as
// the file system names them, whatever the ANSI code page: a name the user typed, a name read
// from a folder and a name from a setting reach the file system unchanged. A wide path is
// UTF-8 once it reaches the file system. Code pages belong to texts inside files, never to
// paths. Paths the layer hands back use "/".
#include "platform/win/WinTypes.h"

#include <string>
#include <string_view>

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

// To the file system's form: separators become "/", a wide path becomes UTF-8.
std::string WinNativePath(std::wstring_view path);
std::string WinNativePath(std::string_view narrowPath);
inline std::string WinNativePath(const wchar_t* path) {
  return WinNativePath(std::wstring_view(path ? path : L""));
}
inline std::string WinNativePath(const char* path) {
  return WinNativePath(std::string_view(path ? path : ""));
}

// From the file system's form back to the system's paths: wide from UTF-8, narrow as it is.
std::wstring WinWidePath(std::string_view nativePath);
// A wide path as it is: with the narrow form, a path of either family's characters in the wide
// form (a picture decoder's name, say).
inline std::wstring WinWidePath(std::wstring_view path) { return std::wstring(path); }
std::string WinNarrowPath(std::string_view nativePath);
template <class CharT>
std::basic_string<CharT> WinFromNativePath(std::string_view nativePath) {
  if constexpr (sizeof(CharT) == 1)
    return WinNarrowPath(nativePath);
  else
    return WinWidePath(nativePath);
}

// The absolute form of a file-system path: relative to the current folder, "." and ".."
// resolved by text, repeated separators folded.
std::string WinAbsolutePath(std::string_view nativePath);

// The existing file-system path that matches `nativePath` when every component is compared
// without regard to case (the exact name wins); empty when there is none.
std::string WinFindPathNoCase(std::string_view nativePath);

// Case-insensitive comparison of file names (ASCII letters fold, as the file system does for
// the names the system uses).
bool WinNameEqualNoCase(std::string_view a, std::string_view b);
// Windows wildcard match ("*" and "?"; "*.*" matches every name), without regard to case.
bool WinWildcardMatch(std::string_view pattern, std::string_view name);

// The run-time library's path splitting: drive ("X:"), folder (up to and including the last
// separator), name and extension (from the last "."). Buffers may be null with size 0 when the
// part is not wanted. Returns 0, EINVAL for bad arguments or ERANGE when a part does not fit
// (all given buffers are then emptied).
int _splitpath_s(const char* path, char* drive, size_t driveSize, char* dir, size_t dirSize,
                 char* fname, size_t fnameSize, char* ext, size_t extSize);
int _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir,
                  size_t dirSize, wchar_t* fname, size_t fnameSize, wchar_t* ext, size_t extSize);
// The unchecked forms take buffers of _MAX_DRIVE, _MAX_DIR, _MAX_FNAME and _MAX_EXT characters;
// longer parts are cut to fit.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext);
