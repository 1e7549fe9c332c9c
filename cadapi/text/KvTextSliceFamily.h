#pragma once
// The text folder's start-up rows that only one family has: KvTextSliceDesktop.cpp and
// KvTextSliceServer.cpp list them.
#include <span>

#include "cadapi/runtime/KvStartSlice.h"

namespace KvTextSliceFamily {
// Registered after the shared rows.
std::span<const KvClassRow> Classes();
}  // namespace KvTextSliceFamily
