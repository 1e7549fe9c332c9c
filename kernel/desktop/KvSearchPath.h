#pragma once
// The desktop kernel's search path: the folder where the system's modules and definition files
// are looked for. It is the running program's own folder, never the current folder or the
// folder of an opened drawing, so that no file planted beside a drawing is ever loaded.
#include "platform/win/CString.h"

namespace Kv {
// The folder of the running program, absolute, with "/" and without a trailing separator;
// empty when the program's file cannot be told.
CString GetSearchPath();
}  // namespace Kv
