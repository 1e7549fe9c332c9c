#pragma once
// The start-up of the hatch folder's tests and of the folders above it that are tested without
// the CAD API's start-up (cadapi/runtime/tests/RuntimeTestStart.h).
#include "cadapi/text/tests/TextTestStart.h"

namespace KvTestStart {

// The text folder, then the hatch, rebuilt on every regeneration and brought up to date when
// opened for write, with the hatch's own hooks.
void Hatch();

}  // namespace KvTestStart
