#pragma once
// The entities folder's start-up rows and steps that only one family has:
// KvEntitiesSliceDesktop.cpp and KvEntitiesSliceServer.cpp define them.
#include <span>

#include "cadapi/runtime/KvStartSlice.h"

namespace KvEntitiesSliceFamily {
// Registered after the shared rows.
std::span<const KvClassRow> Classes();
// What the family sets on its classes once they are registered.
void ClassesRegistered();
}  // namespace KvEntitiesSliceFamily
