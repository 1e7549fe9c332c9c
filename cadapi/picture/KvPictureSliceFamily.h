#pragma once
// The picture folder's start-up rows and steps that only one family has:
// KvPictureSliceDesktop.cpp and KvPictureSliceServer.cpp define them.
#include <span>

#include "cadapi/runtime/KvStartSlice.h"

namespace KvPictureSliceFamily {
// Registered before the shared rows: the family's parents of shared classes.
std::span<const KvClassRow> First();
// Registered after the shared rows.
std::span<const KvClassRow> Classes();
// What the family sets on its classes once they are registered.
void ClassesRegistered();
}  // namespace KvPictureSliceFamily
