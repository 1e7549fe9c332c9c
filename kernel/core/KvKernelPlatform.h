#pragma once
// What the kernel takes from the layers below it: numbers and tolerances, the pooled
// allocator, the error object, files and file names, the platform functions (diagnostics, the
// library folder), narrow strings, the platform's value types and its view. The kernel's own
// sources include only this header and compile unchanged in both families.
//
// The server platform and base pieces named here (files, file names, the platform functions,
// the view) are the subsystem's own: the server family takes them from its libraries, and the
// desktop kernel compiles the same sources into itself.
#include "base/core/KvError.h"
#include "base/core/KvNumeric.h"
#include "base/core/MemPoolAlloc.h"
#include "platform/win/KvStringA.h"
#include "base/server/KvFile.h"
#include "base/server/KvFileType.h"
#include "platform/server/KvGlView.h"
#include "platform/server/KvPlatform.h"
#include "platform/server/KvTypes.h"
