#pragma once
// The start-up of the editor folder's tests and of the folders above it that are tested without
// the CAD API's start-up (cadapi/runtime/tests/RuntimeTestStart.h).
#include "cadapi/dimension/tests/DimensionTestStart.h"
#include "cadapi/hatch/tests/HatchTestStart.h"
#include "cadapi/picture/tests/PictureTestStart.h"

namespace KvTestStart {

// The dimension, hatch and picture folders, then the jig entity, the commands and their stack,
// the documents and the editor with its reactors; the system registry files the command table
// and the editor. In the desktop family also the command runners' manager, which hears the
// kernel from then on, and the quick commands.
void Editor();

}  // namespace KvTestStart
