#pragma once
// The run-time folder's start-up rows that only one family has: KvRuntimeSliceDesktop.cpp and
// KvRuntimeSliceServer.cpp list them.
#include <span>

#include "cadapi/runtime/KvStartSlice.h"

namespace KvRuntimeSliceFamily {
// Registered right after the shared filer base, before the filers that derive from it.
std::span<const KvClassRow> Classes();
}  // namespace KvRuntimeSliceFamily
