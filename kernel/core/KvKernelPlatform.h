#pragma once
// What the kernel takes from the layers below it: numbers and tolerances, the pooled
// allocator, the error object, files, the library folder, file names, narrow strings, the
// platform's value types and its view. The two families keep these in different places; the
// kernel's own sources include only this header and compile unchanged in both.
#ifdef KV_SERVER_FAMILY
#include "base/KvNumeric.h"
#include "base/MemPoolAlloc.h"
#include "server/base/KvBaseProcess.h"
#include "base/KvError.h"
#include "server/base/KvFile.h"
#include "server/base/KvFileType.h"
#include "server/platform/KvGlView.h"
#include "platform/win/KvStringA.h"
#include "server/platform/KvTypes.h"
#else
// The desktop kernel finds the same names in its own platform layer.
#include "platform/kernel/KvKernelPlatform.h"
#endif
