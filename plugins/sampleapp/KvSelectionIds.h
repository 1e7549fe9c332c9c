#pragma once
// The ids of a selection set the plug-in's searches made.
#include <cstdint>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"

namespace sampleapp {

// The members of the selection set in its order, those whose names turn into ids; the set is
// freed.
std::vector<QyDbObjectId> TakeSelection(int32_t set[2]);

}  // namespace sampleapp
