#pragma once
// The desktop kernel's search path: the folder where the system's modules and definition files
// are looked for. It is the running program's own folder unless the host program names another,
// never the current folder or the folder of an opened drawing, so that no file planted beside a
// drawing is ever loaded.
#include "platform/win/CString.h"

namespace Kv {
// The folder the host set, else the folder of the running program, absolute, with "/" and
// without a trailing separator; empty when the program's file cannot be told.
CString GetSearchPath();
// The host's folder for support files, taken absolute ("/", no trailing separator); an empty
// text goes back to the program's folder.
void SetSearchPath(const CString& folder);
// The folders referenced drawings are looked for in, in the order added (taken absolute).
void AddDwgFileSearchPath(const CString& folder);
void ClearDwgFileSearchPath();
// The first of those folders that holds a regular file of the name (only its last part, so that
// no name climbs out of them); empty when none does.
CString FindDwgFilePath(const CString& file);
}  // namespace Kv
