#pragma once
// What the kernel takes from the layers below it: numbers and tolerances, the pooled
// allocator, the error object, files and file names, the platform functions (diagnostics, the
// library folder), narrow strings, the platform's value types and its view. The kernel's own
// sources include only this header and compile unchanged in both families.
//
// The server platform and base pieces named here (files, file names, the platform functions,
// the view) are the subsystem's own: the server family takes them from its libraries, and the
// desktop kernel compiles the same sources into itself.
#include "base/KvError.h"
#include "base/KvNumeric.h"
#include "base/MemPoolAlloc.h"
#include "platform/win/KvStringA.h"
#include "server/base/KvFile.h"
#include "server/base/KvFileType.h"
#include "server/platform/KvGlView.h"
#include "server/platform/KvPlatform.h"
#include "server/platform/KvTypes.h"
