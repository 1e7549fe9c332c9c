#pragma once
// The start-up of the draw folder's tests and of the folders above it that are tested without
// the CAD API's start-up (cadapi/runtime/tests/RuntimeTestStart.h).
#include "cadapi/database/tests/DatabaseTestStart.h"

namespace KvTestStart {

// The database folder, then the classes of the world-draw road: geometry sinks, draw contexts,
// sub-entity traits and text styles.
void Draw();

}  // namespace KvTestStart
