#pragma once
// Path, file and text helpers: taking paths apart, creating a folder, formatting, reading a
// whole file, MD5 digests and GUID texts.
#include <string>

#include "platform/win/CString.h"

namespace KvT {

CString Format(const wchar_t* format, ...);

// The folder part of a path, "\" taken as "/": everything before the last "/"; empty when none.
// Produced paths always separate with "/".
CString AnalyzeFilePath(const CString& path);
// "X:..." (longer than 2 characters) or a path starting with "/" (which includes "//server");
// "\\server\share" is not absolute.
bool isAbsolutePath(const CString& path);
// Creates one folder (no intermediate ones) when the path does not exist; true when a folder
// is there afterwards (false when a file stands at the path). "\" and "/" both separate.
bool createDir(const char* path);
// Drive, folder (with its separator), name and extension (with its point); always 1.
int SplitPath(const CString& path, CString& drive, CString& dir, CString& name, CString& ext);
// The file name after the last separator; withExtension 0 drops everything from its last ".".
// A path without separator is returned whole.
CString AnalyzeFileName(const CString& path, int withExtension);

// Every byte of a file (empty when it cannot be read); the narrow path is in the ANSI code page.
std::string getFileData(const std::string& path);
std::string getFileData(const CString& path);

// MD5 as 32 lower-case hexadecimal digits.
std::string getMd5(const std::string& data);
// MD5 of a file's content; the digest of no data when it cannot be opened.
std::string getFileMd5(const wchar_t* path);

// A new GUID text (36 upper-case characters, no braces) in a buffer of the calling thread,
// overwritten by its next call.
const wchar_t* CreateGUID();

}  // namespace KvT
