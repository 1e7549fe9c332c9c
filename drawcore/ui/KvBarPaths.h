#pragma once
// Where the bars' files are: the resource folder of the definition files and resource modules,
// module names completed with the build word, and paths that a definition file may name below
// a folder.
#include <string>

#include "platform/win/CString.h"

namespace KvBarPaths {

// The search path, then "\" and the "ResDir" setting when that is not empty.
CString ResourceFolder();

// The module name upper-cased with the build word and "x64" before its last "."; a name
// without "." gets them and a final ".", so that no extension is added: res.dll gives
// RES52(2017)x64.DLL, res gives RES52(2017)x64.
CString VersionedModuleName(const CString& name);

// The folder joined with a relative path a file gave, with "\" or "/" between the parts.
// Refused (empty) when the path is empty, absolute ("/", "\" or a drive) or has a ".." part, so
// that a file names nothing outside the folder.
CString Below(const CString& folder, const CString& relative);

// The file-system path of an existing file, its parts matched without regard to case; empty
// when there is none.
std::string ExistingFile(const CString& path);

}  // namespace KvBarPaths
