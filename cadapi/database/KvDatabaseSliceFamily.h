#pragma once
// The database folder's start-up rows that only one family has: KvDatabaseSliceDesktop.cpp and
// KvDatabaseSliceServer.cpp list them.
#include <span>

#include "cadapi/runtime/KvStartSlice.h"

namespace KvDatabaseSliceFamily {
// Registered after the layout, in the place their numbers give them among the shared objects.
std::span<const KvClassRow> Classes();
}  // namespace KvDatabaseSliceFamily
